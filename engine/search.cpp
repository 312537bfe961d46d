// The search's entry, and the one unit of the search: the headers it includes hold the search
// by subject (search_walk.h, search_results.h, search_split.h, search_last_ply.h,
// search_endgame.h, search_midgame.h), so that each build of it inlines across all of them.
// A node holds two masks and makes each child with one flip mask, so nothing is allocated and
// nothing bigger than the two masks is copied.
#include "engine/search.h"

#include <cstdint>

#include "engine/search_copies.h"
#include "engine/search_midgame.h"
#include "engine/search_results.h"
#include "engine/search_split.h"
#include "engine/search_walk.h"

// This file is compiled twice (see search_bmi2.cpp); each build has its own entry, and
// search_dispatch.cpp picks one.
#if defined(__BMI2__) && defined(__AVX2__)
#define ENGINE_SEARCH_ENTRY SearchBmi2
#else
#define ENGINE_SEARCH_ENTRY SearchPortable
#endif

void ENGINE_SEARCH_ENTRY(SearchContext& context, SquareIndex& bestMove, std::int16_t& value,
                         bool centreFree, std::uint8_t depth, const Board& board, Side side,
                         std::int16_t alpha, std::int16_t beta) {
  std::uint64_t red, green;
  BoardMasks(board, red, green);
  TeamStart start(context.Threads, context.PositionCount, context.ThreadsAfter, context.TeamStats);
  ThreadTables& kept = threadTables;
  // Only a search this deep reaches a node that keeps its result (a solved one of
  // RememberedEmpties needs more).
  static_assert(RememberedEmpties >= static_cast<int>(RememberedDepth));
  const std::uint32_t number = NextSearchNumber();
  kept.Serve(number, depth >= RememberedDepth);
  Walk w{.context = context,
         .bestMove = bestMove,
         .count = context.PositionCount,
         .searchDepth = context.SearchDepth,
         .rootListReady = context.RootListReady,
         .loosePassTests = depth != 1 && context.SearchDepth != 2,
         .start = context.Threads > 1 && depth >= SplitDepth ? &start : nullptr,
         .table = kept.table,
         .smallTable = kept.small,
         .search = number};
  const int result = side == Green ? Node<true>(w, green, red, centreFree, depth, alpha, beta)
                                   : Node<false>(w, red, green, centreFree, depth, alpha, beta);
  context.PositionCount = w.count;
  value = static_cast<std::int16_t>(result);
}
