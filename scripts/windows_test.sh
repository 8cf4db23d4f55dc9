#!/usr/bin/env bash
# Runs powermix-cli.exe under wine beside the Linux powermix-cli on the same days and checks
# that both write the same bytes: stdout (table, JSON, CSV, help), stderr and exit code of bad
# arguments, and every saved file.
# --no-install: skip (exit 0, with a note) when wine or MinGW-w64 is missing, instead of
# installing them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--no-install" ]; then
    for tool in wine x86_64-w64-mingw32-g++-posix; do
        if ! command -v "$tool" >/dev/null; then
            echo "windows_test.sh: $tool is not installed; the Windows build is not tested."
            exit 0
        fi
    done
else
    bash scripts/setup.sh wine wine64
fi

bash scripts/windows.sh
bash scripts/test.sh --configure
cmake --build build/test -j "$(nproc)" --target powermix-cli >/dev/null

work=$PWD/build/windows/test
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
linux=$PWD/build/test/app/powermix-cli
windows=$PWD/build/windows/powermix-cli.exe

export WINEPREFIX=$PWD/build/windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A prefix of our own, made once; the server stays for the runs below and is ended after them.
wineboot --init >/dev/null 2>&1
wineserver --persistent=60 2>/dev/null || true
trap 'wineserver --kill 2>/dev/null || true' EXIT

failures=0

# check NAME ARGS...: runs both programs with ARGS in their own folders. In ARGS, "%/" is the
# folder separator of each system ("/" on Linux, "\" on Windows).
check() {
    local name=$1
    shift
    local linux_args=() windows_args=() arg
    for arg in "$@"; do
        linux_args+=("${arg//%\//\/}")
        windows_args+=("${arg//%\//\\}")
    done
    local status_linux=0 status_windows=0
    (cd "$work/linux" && "$linux" "${linux_args[@]}" >"$name.out" 2>"$name.err") ||
        status_linux=$?
    (cd "$work/windows" && wine "$windows" "${windows_args[@]}" >"$name.out" 2>"$name.err") ||
        status_windows=$?
    if [ "$status_linux" != "$status_windows" ]; then
        echo "FAIL $name: exit code $status_linux on Linux, $status_windows on Windows"
        failures=$((failures + 1))
    elif ! diff -r "$work/linux" "$work/windows" >"$work/$name.diff"; then
        echo "FAIL $name: the outputs differ:"
        head -20 "$work/$name.diff"
        failures=$((failures + 1))
    else
        echo "ok   $name (exit $status_linux)"
    fi
}

mkdir -p "$work/linux/sub" "$work/windows/sub"
units=Coal=5,Gas=4,Nuclear=4,Reserve=4
check json_date run --units "$units" --date 2010-08-11 --json --save-results day.nrg \
    --save-jury day.jury
check csv_january_random run --month jan --random --seed 7 --units Coal=6,Gas=5,Wind=4 --csv \
    --save-results "sub%/jan.nrg"
check csv_excel_hungarian run --date 2010-08-11 --units "$units" --csv --csv-dialect excel --lang hu
check table_august_random run --random --seed 4242 --units Wind=6,Solar=5,Hydro=2,Reserve=3 \
    --save-jury wind.dat
check lists_half_day run --month jan --day 123 --units Coal=4,Gas=6,Hydro=2,Reserve=2 \
    --power Gas=1.5 --manual Coal --up Hydro,Gas,Reserve --down Gas,Reserve --hours 13 \
    --save-results half.nrg --save-jury half.jury
check jury_updated run --month jan --date 2010-01-19 --units Coal=6,Nuclear=3 --json \
    --save-jury day.jury
check hungarian_name run --units Gas=7 --save-results "nap ő.nrg"
check show_results show day.nrg --date 2010-08-11
check show_jury show "sub%/..%/day.jury" --month jan
check show_half show half.nrg --month jan --day 123
check show_hungarian_name show "nap ő.nrg"
check help run --help
check bad_units run --units Coal=x
check bad_month run --month feb
check missing_file show missing.nrg
check bad_save_name run --save-results day.txt

check program_folder_default run --units "$units" --json --save-results folder.nrg

# ppt.ini beside the program replaces the built-in configuration: the program finds its own
# folder, here one with a Hungarian letter in its name.
for system in linux windows; do
    mkdir -p "$work/programs/$system/program ű"
    sed 's/^AvDemand=.*/AvDemand=5100/' data/default_config.ini \
        >"$work/programs/$system/program ű/ppt.ini"
done
grep -q '^AvDemand=5100' "$work/programs/linux/program ű/ppt.ini"
cp "$linux" "$work/programs/linux/program ű/"
cp "$windows" "$work/programs/windows/program ű/"
linux="$work/programs/linux/program ű/powermix-cli"
windows="$work/programs/windows/program ű/powermix-cli.exe"
check program_folder_config run --units "$units" --json --save-results folder.nrg
if cmp -s "$work/windows/program_folder_default.out" "$work/windows/program_folder_config.out"; then
    echo "FAIL program_folder_config: ppt.ini beside the program was not read"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "windows_test.sh: $failures case(s) differ between Linux and Windows" >&2
    exit 1
fi
echo "windows_test.sh: powermix-cli.exe writes the same bytes as the Linux build"
