#!/usr/bin/env bash
# Ondulor's windows under one of the window managers that desktops run (openbox,
# mutter, xfwm4, kwin_x11, marco, metacity, fluxbox, and by hand icewm), each on
# an Xvfb desktop and a session bus of the test's own, driven with xdotool:
# - the first-start help stands wholly on the screen, its frame included;
# - after Interpret the main window has the keys, and the interpretation window
#   is not covered by the legend;
# - the legend is left out of task bars and pagers and never demands attention;
#   after minimize and restore it is back over the chart, still under the
#   interpretation window;
# - a second copy restores the minimized first one once, without flicker;
# - Alt+F4 on the People dialog closes it as Cancel;
# - at scale factor 2 the main window's size hints are sane and it fits the screen.
#
# desktops.sh WINDOW_MANAGER BIN SCREENSHOTS: BIN is the build's folder of
# programs (the program with its message and help files beside it), SCREENSHOTS
# the folder that gets a picture of every step (NN-step.png, NN-step-failed.png
# for a step that fails). Exit 77 (skipped), saying why, when Xvfb, xdotool,
# dbus-run-session or the window manager is missing or cannot start.
set -u
manager=$1
bin=$2
shots=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"

need_tools_or_skip Xvfb xdotool dbus-run-session
window_manager_command "$manager" >/dev/null || { echo "no window manager called $manager"; exit 1; }
command -v "${manager%% *}" >/dev/null || { echo "no $manager: skipped"; exit 77; }
[[ $manager != kwin_x11 ]] || need_tools_or_skip kglobalaccel5
need_tools wmctrl xwininfo xprop import compare
[[ -x $bin/Ondulor && -f $bin/Ondulor.dat && -f $bin/Ondulor.hlp ]] || { echo "no program at $bin"; exit 1; }

# The longest a whole run may take, well inside the test's time.
RunLimit=100

# A session bus of our own, with a home and runtime folder of its own, for the
# window manager and the program.
if [[ -z ${OndulorOwnBus:-} ]]; then
    export OndulorOwnBus=1
    busHome=$(mktemp -d)
    chmod 0700 "$busHome"
    # The output goes through a file: services that the bus started for the window
    # manager may outlive the bus for a moment, and must not hold the test's output.
    # A run that hangs all the same (a window manager that stops answering) is
    # ended with everything it started, inside the test's own time, and what it
    # said is shown.
    HOME=$busHome XDG_RUNTIME_DIR=$busHome XDG_CACHE_HOME=$busHome/.cache \
        dbus-run-session -- timeout --kill-after=5 "$RunLimit" bash "${BASH_SOURCE[0]}" "$@" \
        >"$busHome/output.log" 2>&1 </dev/null
    status=$?
    cat "$busHome/output.log"
    ((status == 124 || status == 137)) && { echo "the run did not end within $RunLimit s"; status=1; }
    rm -rf "$busHome"
    exit "$status"
fi

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=
SpyPid=

cleanup() {
    end_process "$SpyPid"
    end_process "$OndulorPid"
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "the run was stopped after $RunLimit s"' TERM

fresh_home
FailureFiles=("$work/ondulor-output.log" "$work/desktop.log")
Ada='[Ondulor]\r\nPerson0=Ada Lovelace\x1f662914\x1f\r\nSelectedPerson=0\r\n'

start_ondulor() {
    "$bin/Ondulor" >>"$work/ondulor-output.log" 2>&1 &
    OndulorPid=$!
}

# Closing the main window from its frame ends the program.
end_ondulor() {
    wmctrl -i -c "$1"
    wait_exit "$OndulorPid" 10 || fail "the program goes on after its main window was closed"
    wait "$OndulorPid"
    OndulorPid=
}

# A window's state atoms, one a line.
net_wm_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p' | tr ',' '\n' | tr -d ' '
}

# The frame's left, right, top and bottom widths that the window manager
# publishes; nothing before it has framed the window.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','
}

# wait_frame_on_screen ID [SECONDS]: waits until the window, frame included,
# stands wholly on the 1280 × 1024 screen.
wait_frame_on_screen() {
    local tries=$((${2:-5} * 10)) w h x y left right top bottom
    while ((tries-- > 0)); do
        read -r w h x y <<<"$(window_rect "$1")"
        read -r left right top bottom <<<"$(frame_extents "$1")"
        if [[ -n $w && -n $left ]] &&
            ((x - left >= 0 && y - top >= 0 && x + w + right <= 1280 && y + h + bottom <= 1024)); then
            return 0
        fi
        sleep "$PollInterval"
    done
    echo "inside ${w}x${h}+${x}+${y}, frame ${left:-?} ${right:-?} ${top:-?} ${bottom:-?}"
    return 1
}

# The legend is part of the main window for the desktop: no task bar or pager
# entry, never demanding attention.
expect_legend_quiet() {
    local states
    states=$(net_wm_state "$1")
    grep -qx _NET_WM_STATE_SKIP_TASKBAR <<<"$states" || fail "the legend has a task bar entry (${states//$'\n'/ })"
    grep -qx _NET_WM_STATE_SKIP_PAGER <<<"$states" || fail "the legend is shown in pagers (${states//$'\n'/ })"
    ! grep -qx _NET_WM_STATE_DEMANDS_ATTENTION <<<"$states" || fail "the legend demands attention"
}

