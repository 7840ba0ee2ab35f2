#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the reference host need.
# Idempotent: packages already present are skipped, and apt is not touched at all then.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libpugixml-dev libsqlite3-dev libssl-dev libxlsxwriter-dev libzip-dev
  postgresql libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm clang-tidy clang-format
  dpkg-dev file
  xvfb xauth fonts-noto-cjk unzip libfontconfig-dev qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
