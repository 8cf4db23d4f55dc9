#!/usr/bin/env bash
# Installs the Debian packages powermix needs; quick when they are all there.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev fonts-liberation fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
          go-md2man lintian desktop-file-utils appstream man-db bash-completion dpkg-dev)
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
