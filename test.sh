#!/usr/bin/env bash
# Installs what is missing, then: the sources' format, the build with warnings as errors,
# the whole test suite, clang-tidy, the .deb tried from an unpacked root, the unit and
# end-to-end suites once more under the address and undefined-behaviour sanitizers (clang),
# and a short fuzzing run. Any of them failing fails the run.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
export JOBS=${JOBS:-$(nproc)}
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
SANITIZE_BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize}
# Each step's wall time and the CPU time of everything it ran (the processes this shell
# waited for), so a slow step shows where a CI run's minutes go.
ticks=$(getconf CLK_TCK)
cpu_seconds() {
  local stat
  read -r stat </proc/$$/stat
  read -r -a stat <<<"${stat##*) }"
  echo $(((stat[11] + stat[12] + stat[13] + stat[14]) / ticks))
}
timings=()
step_name="" step_wall=0 step_cpu=0
step() {
  local wall=$SECONDS cpu
  cpu=$(cpu_seconds)
  if [ -n "$step_name" ]; then
    timings+=("$(printf '%-28s %6ds wall %7ds CPU' "$step_name" $((wall - step_wall)) \
      $((cpu - step_cpu)))")
  fi
  step_name=$1 step_wall=$wall step_cpu=$cpu
  echo "== test.sh: $1 ($(date +%T))"
}

step "source format"
scripts/check-format.sh

# ctest starts and stops the PostgreSQL test cluster itself; this also removes it when the
# run is cut short.
cluster_state=$(realpath -m "$BUILD_DIR/pg-test-cluster")
trap '"$root"/scripts/pg-test-cluster.sh stop "$cluster_state" || true' EXIT
step "build"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVIRU_TESTS=ON \
  -DRIVIRU_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
step "tests"
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS")

step "clang-tidy"
scripts/check-tidy.sh "$BUILD_DIR"

step "package"
scripts/check-package.sh "$BUILD_DIR"

# The server store's cases run in the first build only: the sanitizers watch the same code
# on SQLite, without a second cluster (the cases on PostgreSQL have /Postgres in their names;
# -FA keeps ctest from starting the cluster for the SQLite ones). Every other case runs once,
# each test program in four shards: an instrumented program's start cost more than its cases.
step "sanitizer build"
CC=clang CXX=clang++ cmake -S . -B "$SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DRIVIRU_TESTS=ON -DRIVIRU_SANITIZE=ON \
  -DRIVIRU_PCH=ON -DRIVIRU_TEST_SHARDS=4 >/dev/null
cmake --build "$SANITIZE_BUILD_DIR" -j "$JOBS"
step "tests under the sanitizers"
(cd "$SANITIZE_BUILD_DIR" &&
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
  LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  GTEST_FILTER='-*/Postgres*' ctest --output-on-failure -j "$JOBS" -E '^pg_|/Postgres' -FA pg_cluster)

step "fuzz"
fuzz/run.sh --smoke
step "done"
printf '== test.sh: %s\n' "${timings[@]}" "$(printf '%-28s %6ds wall %7ds CPU' total "$SECONDS" "$(cpu_seconds)")"
