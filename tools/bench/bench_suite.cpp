// The benchmark's positions.
#include "tools/bench/bench_suite.h"

static const BenchPosition Suite[] = {
    {"---------------------------GR------RG---------------------------", 1, false},
};

std::span<const BenchPosition> BenchSuite() {
  return Suite;
}
