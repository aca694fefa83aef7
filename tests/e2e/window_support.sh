# Shared by the real-window tests (sourced, not run): a virtual X server, the
# game in a window on it, and helpers to click it and read it back.
# The test sets `data` (its folder), and may set `xvfb_screen` (the virtual
# screen, WIDTHxHEIGHTxDEPTH), before sourcing; it then calls
#   start_game ARGS...   start the game on the virtual screen, find its window
#   to_window X Y        a layout point (1080 x 1920, letterboxed) in window pixels
#   wait_for_log TEXT    until the game's log ($log_file, by default
#                        $data/footquiz.log) holds TEXT (10 s at most)
#   screen_pixel X Y     one screen pixel as hex (blue green red)
#   quit_game            ask the game to quit as a desktop would; it must exit 0
# Exit 77 (skipped) only when Xvfb or xdotool is missing.

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (tools/dev.sh test installs it)"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*"
    [[ -f "$data/game.out" ]] && { echo "--- game output:"; tail -n 30 "$data/game.out"; }
    exit 1
}

xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

rm -rf "$data"
mkdir -p "$data"
# -fbdir keeps the screen in a file (XWD), so the test can read what the
# window really shows. -displayfd lets the server take a free display number
# itself and say which: window tests of several checkouts may start at once.
Xvfb -displayfd 1 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -fbdir "$data" \
    >"$data/xvfb.display" 2>"$data/xvfb.out" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $data/xvfb.display ]] && break
    sleep 0.1
done
display=$(head -n 1 "$data/xvfb.display" 2>/dev/null)
[[ -n $display && -e /tmp/.X11-unix/X$display ]] || fail "Xvfb did not start ($(tail -n 1 "$data/xvfb.out" 2>/dev/null))"
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

start_game() {
    # In sanitizer builds the X server's client libraries keep allocations
    # until exit that the leak checker cannot attribute; our code is checked
    # by the other tests.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$game" "$@" >"$data/game.out" 2>&1 &
    game_pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^footquiz$' 2>/dev/null | head -n 1)
    [[ -n $wid ]] || fail "the game window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    echo "window $wid: ${WIDTH}x${HEIGHT}"
}

to_window() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920
        printf "%d %d", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}

wait_for_log() {
    for _ in $(seq 100); do
        grep -qF "$1" "${log_file:-$data/footquiz.log}" 2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game exited early"
        sleep 0.1
    done
    return 1
}

screen_pixel() {
    local f="$data/Xvfb_screen0"
    u32() { od -An -tu1 -j "$1" -N4 "$f" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
    local header bpl colours
    header=$(u32 0); bpl=$(u32 48); colours=$(u32 76)
    od -An -tx1 -j $((header + colours * 12 + $2 * bpl + $1 * 4)) -N3 "$f" | tr -d ' '
}

quit_game() {
    kill -TERM "$game_pid"
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit when asked"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [[ $status -eq 0 ]] || fail "the game exited with status $status"
}
