#!/usr/bin/env bash
# One copy of Ondulor per settings folder, on a desktop of the test's own (Xvfb
# and openbox): with Ondulor running behind another window, and again with it
# minimized, starting Ondulor once more brings the running window to the front
# and the new copy ends without a window of its own; the names database is the
# one the first copy holds.
#
# secondcopy.sh PROGRAM SCREENSHOTS: PROGRAM is the built Ondulor, SCREENSHOTS
# the folder that gets a picture of the screen after each step. Exit 77
# (skipped) when Xvfb or xdotool is missing.
set -u
program=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
for tool in openbox xwininfo xprop import compare xmessage; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
FirstPid=
CoverPid=
cleanup() {
    [[ -n $FirstPid ]] && kill "$FirstPid" 2>/dev/null
    [[ -n $CoverPid ]] && kill "$CoverPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $1"
    screenshot "$shots/$2-failed.png"
    exit 1
}

export ONDULOR_WINDIR=$work/windows
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER
mkdir -m 0700 "$ONDULOR_WINDIR"
printf '[Ondulor]\nPerson0=Alice\x1f719528\x1f\n' >"$ONDULOR_WINDIR/Ondulor.ini"

start_desktop "$work/desktop.log" || { echo "no desktop: $(cat "$work/desktop.log")"; exit 1; }

"$program" >"$work/first.log" 2>&1 &
FirstPid=$!
main=$(wait_window '^Ondulor: Alice$' 15) || fail "the first copy shows no window" 01-first
wait_active "$main" || fail "the first copy does not get the focus" 01-first
wait_window '^Ondulor$' 10 >/dev/null || fail "the first copy shows no legend" 01-first
firstWindows=$(windows_named '^Ondulor' | sort)
read -r mainWidth mainHeight _ _ <<<"$(window_rect "$main")"
screenshot "$shots/01-first.png"

# The first copy's windows (the main window and the legend), to be told from any
# window of a second copy.
same_windows() {
    local tries=50
    while ((tries-- > 0)); do
        [[ $(windows_named '^Ondulor' | sort) == "$firstWindows" ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_above ID OTHER: waits until the window manager stacks the window above
# the other one (the legend stands over the main window, so the screen does not
# show the main window's own pixels alone).
wait_above() {
    local tries=50 order
    while ((tries-- > 0)); do
        order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' |
            while read -r id; do printf '%d\n' "$id"; done)
        [[ $(grep -n -x "$1" <<<"$order" | cut -d: -f1) -gt $(grep -n -x "$2" <<<"$order" | cut -d: -f1) ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# second_copy STEP: starts Ondulor again, which must end by itself, at once and
# successfully, without a window, having brought the first copy to the front.
second_copy() {
    "$program" >"$work/second.log" 2>&1 &
    local second=$!
    wait_exit "$second" 15 || { kill "$second"; fail "the second copy keeps running" "$1"; }
    wait "$second"
    local status=$?
    ((status == 0)) || fail "the second copy ended with $status: $(cat "$work/second.log")" "$1"
    same_windows || fail "the windows of Ondulor are not the first copy's ($firstWindows): $(windows_named "^Ondulor")" "$1"
    wait_active "$main" || fail "the first copy did not get the focus" "$1"
    [[ -z $CoverPid ]] || wait_above "$main" "$cover" || fail "the first copy is not above the covering window" "$1"
    # Restored whole, not still on its way back from the icon: the chart's
    # gridlines show where the window stands.
    wait_size "$main" "$mainWidth" "$mainHeight" || fail "the first copy is not back at its size" "$1"
    local tries=50
    while ((tries-- > 0)); do
        grab_settled "$main" "$work/shown.png" && picture_has_colour "$work/shown.png" "${mainWidth}x${mainHeight}+0+0" '#828282' && break
    done
    ((tries >= 0)) || fail "the first copy's chart is not on the screen" "$1"
    screenshot "$shots/$1.png"
}

# Behind a window that covers the whole screen.
xmessage -geometry 1280x1024+0+0 "a window over Ondulor" &
CoverPid=$!
cover=$(wait_window '^xmessage$' 10) || fail "no covering window" 02-covered
wait_active "$cover" || fail "the covering window does not get the focus" 02-covered
screenshot "$shots/02-covered.png"
second_copy 03-second-copy-over-cover

# Minimized.
xdotool windowminimize "$main"
wait_gone "$main" || fail "the first copy does not minimize" 04-minimized
screenshot "$shots/04-minimized.png"
second_copy 05-second-copy-restores
[[ $(xprop -id "$main" _NET_WM_STATE) != *_NET_WM_STATE_HIDDEN* ]] || fail "the window is still minimized" 05-second-copy-restores

grep -q '^Person0=Alice' "$ONDULOR_WINDIR/Ondulor.ini" || fail "the names database changed" 05-second-copy-restores
[[ -z $(find "$ONDULOR_WINDIR" -name '.Ondulor.ini.*' ! -name '.Ondulor.ini.lock') ]] || fail "a temporary file is left" 05-second-copy-restores
echo "the second copy brought the first to the front, behind a window and minimized"
