#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench), runs every program with JSON output and
# prints one table: workload, size, our time, the reference's time and their ratio.
# Extra arguments go to every program, e.g. --benchmark_filter=sort.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIVIRU_BENCH=ON \
  -DRIVIRU_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target benchmarks >/dev/null
results="$BUILD_DIR/bench-results"
mkdir -p "$results"
rm -f "$results"/*.json
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The store's rows on PostgreSQL run in a throwaway cluster, removed on exit.
RIVIRU_BENCH_PG=$(realpath -m "$BUILD_DIR/pg-bench-cluster")
export RIVIRU_BENCH_PG
trap 'scripts/pg-test-cluster.sh stop "$RIVIRU_BENCH_PG" || true' EXIT
scripts/pg-test-cluster.sh start "$RIVIRU_BENCH_PG" >&2
for path in "$BUILD_DIR"/bin/*_bench; do
  program=$(basename "$path")
  echo "bench: running $program" >&2
  "$path" --benchmark_out="$results/$program.json" \
    --benchmark_out_format=json "$@" >"$results/$program.log" 2>&1
done
python3 bench/table.py "$results"/*.json
