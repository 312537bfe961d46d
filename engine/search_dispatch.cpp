// Search: the build of the search that suits the processor, picked once per program.
#include <cstdlib>

#include "engine/search.h"
#include "engine/search_copies.h"

#if defined(ENGINE_BMI2_SEARCH)
#include <cpuid.h>
#endif

SearchFunction Bmi2Search() {
#if defined(ENGINE_BMI2_SEARCH)
  static const bool runs = [] {
    __builtin_cpu_init();
    // LZCNT has no name of its own in every compiler's __builtin_cpu_supports: CPUID 0x80000001,
    // ECX bit 5.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    const bool lzcnt = __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) && (ecx >> 5 & 1);
    // AMD processors before family 19h (Zen 3) run PEXT and PDEP as slow microcode.
    unsigned vendor[3] = {};
    __get_cpuid(0, &eax, &vendor[0], &vendor[2], &vendor[1]);
    const bool amd = vendor[0] == 0x68747541 && vendor[1] == 0x69746E65 &&
                     vendor[2] == 0x444D4163;  // "AuthenticAMD"
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    const unsigned family = (eax >> 8 & 15) + ((eax >> 8 & 15) == 15 ? (eax >> 20 & 255) : 0);
    const bool slowPext = amd && family < 0x19;
    return lzcnt && !slowPext && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("avx2");
  }();
  return runs ? &SearchBmi2 : nullptr;
#else
  return nullptr;
#endif
}

SearchFunction ChosenSearch() {
  const char* portable = std::getenv("REVERSI_PORTABLE_SEARCH");
  if (portable && *portable) return &SearchPortable;
  const SearchFunction fast = Bmi2Search();
  return fast ? fast : &SearchPortable;
}

void Search(SearchContext& context, SquareIndex& bestMove, std::int16_t& value, bool centreFree,
            std::uint8_t depth, const Board& board, Side side, std::int16_t alpha,
            std::int16_t beta) {
  static const SearchFunction chosen = ChosenSearch();
  chosen(context, bestMove, value, centreFree, depth, board, side, alpha, beta);
}
