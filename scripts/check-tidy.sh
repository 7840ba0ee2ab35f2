#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the sources of the module, the
# platform and the host (the tests are left out: they cost most of the time and ship in
# nothing). Needs a configured build folder for its compile_commands.json:
#   scripts/check-tidy.sh BUILD_DIR
# Without clang-tidy installed it says so and passes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-tidy.sh BUILD_DIR}
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$tidy" ] || ! command -v clang-tidy >/dev/null; then
  echo "check-tidy: clang-tidy is not installed; skipped"
  exit 0
fi
mapfile -t sources < <(git ls-files 'host/*.cpp' 'entry/*.cpp' 'framework/*.cpp' \
  'mainform/*.cpp' 'business/*.cpp' 'platform/*.cpp' 'hostapp/*.cpp')
log="$build/clang-tidy.log"
if ! "$tidy" -quiet -p "$build" -j "${JOBS:-$(nproc)}" "${sources[@]/#/$PWD/}" >"$log" 2>&1; then
  grep -E -A4 '(warning|error): ' "$log" | head -80 >&2
  echo "check-tidy: findings above (all in $log)" >&2
  exit 1
fi
echo "check-tidy: ${#sources[@]} files, no findings"
