# Helpers for driving the real program under Xvfb with xdotool; sourced by the drive scripts,
# which start the program in the background and keep its process id in $pid.

# Waits for a visible window whose name matches; ends the test when none comes.
wait_for() {
    for _ in $(seq 1 100); do
        if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
        sleep 0.2
    done
    echo "no window named '$1' appeared"
    kill "$pid" 2>/dev/null
    exit 1
}

# Leaves through the menu: "Vége", last on the menu bar after the two insight items (without a
# window manager the main window stands at 255,133),
# Yes in the confirmation box, and waits for the program to end cleanly.
leave_through_menu() {
    xdotool mousemove 770 141 click 1
    wait_for "MEGER"
    xdotool key Return
    for _ in $(seq 1 50); do
        if ! kill -0 "$pid" 2>/dev/null; then break; fi
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then echo "the program did not end"; kill "$pid"; exit 1; fi
    wait "$pid"
}
