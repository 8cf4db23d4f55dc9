#!/usr/bin/env bash
# Builds the Debian package of powermix (Release, with Debian's own hardening flags) into
# build/package/ and prints its name.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/package
# The page the package's server serves, built by emscripten, whose linker takes none of the
# native hardening flags.
bash scripts/web.sh >/dev/null
# Only the programs and their documents are built; the package does not need the tests.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target powermix powermix-cli powermix-server powermix_docs
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
