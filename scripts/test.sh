#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest; then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a second tree, the web page in Chromium,
# and each fuzz target for a bounded time. Arguments go to every ctest run.
#   REVERSI_SANITIZE_BUILD_DIR  the sanitizer tree (build-asan-clang)
#   REVERSI_THREADS_BUILD_DIR   the ThreadSanitizer tree for the threaded search (build-tsan)
#   REVERSI_FUZZ_BUILD_DIR      the fuzz tree (build-fuzz); it keeps the grown corpora
#   REVERSI_FUZZ_SECONDS        time for each fuzz target (20)
#   REVERSI_RANDOM_SESSIONS     random sessions of the plain tree (the test's own default);
#                               the sanitizer tree plays an eighth of them
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
root=$(pwd)

# The project's own trees treat warnings as errors; a user's build does not.
export REVERSI_CMAKE_ARGS="-DREVERSI_WERROR=ON ${REVERSI_CMAKE_ARGS:-}"
scripts/setup.sh --test
(cd "${REVERSI_BUILD_DIR:-build}" && ctest --output-on-failure -j "$jobs" "$@")

# The game in a browser: both web builds played in Chromium (see scripts/web.sh).
REVERSI_CMAKE_ARGS= scripts/web.sh test

# The sanitizers stop at the first fault; valgrind cannot run this tree and skips itself. The
# full unwinder lets the leak suppressions of the system's libraries match. This tree is also
# the clang build and the Debug build (assertions on; -O1, or the sanitizers take too long), so
# that neither compiler's nor either build type's warnings and faults go unseen.
asan=${REVERSI_SANITIZE_BUILD_DIR:-build-asan-clang}
CC=clang CXX=clang++ CFLAGS=-O1 CXXFLAGS=-O1 REVERSI_BUILD_DIR=$asan \
  REVERSI_CMAKE_ARGS="-DREVERSI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ${REVERSI_CMAKE_ARGS}" \
  scripts/setup.sh --test
sessions=${REVERSI_RANDOM_SESSIONS:-3000}
(cd "$asan" &&
  ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/reliability/lsan_system.supp:print_suppressions=0 \
    REVERSI_RANDOM_SESSIONS=$((sessions / 8)) ctest --output-on-failure -j "$jobs" "$@")

# The search shared over threads, under ThreadSanitizer (only the engine's tests need threads).
tsan=${REVERSI_THREADS_BUILD_DIR:-build-tsan}
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREVERSI_WERROR=ON \
  -DREVERSI_SANITIZE_THREADS=ON -DREVERSI_WITH_SDL=OFF
cmake --build "$tsan" -j "$jobs" --target engine_parallel_search_test engine_search_test \
  engine_split_test
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" \
  -R '^engine[.](ParallelSearch|Search|SplitTeam)[.]' "$@")

# libFuzzer needs clang. Each target starts from its seeds and the project's own scripts.
fuzz=${REVERSI_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DREVERSI_WERROR=ON -DREVERSI_FUZZ=ON -DREVERSI_SANITIZE=ON -DREVERSI_WITH_SDL=OFF \
  -DREVERSI_BUILD_TESTS=OFF
cmake --build "$fuzz" -j "$jobs" --target fuzz_robot_script fuzz_bench_lines
mkdir -p "$fuzz/corpus/robot_script" "$fuzz/corpus/bench_lines" "$fuzz/artifacts"
cp tests/robot/*.robot tests/game/scripts/*.robot tests/reliability/scripts/*.robot \
  tests/fuzz/seeds/robot_script/* "$fuzz/corpus/robot_script/"
cp tests/fuzz/seeds/bench_lines/* "$fuzz/corpus/bench_lines/"
for target in robot_script bench_lines; do
  echo "Fuzzing $target for ${REVERSI_FUZZ_SECONDS:-20} s"
  log="$fuzz/fuzz_$target.log"
  if ! "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="${REVERSI_FUZZ_SECONDS:-20}" \
    -dict="tests/fuzz/$target.dict" -artifact_prefix="$fuzz/artifacts/$target-" \
    -print_final_stats=1 "$fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; the input is in $fuzz/artifacts"
    exit 1
  fi
  grep -E "^(#[0-9]+[[:space:]]+DONE|stat::)" "$log"
done
