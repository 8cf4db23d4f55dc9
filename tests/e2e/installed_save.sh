#!/usr/bin/env bash
# An installed powermix used as a student would: started under Xvfb from a folder of the user's,
# the language confirmed, the ID 4711 entered, the day saved from the menu and the program left.
# The results must land in the user's data folder and nothing may appear in the current folder
# or beside the program.
# Usage: installed_save.sh PROGRAM HOME   (HOME: an empty folder the user may write to)
set -euo pipefail
program="$1"
home="$2"
export HOME="$home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME QT_QPA_PLATFORM
current="$home/current"
mkdir -p "$current"
cd "$current"
bin_before=$(ls -A "$(dirname "$program")")

cat > "$home/drive.sh" <<'DRIVE'
set -euo pipefail
program="$1"
"$program" > "$HOME/program.log" 2>&1 &
pid=$!
source "$2"
wait_for "Language"
xdotool key Return                   # Magyar
wait_for "azonos"                    # the ID dialog
xdotool type 4711
xdotool key Return
wait_for "4711"                      # the main window's caption ends with the ID
sleep 1
# Without a window manager the main window stands at 255,133; "Fájl" opens the file menu,
# whose second item saves.
xdotool mousemove 270 141 click 1
sleep 0.5
xdotool key Down Down Return
for _ in $(seq 1 50); do
    if [ -s "$HOME/.local/share/powermix/4711/4711.bmp" ]; then break; fi
    sleep 0.2
done
# A contestant's menu bar has no best mixes, so "Vége" does not stand where a guest's does; the
# files are written, so the program is simply ended.
kill "$pid"
wait "$pid" || true
DRIVE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$home/drive.sh" "$program" \
    "$(cd "$(dirname "$0")" && pwd)/drive_window.sh"
data="$home/.local/share/powermix"
for file in 4711/4711.nrg 4711/4711.bmp picture.bmp; do
    test -s "$data/$file" || { echo "$data/$file was not written"; ls -lR "$home"; exit 1; }
done
[ "$(stat -c %s "$data/4711/4711.nrg")" -eq 3744 ] || { echo "4711.nrg is no results file"; exit 1; }
[ -z "$(ls -A "$current")" ] || { echo "the current folder got: $(ls -A "$current")"; exit 1; }
[ "$(ls -A "$(dirname "$program")")" = "$bin_before" ] ||
    { echo "files appeared beside the program"; exit 1; }
echo "ok"
