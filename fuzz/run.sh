#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) in
# build-fuzz and runs every target on its seed corpus in fuzz/corpus/<target>:
#   fuzz/run.sh SECONDS   fuzz each target that long
#   fuzz/run.sh --smoke   a few seconds each, as test.sh runs it
# FUZZ_TARGETS="csv xlsx" runs only those targets.
# Targets run side by side, as many as there are processors. New inputs go to
# build-fuzz/corpus/<target>, never to the committed seeds. Exits 1 when a target crashes;
# the input that did it is kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${1:?usage: fuzz/run.sh SECONDS | --smoke}
[ "$seconds" = --smoke ] && seconds=3
case "$seconds" in '' | *[!0-9]*) echo "usage: fuzz/run.sh SECONDS | --smoke" >&2; exit 2 ;; esac
read -r -a targets <<<"${FUZZ_TARGETS:-recordset service_request store_call column_layout saved_column_layout format_float filter decrypt csv xlsx settings host_options password_hash}"

# Quiet when it works; when configuring or building fails, its errors are what the run shows.
mkdir -p "$BUILD_DIR"
build_log="$BUILD_DIR/build.log"
if ! { cmake -S fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ && cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"; } \
  >"$build_log" 2>&1; then
  errors=$(grep -E -B2 -A12 '(error|FAILED|undefined reference|CMake Error)' "$build_log" |
    head -120 || true)
  if [ -n "$errors" ]; then echo "$errors" >&2; else tail -40 "$build_log" >&2; fi
  echo "fuzz: building the fuzz targets failed (whole output in $build_log)" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$BUILD_DIR/logs"

run_target() {
  local target=$1 work="$BUILD_DIR/corpus/$1" artifacts="$BUILD_DIR/artifacts/$1/"
  mkdir -p "$work" "$artifacts"
  local status=0
  "$BUILD_DIR/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$target" \
    >"$BUILD_DIR/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$BUILD_DIR/logs/$target.status"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  log="$BUILD_DIR/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log")
  if [ "$(cat "$BUILD_DIR/logs/$target.status")" = 0 ]; then
    echo "fuzz: $target: ${runs:-0} runs in ${seconds}s, no crash"
  else
    echo "fuzz: $target: CRASH (log $log, input in $BUILD_DIR/artifacts/$target/)"
    grep -E -A30 '^==[0-9]+==ERROR|runtime error|deadly signal' "$log" | head -40 || true
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: crashed: ${failed[*]}" >&2; exit 1; }
