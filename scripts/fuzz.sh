#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the loaders, of the jury's evaluation and its writers, of a
# set-up run through a day, the season and a small best search, of the views fed a saved day and
# of the server's request handlers with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for SECONDS seconds (default 20) from its seed corpus in tests/fuzz/corpus/. New
# inputs go to build/fuzz/corpus/, never into the repository; a finding is written as
# build/fuzz/<harness>-crash-* and ends the script with exit code 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
bash scripts/setup.sh
build=build/fuzz
# Line tables are all a finding's stack needs.
CC=clang CXX=clang++ cmake -S . -B "$build" -DPOWERMIX_FUZZ=ON -DPOWERMIX_GUI=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" >/dev/null
harnesses=(results_file_fuzz results_text_fuzz jury_file_fuzz config_fuzz day_profile_fuzz
    jury_evaluation_fuzz jury_writers_fuzz setup_fuzz view_day_fuzz server_api_fuzz)
cmake --build "$build" -j "$(nproc)" --target "${harnesses[@]}"
# One harness per core at a time; each prints its summary when it ends.
fuzz_one() {
    local harness="$1" seeds="tests/fuzz/corpus/${1%_fuzz}" work="$build/corpus/${1%_fuzz}"
    mkdir -p "$work"
    {
        echo "== $harness: ${seconds} s"
        "$build/tests/fuzz/$harness" -max_total_time="$seconds" -max_len=65536 \
            -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$build/$harness-" "$work" "$seeds" 2>&1 |
            grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY)|ERROR|Done" || true
    } >"$build/$harness.log"
    cat "$build/$harness.log"
}
running=0
for harness in "${harnesses[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n
        running=$((running - 1))
    fi
    fuzz_one "$harness" &
    running=$((running + 1))
done
wait
for harness in "${harnesses[@]}"; do
    if ls "$build/$harness-"* >/dev/null 2>&1; then
        echo "$harness: a finding is in $build/" >&2
        exit 1
    fi
done
