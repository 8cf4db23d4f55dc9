#!/usr/bin/env bash
# Builds the web page into build/web/: the model, lang and persist layers compiled to
# WebAssembly with Debian's emscripten, the page's HTML, CSS and script modules, the pictures
# and the guide. Nothing is fetched at run time; any static web server serves the folder.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8000/ (PORT to change)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_missing.sh cmake make emscripten libfmt-dev libfast-float-dev nlohmann-json3-dev python3

# The page is WebAssembly: flags meant for native programs (Debian's hardening, "-z relro")
# stop emscripten's linker.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/wasm -DPOWERMIX_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/wasm -j "$(nproc)"

out=build/web
rm -rf "$out"
mkdir -p "$out/pictures"
cp -r web/page/. "$out/"
cp build/wasm/web/powermix.js build/wasm/web/powermix.wasm "$out/"
cp data/pictures/*.png "$out/pictures/"
cp docs/guide.html "$out/guide.html"
# The guide's pictures beside it, where its links lead.
cp docs/pictures/*.png "$out/pictures/"

# The program's version and the default jury code (as its SHA-256 only) for the page.
version=$(sed -n 's/^project(powermix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jury=$(grep -A1 'DefaultJuryCodeSHA256 =' ui/shell/program_settings.h | grep -o '"[0-9a-f]\{64\}"' | tr -d '"')
cat > "$out/js/settings.js" <<JS
// Made by scripts/web.sh from the sources: the version and the jury code's SHA-256.
export const Settings = { version: '${version}', juryCodeSha256: '${jury}' };
JS
# No competition: powermix-server answers this address with its competition, which turns the
# page's ID dialog into a login. The worker never keeps it, so a page offline has none.
echo null > "$out/competition.json"
# The words of the loading bar, shown before the string tables have loaded: from the tables.
loading() { sed -n 's/^S1754=//p' "data/lang/$1.ini"; }
sed -i -e "s|@LOADING_0@|$(loading Magyar)|" -e "s|@LOADING_1@|$(loading English)|" "$out/index.html"
# The service worker keeps this build's files for use offline; the files' digest is the build's
# version, so a changed file makes browsers fetch the new build once and drop the old copy.
# The guide's pictures are not kept: the page never needs them, and a first visit stays small.
guide_pictures=$(cd docs && find pictures -name '*.png' -printf '! -path ./%p ')
# shellcheck disable=SC2086 # one find test per picture
files=$(cd "$out" && find . -type f ! -name sw.js ! -name competition.json $guide_pictures | LC_ALL=C sort)
build=$(cd "$out" && printf '%s\n' "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "$files" | sed "s|^\./\(.*\)|'\1'|" | paste -sd, -)
sed -i -e "s|@BUILD@|$build|" -e "s|@FILES@|$list|" "$out/sw.js"
echo "Web page in $out (build $build)"

if [ "${1:-}" = "--serve" ]; then
    port=${PORT:-8000}
    echo "Serving http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 - "$out" "$port" <<'PY'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map.update({".js": "text/javascript", ".wasm": "application/wasm",
                                   ".webmanifest": "application/manifest+json"})
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler).serve_forever()
PY
fi
