#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts powermix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target powermix powermix-cli
if [ -x build/release/app/powermix ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/app/powermix "$@"
fi
if [ -x build/release/app/powermix ]; then
    echo "No display found: the window cannot open here."
else
    echo "The window program is not built yet."
fi
echo "Running one August day on the built-in defaults with powermix-cli instead"
echo "(see build/release/app/powermix-cli run --help for more):"
exec build/release/app/powermix-cli run --units Coal=5,Gas=4,Nuclear=4,Reserve=4 "$@"
