#!/usr/bin/env bash
# The web page's tests: builds the page (scripts/web.sh), installs what the tests need
# (Debian's chromium and npm, and the node packages pinned in tests/web/package-lock.json;
# puppeteer-core downloads no browser), builds powermix-cli to compare with, and runs the
# tests with Node's test runner in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The CLI of the test build (the same flags as scripts/test.sh, so the two share the folder).
if [ ! -x build/test/app/powermix-cli ]; then
    bash scripts/setup.sh
    cmake -S . -B build/test -DPOWERMIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/test -j "$(nproc)" --target powermix-cli
fi

(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
node --test tests/web/
