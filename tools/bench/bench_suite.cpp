// The benchmark's positions, from the opening under the central-square rule to the endgame,
// taken from games of the computer against a weaker player.
#include "tools/bench/bench_suite.h"

// Supplies a fixed table of boards, each with the move number and rule flag it is decided with, as
// a read-only span. The rows are ordered by move number, and the flag is false up to move 6 and
// true from move 10 on. The benchmark parses each board as it reaches it and gives up at the first
// that fails, so every string must hold 64 characters of R, G and -.
static const BenchPosition Suite[] = {
    {"---------------------------GR------RG---------------------------", 1, false},
    {"---------------------------GR------RR-------R-------------------", 2, false},
    {"------------------R--------RRG-----GR------GRR------------------", 6, false},
    {"------------------RG-R-----GRR----RRRR-----GRR------------------", 10, true},
    {"------------R----GGGRG-----GR-----GGR-------GRR------R-------R--", 13, true},
    {"-----------------RGGGGGG--RGRGR---GRGG-R--G--G----G-------------", 17, true},
    {"----G-------G----GGGGG-----GGR----GGR-G--RRRRGR---G-GR-------R--", 21, true},
    {"----------R----RGGRRGGRR--RGRRGR--RGRG-RRRRGGG----G-------RG----", 27, true},
    {"G---G----G-RG----GGRRG----GRRR-G-GGRG-G-GGGGRGRR--G-GR-------R--", 29, true},
    {"GGG-------RRR--RGGGRRRRR--RGRRRR-RRGRR-RRRRGRG----GG-----GGG----", 35, true},
    {"G-GGGR--GG-GG---RGRRGG----RGGGGG-GRRG-G-GGRGRGRR--R-RR----R-RR--", 37, true},
    {"GGG-------RRR--RGGGRRRRRG-RGRRRRRRRGGR-RRRGGGR----GG-GG--GGG--GG", 41, true},
    {"GGGGGGG-GG-GGR--GGGGRRGGG-RRGRRG-GRRRRR-GGRGRRRR--G-GR----RGRR--", 45, true},
    {"GGGG----R-GGRRRRGRGGGRRRG-RGRGRRGRGGGR-RGGRRRRR-G-GG-GG--GGG--GG", 47, true},
    {"GGGGGGG-GG-GGR-RGGGGRGRRG-RRGRGR-GRGGGGRGRGGGRRRR-GGGR----RGRR--", 49, true},
};

// The span takes its length from the array, which has static storage, so it stays valid after the
// return.
std::span<const BenchPosition> BenchSuite() {
  return Suite;
}
