#!/usr/bin/env bash
# End-to-end check of the real window: starts the game on a virtual X server,
# finds its window, clicks the gallery's "Tap me" button where it shows on
# screen, and reads the effect in the game's log. A press that slides off
# the button must not click it. Then the game is asked to quit as a desktop
# would (SIGTERM becomes a quit event) and must exit cleanly.
#   window_click.sh GAME DATA_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -u
game=$1
data=$2
source "$(dirname "$0")/window_support.sh"

start_game --scene gallery --data-dir "$data"
read -r bx by <<<"$(to_window 295 260)"   # the "Tap me" button
read -r ox oy <<<"$(to_window 295 560)"   # well below it

sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"
centre=$(screen_pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))
[[ -n $centre && $centre != 000000 ]] || fail "the window shows no picture (centre pixel ${centre:-unreadable})"

xdotool mousemove --window "$wid" "$bx" "$by" click 1
wait_for_log "Tap me clicked (1)" || fail "the click at $bx,$by did not reach the button"

# Press on the button, slide off, release: no click.
xdotool mousemove --window "$wid" "$bx" "$by" mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" "$ox" "$oy"
sleep 0.2
xdotool mouseup 1
sleep 0.2
xdotool mousemove --window "$wid" "$bx" "$by" click 1
wait_for_log "Tap me clicked (2)" || fail "the second click did not reach the button"
grep -qF "Tap me clicked (3)" "$data/footquiz.log" && fail "a press that slid off the button clicked it"

quit_game
echo "PASS: the window shows the frame; clicks reach its buttons; the game quits cleanly"
