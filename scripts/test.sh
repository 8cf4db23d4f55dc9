#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
# --sanitize builds and tests with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/test
flags=(-DPOWERMIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    build=build/sanitize
    # The benchmarks are built and run by hand from the plain build; the sanitizers add nothing there.
    flags+=(-DPOWERMIX_SANITIZE=ON -DPOWERMIX_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=0
    export UBSAN_OPTIONS=print_stacktrace=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
