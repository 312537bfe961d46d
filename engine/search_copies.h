// The two builds of the search: for every x86-64 processor, and for those with BMI2 and AVX2.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/search.h"

using SearchFunction = void (*)(SearchContext& context, SquareIndex& bestMove, std::int16_t& value,
                                bool centreFree, std::uint8_t depth, const Board& board, Side side,
                                std::int16_t alpha, std::int16_t beta);

// Search as built for every processor.
void SearchPortable(SearchContext& context, SquareIndex& bestMove, std::int16_t& value,
                    bool centreFree, std::uint8_t depth, const Board& board, Side side,
                    std::int16_t alpha, std::int16_t beta);
// Search built with BMI2 and AVX2; call it only through Bmi2Search.
void SearchBmi2(SearchContext& context, SquareIndex& bestMove, std::int16_t& value, bool centreFree,
                std::uint8_t depth, const Board& board, Side side, std::int16_t alpha,
                std::int16_t beta);

// The BMI2 build when this program has it and the processor can run it, else null.
SearchFunction Bmi2Search();

// The build Search uses: the BMI2 one where it runs, unless the environment variable
// REVERSI_PORTABLE_SEARCH is set (to measure or test the portable build in the same program).
SearchFunction ChosenSearch();