# wait_wm_state ID Iconic|Normal [SECONDS]: waits until the window manager has
# minimized or restored the window. Some (mutter) keep a minimized window mapped.
wait_wm_state() {
    local tries=$((${3:-10} * 10))
    while ((tries-- > 0)); do
        xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# How often the window manager has put the window into the normal state since
# the spy started: once for each restore.
restores_seen() {
    grep -c 'window state: Normal' "$work/spy.log"
}

# ---------------------------------------------------------------------------
step desktop "Xvfb with $manager"
if ! start_desktop "$work/desktop.log" "$manager"; then
    echo "$manager cannot start on Xvfb: skipped"
    tail -n 20 "$work/desktop.log"
    exit 77
fi

step first-start "the first-start help stands wholly on the screen, its frame included"
start_ondulor
MainWindow=$(wait_window '^Ondulor$' 15) || fail "no main window"
Help=$(wait_window '^Ondulor Help$' 10) || fail "no help on the first start"
wait_active "$Help" || fail "the first-start help does not have the keys"
where=$(wait_frame_on_screen "$Help") || fail "the first-start help stands off the screen: $where"
snap
end_ondulor "$MainWindow"

step interpret "after Interpret the main window has the keys and the legend covers no part of the interpretation"
printf "$Ada" >"$windir/Ondulor.ini"
start_ondulor
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window"
Legend=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "no legend"
wait_active "$MainWindow" 10 || fail "the main window does not have the keyboard at the start"
wait_legend_inside "$MainWindow" || fail "the legend is not over the chart"
expect_legend_quiet "$Legend"
press i
Interpretation=$(wait_window '^Ondulor: Ada Lovelace$' 5 "$MainWindow") || fail "I opened no interpretation window"
wait_in_front "$Interpretation" || fail "the interpretation window is covered"
# The window manager focuses a new window when it maps it, a moment after the
# program showed it: the keys must still be the main window's then, and after.
wait_focused '^Ondulor: Ada Lovelace$' 10 "$Interpretation" >/dev/null || fail "the main window did not get the keys back"
grab_settled "$MainWindow" "$work/chart.png" || fail "the chart does not settle"
press Right
wait_picture "$MainWindow" "$work/right.png" different "$work/chart.png" ||
    fail "after Interpret, Right does not move the chart (the keys are with $(xdotool getactivewindow))"
[[ $(xdotool getactivewindow) == "$MainWindow" ]] || fail "the main window lost the keys after Right"
expect_legend_quiet "$Legend"
snap

step minimize "after minimize and restore the legend is back over the chart, under the interpretation"
xdotool windowminimize "$MainWindow"
wait_wm_state "$MainWindow" Iconic || fail "the main window does not minimize"
wait_gone "$Legend" || fail "the legend stays on the screen while its window is minimized"
wmctrl -i -a "$MainWindow"
wait_wm_state "$MainWindow" Normal || fail "the main window does not come back"
wait_legend_inside "$MainWindow" 10 || fail "the legend did not come back with its window"
[[ -z $(net_wm_state "$Legend" | grep -x _NET_WM_STATE_HIDDEN) ]] || fail "the legend is still minimized"
expect_legend_quiet "$Legend"
wait_in_front "$Interpretation" || fail "after the restore the interpretation window is covered"
snap

step second-copy "a second copy restores the minimized first one once"
xdotool windowminimize "$MainWindow"
wait_wm_state "$MainWindow" Iconic || fail "the main window does not minimize"
# Every change of the main window's state from here to the end of the test.
xprop -spy -id "$MainWindow" WM_STATE >"$work/spy.log" 2>&1 &
SpyPid=$!
# The spy writes the state it found once it watches for changes; a second copy
# started before that hands over in a few milliseconds, unseen.
tries=50
until grep -q 'window state' "$work/spy.log" || ((tries-- == 0)); do sleep "$PollInterval"; done
grep -q 'window state' "$work/spy.log" || fail "the spy of the main window's state does not start"
"$bin/Ondulor" >"$work/second.log" 2>&1 &
second=$!
wait_exit "$second" 15 || { kill "$second"; fail "the second copy keeps running"; }
wait "$second" || fail "the second copy ended with status $?: $(cat "$work/second.log")"
wait_wm_state "$MainWindow" Normal || fail "the second copy did not restore the first"
wait_active "$MainWindow" 10 || fail "the restored first copy does not have the keys"
wait_legend_inside "$MainWindow" 10 || fail "the legend did not come back with its window"
snap

step people-close "Alt+F4 on the People dialog closes it as Cancel"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
type_text 'Zed'
press alt+a
press alt+F4
wait_gone "$People" 5 || fail "Alt+F4 did not close the People dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the keys back from the People dialog"
[[ -z $(ini_value Person1) ]] || fail "closing the People dialog kept the person added: $(ini_value Person1)"
expect_ini Person0 "Ada Lovelace"$'\x1f'662914$'\x1f'
wait_title "$MainWindow" '^Ondulor: Ada Lovelace$' 2 || fail "the caption is '$(xdotool getwindowname "$MainWindow")'"
snap
# The restore of the second copy's step was one, however long the rest took.
[[ $(restores_seen) == 1 ]] || fail "the second copy's restore flickered: $(restores_seen) restores: $(tr '\n' ' ' <"$work/spy.log")"
kill "$SpyPid" && wait "$SpyPid" 2>/dev/null
SpyPid=
end_ondulor "$MainWindow"

step scale-2 "at scale factor 2 the size hints are sane and the main window fits the screen"
QT_SCALE_FACTOR=2 start_ondulor
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window at scale 2"
hints=$(xprop -id "$MainWindow" WM_NORMAL_HINTS)
! grep -q 'base size: -' <<<"$hints" || fail "negative base size: $(tr '\n\t' '  ' <<<"$hints")"
where=$(wait_frame_on_screen "$MainWindow") || fail "at scale 2 the main window does not fit the screen: $where"
snap
end_ondulor "$MainWindow"

echo "All steps passed under $manager in ${SECONDS}s. Screenshots: $shots"
