#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
# ctest starts and stops the PostgreSQL test cluster itself; this also removes it when the
# run is cut short.
cluster_state=$(realpath -m "$BUILD_DIR/pg-test-cluster")
trap '"$root"/scripts/pg-test-cluster.sh stop "$cluster_state" || true' EXIT
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVIRU_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
cd "$BUILD_DIR"
ctest --output-on-failure -j "${JOBS:-$(nproc)}"
cd - >/dev/null && fuzz/run.sh --smoke
