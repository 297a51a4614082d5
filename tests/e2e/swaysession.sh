#!/usr/bin/env bash
# Ondulor in a tiling Wayland session: sway on its headless back end with
# XWayland, the program on XWayland, driven with xdotool. At the start the main
# window has the keys, not the legend (Right moves the chart, P opens People);
# help asked for in the People dialog gets the keys (Alt+C shows its contents,
# Escape closes it and leaves People open); then Escape closes People.
#
# sway refuses to run as root: it runs as the user nobody, with a home and a
# runtime folder of its own, and lets root's clients onto its X display (xhost).
# The keys go where the X server's input focus is, which is what the test reads.
#
# swaysession.sh BIN SCREENSHOTS: BIN is the build's folder of programs,
# SCREENSHOTS the folder that gets each window's picture at the end of a step.
# Exit 77 (skipped), saying why, when sway, XWayland, xdotool, setpriv or xhost is
# missing, the test is not root, or sway cannot start.
set -u
bin=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"

need_tools_or_skip sway Xwayland xdotool setpriv xhost
((EUID == 0)) || { echo "not root, so sway cannot be run as another user: skipped"; exit 77; }
need_tools xwininfo xprop import compare
[[ -x $bin/Ondulor && -f $bin/Ondulor.dat && -f $bin/Ondulor.hlp ]] || { echo "no program at $bin"; exit 1; }

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
chmod 0755 "$work"
SwayPid=
OndulorPid=

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null && wait "$OndulorPid" 2>/dev/null
    [[ -n $SwayPid ]] && kill "$SwayPid" 2>/dev/null && wait "$SwayPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fresh_home
FailureFiles=("$work/ondulor-output.log" "$work/sway/sway.log")

# The window pictures of the step: the screen of a rootless X server has none.
snap() {
    local window
    for window in $(windows_named '^Ondulor'); do
        import -window "$window" "$shots/$Step-$window.png" 2>/dev/null
    done
}

# The window that has the X server's input focus.
x_focus() {
    xdotool getwindowfocus -f 2>/dev/null
}

# wait_x_focus ID [SECONDS]: waits until the window has the X input focus, on two
# looks in a row.
wait_x_focus() {
    local tries=$((${2:-10} * 10)) seen=0
    while ((tries-- > 0)); do
        if [[ $(x_focus) == "$1" ]]; then
            ((++seen >= 2)) && return 0
        else
            seen=0
        fi
        sleep "$PollInterval"
    done
    return 1
}

# wait_own_picture ID FILE REFERENCE [SECONDS]: waits until the window's own
# picture differs from the reference.
wait_own_picture() {
    local tries=$((${4:-5} * 10))
    while ((tries-- > 0)); do
        import -window "$1" "$2" 2>/dev/null && ! same_picture "$2" "$3" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# own_picture_settled ID FILE: the window's own picture once two in a row agree.
own_picture_settled() {
    local tries=50
    import -window "$1" "$work/previous.png" 2>/dev/null || return 1
    while ((tries-- > 0)); do
        sleep "$PollInterval"
        import -window "$1" "$2" 2>/dev/null || return 1
        same_picture "$2" "$work/previous.png" && return 0
        cp "$2" "$work/previous.png"
    done
    return 1
}

# ---------------------------------------------------------------------------
step sway "sway with XWayland, as the user nobody"
mkdir -m 0700 "$work/sway"
cat >"$work/sway/config" <<EOF
xwayland force
output HEADLESS-1 resolution 1280x1024
exec sh -c 'xhost +si:localuser:root >"$work/sway/xhost.log" 2>&1 && echo "\$DISPLAY" >"$work/sway/display"'
EOF
chown -R nobody "$work/sway"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway/config" >"$work/sway/sway.log" 2>&1 &
SwayPid=$!
wait_file "$work/sway/display" 15 || {
    echo "sway with XWayland cannot start: skipped"
    tail -n 20 "$work/sway/sway.log" "$work/sway/xhost.log" 2>/dev/null
    exit 77
}
export DISPLAY=$(cat "$work/sway/display")

step start "at the start the main window has the keys, not the legend"
mkdir -p "$windir"
printf '[Ondulor]\r\nPerson0=Ada Lovelace\x1f662914\x1f\r\nSelectedPerson=0\r\n' >"$windir/Ondulor.ini"
"$bin/Ondulor" >>"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window"
Legend=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "no legend"
wait_x_focus "$MainWindow" || fail "the main window does not have the keys (they are with $(x_focus); the legend is $Legend)"
own_picture_settled "$MainWindow" "$work/chart.png" || fail "the chart does not settle"
press Right
wait_own_picture "$MainWindow" "$work/right.png" "$work/chart.png" || fail "Right does not move the chart"
snap

step help-from-people "help asked for in the People dialog gets the keys; Escape closes it and leaves People open"
press p
People=$(wait_window '^Ondulor: People$' 5) || fail "P did not open the People dialog"
wait_x_focus "$People" || fail "the People dialog does not have the keys"
press F1
Help=$(wait_window '^Ondulor Help$' 5) || fail "F1 in the People dialog showed no help"
wait_x_focus "$Help" || fail "the help does not get the keys (they are with $(x_focus))"
own_picture_settled "$Help" "$work/help.png" || fail "the help does not settle"
# Contents, by its key, shows another page: the keys reach the help.
press alt+c
wait_own_picture "$Help" "$work/help-contents.png" "$work/help.png" || fail "Alt+C does not show the help's contents"
snap
press Escape
wait_gone "$Help" 5 || fail "Escape did not close the help"
window_viewable "$People" || fail "Escape in the help closed the People dialog"
wait_x_focus "$People" || fail "the People dialog did not get the keys back"
press Escape
wait_gone "$People" 5 || fail "Escape did not close the People dialog"
wait_x_focus "$MainWindow" || fail "the main window did not get the keys back"
snap

echo "All steps passed under sway in ${SECONDS}s. Screenshots: $shots"
