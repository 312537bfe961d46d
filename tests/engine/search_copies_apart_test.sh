#!/usr/bin/env bash
# The search's BMI2 build must not emit a function the linker could merge with a portable
# object's copy of it (an inline function or template outside the build's own namespace):
# the portable search would then run BMI2 or AVX2 instructions on a processor without them.
# Usage: search_copies_apart_test.sh OBJECT...   (the engine's objects and any other build of
# the BMI2 search; every BMI2 object among them is checked)
set -euo pipefail
objects=()
for o in "$@"; do
  [[ "$o" == *search_bmi2.cpp.o ]] && objects+=("$o")
done
if ((${#objects[@]} == 0)); then
  echo "no BMI2 build of the search here: nothing to check"
  exit 0
fi
status=0
for object in "${objects[@]}"; do
  # Weak functions (W) are merged across objects; weak and unique data (V, u: constants, type
  # descriptions) hold no instructions. A template's name may follow its return type.
  shared=$(nm -C "$object" | grep -E ' W ' | grep -v -E ' W ([^(<]* )?bmi2_code::' || true)
  if [[ -n "$shared" ]]; then
    echo "the BMI2 build of the search in $object emits functions outside its namespace:"
    echo "$shared"
    status=1
  else
    echo "the BMI2 build of the search in $object keeps to bmi2_code"
  fi
done
exit $status
