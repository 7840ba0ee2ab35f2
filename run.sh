#!/usr/bin/env bash
# Installs what is missing, builds, and starts the reference host on the demo database.
# Any arguments go to tahost (for example --screenshot shot.png, --db PATH, --user NAME).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target tahost

screenshot=no
for argument in "$@"; do
  case "$argument" in
    --screenshot|--screenshot=*) screenshot=yes ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ "$screenshot" = yes ]; then
    export QT_QPA_PLATFORM=offscreen
  else
    echo "run.sh: tahost opens a window and needs a graphical session; without one, try ./run.sh --screenshot shot.png" >&2
    exit 1
  fi
fi
exec "$BUILD_DIR/bin/tahost" "$@"
