#!/usr/bin/env bash
# Installs the Debian packages powermix needs; quick when they are all there.
# With package names as arguments, installs those instead (the Windows build's tools).
set -euo pipefail
packages=(
    # build, tests and benchmarks
    g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
    # the window program: Qt, its Hungarian texts, Qt Charts (which needs Qt's OpenGL files)
    qt6-base-dev qt6-translations-l10n qt6-charts-dev libqt6opengl6-dev
    # fonts, and the window under Xvfb in the end-to-end tests
    fonts-liberation fonts-dejavu-core xvfb xauth xdotool x11-utils imagemagick
    # the web build's number forms, checked natively against the standard library's
    libfmt-dev libfast-float-dev
    # the loaders' fuzzing (libFuzzer with clang)
    clang libclang-rt-14-dev
    # powermix-server: its HTTP core (event-driven: no thread held by an idle or slow client),
    # SQLite and PostgreSQL (whose tests start a throw-away server of their own), Argon2id
    # hashes and random tokens, and the QR code a round's board shows of its join address
    libmicrohttpd-dev libsqlite3-dev libpqxx-dev postgresql libsodium-dev libqrencode-dev
    # the server tests' and the load benchmark's HTTP client
    libcpp-httplib-dev
    # the web tests' https front of the server: packaging/nginx/powermix.conf run as committed
    nginx-light
    # manual pages, the package and Debian's validators
    go-md2man lintian desktop-file-utils appstream man-db bash-completion dpkg-dev
)
if [ $# -gt 0 ]; then
    packages=("$@")
fi
bash "$(dirname "$0")/install_missing.sh" --no-install-recommends "${packages[@]}"
