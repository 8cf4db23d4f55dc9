#!/usr/bin/env bash
# The real program under Xvfb, driven as a user would: confirm the language, enter no ID (a
# guest), start a day, let it run, and leave through the menu with Yes. Checks that every
# window came up, that the start-up wrote picture.bmp, and that the program ended cleanly.
set -euo pipefail
program="$1"
helpers="$(cd "$(dirname "$0")" && pwd)/drive_window.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > drive.sh <<'DRIVE'
set -euo pipefail
program="$1"
"$program" > program.log 2>&1 &
pid=$!
source "$2"
wait_for "Language"
xdotool key Return
wait_for "azonos"            # the ID dialog (Hungarian)
xdotool key Return           # no ID: a guest
wait_for "vend"              # the main window's caption ends with the guest's name
sleep 1
# The screen has room for the whole window: its client area (640 high) and a menu bar that
# holds a line of text, with nothing to scroll.
height=$(xdotool search --onlyvisible --name "vend" getwindowgeometry --shell | sed -n 's/^HEIGHT=//p')
if [ "$height" -lt 655 ]; then
    echo "the main window is $height pixels high: its client area does not show whole"
    kill "$pid"
    exit 1
fi
# Without a window manager the main window stands at 255,133; Start is in the run panel.
xdotool mousemove 515 432 click 1
sleep 5                      # 24 hours of 100 ms, with room for a slow machine
import -window root day.png 2>/dev/null || true
leave_through_menu                   # "Vége" and Yes
DRIVE

xvfb-run -a -s "-screen 0 1280x1024x24" bash drive.sh "$program" "$helpers"
test -s picture.bmp || { echo "picture.bmp was not written"; exit 1; }
echo "ok"
