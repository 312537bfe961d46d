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

// What the two builds call, built once (search_shared.cpp). Everything that the BMI2 build
// compiles either lies in its own namespaces (the unnamed one of search.cpp and its headers,
// bmi2_code of bitboard.h and evaluate.h) or is called out of line: an inline function of
// another header or of the standard library that it used would, in an unoptimised build, be
// emitted there under the same name as the portable build's copy, and the linker would keep one
// of the two for both. So the builds read no Board or MoveList themselves (their std::array),
// and use no std::atomic, std::unique_ptr or standard algorithm.

// The red and green stones of the board as masks.
void BoardMasks(const Board& board, std::uint64_t& red, std::uint64_t& green);
// The moves of a node taken as a list, in order: the context's root list if fromRootList (at
// most MoveListCapacity, only squares of the board), else `moves` in the fixed order; then the
// opening restriction, which may lift centreFree. Returns how many there are in `listed`.
int ListedMoves(const SearchContext& context, bool fromRootList, std::uint64_t moves,
                bool& centreFree, SquareIndex (&listed)[MoveListCapacity]);
// The numbers of the searches, one sequence for all threads and both builds: a result counts
// only within the search that kept it, and a task that another thread searches keeps its small
// results in that thread's table under its search's number. Never 0, which marks a place not
// yet used.
std::uint32_t NextSearchNumber();

// The BMI2 build when this program has it and the processor can run it, else null.
SearchFunction Bmi2Search();

// The build Search uses: the BMI2 one where it runs, unless the environment variable
// REVERSI_PORTABLE_SEARCH is set (to measure or test the portable build in the same program).
SearchFunction ChosenSearch();
