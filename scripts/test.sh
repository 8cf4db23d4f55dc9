#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
# --sanitize builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
# --configure only installs and configures the plain build (the web tests build the CLI in it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/test
# Line tables are all a failing test's backtrace needs; full debug information of Qt's headers
# costs a third of the build.
flags=(-DPOWERMIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
    build=build/sanitize
    # The sanitizers watch the layers that meet outside input (the model, the loaders, the jury's
    # evaluation, the search, the CLI); the windows' tests run once, in the plain build, and the
    # benchmarks are built and run by hand from the plain build.
    flags+=(-DPOWERMIX_SANITIZE=ON -DPOWERMIX_BENCH=OFF -DPOWERMIX_GUI=OFF)
    export ASAN_OPTIONS=detect_leaks=0
    export UBSAN_OPTIONS=print_stacktrace=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
if [ "${1:-}" = "--configure" ]; then
    exit 0
fi
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
