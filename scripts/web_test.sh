#!/usr/bin/env bash
# The web page's tests: builds the page (scripts/web.sh), installs what the tests need
# (Debian's chromium and npm, and the node packages pinned in tests/web/package-lock.json:
# puppeteer-core, which downloads no browser, and axe-core, which checks the main window and
# each dialog for barriers to keyboard and screen-reader users), builds powermix-cli to
# compare with, and runs the tests with Node's test runner in headless chromium: the day, the
# boxes and charts, phones and tablets, the keyboard and axe-core, the page offline, and the
# competition online, plain and behind Debian's nginx with packaging/nginx/powermix.conf, and a
# round in class (the teacher's page, three phones and the board).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null

bash scripts/install_missing.sh chromium
bash scripts/install_missing.sh --no-install-recommends nginx-light openssl
# npm from Debian only where no npm is installed (a Node.js of another origin brings its own).
command -v npm >/dev/null || bash scripts/install_missing.sh npm

# The CLI and the server of the test build, configured by scripts/test.sh so that the two
# share the folder.
if [ ! -f build/test/CMakeCache.txt ]; then
    bash scripts/test.sh --configure
fi
cmake --build build/test -j "$(nproc)" --target powermix-cli powermix-server >/dev/null

(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
node --test tests/web/
