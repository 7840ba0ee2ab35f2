#!/usr/bin/env bash
# Packs the built tree as a .deb, unpacks it into a temporary root and runs the unpacked
# tahost from there: its version, and a picture of its window offscreen on a demo database
# in a home folder of its own. Shows that the package carries what tahost needs and that
# RUNPATH finds the libraries without LD_LIBRARY_PATH.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: check-package.sh BUILD_DIR}")
out="$build/package"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
if find "$root" -name 'test_*' -o -name '*bench*' | grep -q .; then
  echo "check-package: test or bench files in the package" >&2
  exit 1
fi
for part in usr/share/riviru/fonts/61-riviru-simsun.conf usr/share/applications/riviru-tahost.desktop \
  usr/share/icons/hicolor/scalable/apps/riviru-tahost.svg; do
  [ -f "$root/$part" ] || { echo "check-package: $part missing from the package" >&2; exit 1; }
done
tahost="$root/usr/bin/tahost"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH "$tahost" --version)
package_version=$(dpkg-deb -f "$deb" Version)
case "$version" in
  *"版本 $package_version"*) ;;
  *) echo "check-package: tahost --version says '$version', the package $package_version" >&2; exit 1 ;;
esac
mkdir "$root/home"
env -u LD_LIBRARY_PATH -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$root/home" \
  QT_QPA_PLATFORM=offscreen "$tahost" --screenshot "$root/shot.png" 2>"$root/errors" ||
  { cat "$root/errors" >&2; exit 1; }
file -b "$root/shot.png" | grep -q '^PNG image' ||
  { echo "check-package: no picture from the unpacked tahost" >&2; exit 1; }
echo "check-package: $(basename "$deb") ($(dpkg-deb -f "$deb" Depends | tr ',' '\n' | wc -l) dependencies); unpacked tahost: $version, screenshot $(stat -c %s "$root/shot.png") bytes"
