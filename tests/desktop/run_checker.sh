#!/usr/bin/env bash
# Runs a checker (a validator or a linter) on a file: fails on its errors and on any warning it
# prints, and reports a skip (77) when the checker is not installed.
#   run_checker.sh TOOL ARGS...
set -uo pipefail
tool=$1
if ! command -v "$tool" >/dev/null; then
  echo "SKIPPED: $tool is not installed (scripts/setup.sh --test installs it)"
  exit 77
fi
output=$("$@" 2>&1)
status=$?
[[ -n $output ]] && echo "$output"
if ((status != 0)); then
  echo "FAILED: $tool exited with $status"
  exit 1
fi
if grep -qi "warning" <<<"$output"; then
  echo "FAILED: $tool warns"
  exit 1
fi
