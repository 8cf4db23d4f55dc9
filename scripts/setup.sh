#!/usr/bin/env bash
# Installs the Debian packages powermix needs; quick when they are all there.
# With package names as arguments, installs those instead (the Windows build's tools).
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev qt6-charts-dev libqt6opengl6-dev fonts-liberation fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
          libfmt-dev libfast-float-dev qt6-translations-l10n
          clang libclang-rt-14-dev
          go-md2man lintian desktop-file-utils appstream man-db bash-completion dpkg-dev)
if [ $# -gt 0 ]; then
    packages=("$@")
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
