#!/usr/bin/env bash
# Installs what is missing, builds, and starts the reference host on the demo database.
# Any arguments go to tahost (for example --screenshot shot.png, --db PATH, --user NAME).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
if [ ! -x "$BUILD_DIR/bin/tahost" ]; then
  echo "run.sh: the module and its platform are built; the reference host tahost is not part of this build yet."
  exit 0
fi
exec "$BUILD_DIR/bin/tahost" "$@"
