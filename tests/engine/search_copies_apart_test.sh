#!/usr/bin/env bash
# The search's BMI2 build must not emit a function the linker could merge with a portable
# object's copy of it (an inline function or template outside the build's own namespace):
# the portable search would then run BMI2 or AVX2 instructions on a processor without them.
# Usage: search_copies_apart_test.sh OBJECT...   (the engine's objects; the BMI2 one is checked)
set -euo pipefail
object=""
for o in "$@"; do
  [[ "$o" == *search_bmi2.cpp.o ]] && object=$o
done
if [[ -z "$object" ]]; then
  echo "no BMI2 build of the search here: nothing to check"
  exit 0
fi
# Weak functions (W) are merged across objects; weak and unique data (V, u: constants, type
# descriptions) hold no instructions.
shared=$(nm -C "$object" | grep -E ' W ' | grep -v -E ' W bmi2_code::' || true)
if [[ -n "$shared" ]]; then
  echo "the BMI2 build of the search emits functions outside its namespace:"
  echo "$shared"
  exit 1
fi
echo "the BMI2 build of the search keeps to bmi2_code"
