#!/usr/bin/env bash
# Installs the Debian packages powermix needs; quick when they are all there.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev fonts-liberation fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
          libfmt-dev libfast-float-dev)
bash "$(dirname "$0")/install_missing.sh" --no-install-recommends "${packages[@]}"
