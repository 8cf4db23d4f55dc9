#!/usr/bin/env bash
# A demo competition on this machine: builds the page (scripts/web.sh) and powermix-server,
# makes a competition in a fresh SQLite file under build/demo/ with a jury code and a few
# contestants (their codes printed once, and a printable sheet of slips), then serves it on
# http://127.0.0.1:8080/ (PORT to change). Ctrl+C stops; the next run starts afresh.
#   scripts/serve.sh [ID…]     the contestants' IDs (default 101 102 103)
#   scripts/serve.sh --class   rounds in class instead: a teacher's code, no competition
# HOST=this machine's address on the school's network lets the class's phones reach it.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-8080}
host=${HOST:-127.0.0.1}
class=false
if [ "${1:-}" = "--class" ]; then
    class=true
    shift
fi
ids=("$@")
[ ${#ids[@]} -gt 0 ] || ids=(101 102 103)

# The server alone needs no window toolkit: a build folder of its own without the window
# program and the benchmarks (the tests are configured, never built, and want GoogleTest).
bash scripts/install_missing.sh g++ cmake make pkgconf libmicrohttpd-dev libcpp-httplib-dev libsodium-dev \
    libsqlite3-dev libpqxx-dev libqrencode-dev libcli11-dev nlohmann-json3-dev libgtest-dev \
    libgmock-dev
bash scripts/web.sh >/dev/null
cmake -S . -B build/server -DCMAKE_BUILD_TYPE=Release -DPOWERMIX_GUI=OFF -DPOWERMIX_BENCH=OFF \
    >/dev/null
cmake --build build/server -j "$(nproc)" --target powermix-server >/dev/null
server=build/server/server/powermix-server

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo"
if $class; then
    # A cheap hash keeps the demo's login quick; a school's server keeps the default.
    code=$("$server" add-teacher --database "$demo/class.db" --hash-memory 8 "Demo teacher" | awk 'END { print $NF }')
    echo "Demo rounds in class in $demo/class.db"
    echo "  The teacher's page: http://$host:$port/teach   (name: Demo teacher, code: $code)"
    echo "  The students open http://$host:$port/ (or scan the board's QR code) and type the join code."
    echo
    exec "$server" serve --database "$demo/class.db" --listen "$host:$port" --web build/web
fi
jury=$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | cut -c1-12)
"$server" init --database "$demo/competition.db" --name "Demo competition" \
    --jury-code-sha256 "$(printf %s "$jury" | sha256sum | cut -c1-64)" >/dev/null
# A cheap hash keeps the demo's logins quick; a real competition keeps the default.
"$server" add-contestants --database "$demo/competition.db" --hash-memory 8 \
    --sheet "$demo/slips.html" "${ids[@]}" >"$demo/codes.csv"

echo "Demo competition in $demo/competition.db"
echo "  The contestants' page: http://$host:$port/   (ID and code below; slips in $demo/slips.html)"
echo "  The jury's ranking:    http://$host:$port/jury   (jury code: $jury)"
echo
column -t -s, "$demo/codes.csv" 2>/dev/null || cat "$demo/codes.csv"
echo
exec "$server" serve --database "$demo/competition.db" --listen "$host:$port" --web build/web
