#!/usr/bin/env bash
# One change of the main window's state is one save of the settings file, on a
# desktop of the test's own (Xvfb and openbox), with the legend shown: a
# minimize and the restore after it (by a pager, by an activation, by a second
# copy) each replace Ondulor.ini once, and a restored window stops saving.
# The saves are counted as the renames of the file the program makes, traced
# with strace.
#
# windowstatesaves.sh PROGRAM SCREENSHOTS. Exit 77 (skipped) when Xvfb, xdotool
# or strace is missing.
set -u
program=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"

need_tools_or_skip Xvfb xdotool strace
need_tools openbox xwininfo import wmctrl

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=
TracerPid=
cleanup() {
    [[ -n $TracerPid ]] && kill "$TracerPid" 2>/dev/null
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $1"
    screenshot "$shots/$2-failed.png"
    exit 1
}

export ONDULOR_WINDIR=$work/windows XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER
mkdir -m 0700 "$ONDULOR_WINDIR" "$XDG_RUNTIME_DIR"
printf '[Ondulor]\nPerson0=Alice\x1f719528\x1f\nWindowState=0\n' >"$ONDULOR_WINDIR/Ondulor.ini"

start_desktop "$work/desktop.log" || { echo "no desktop: $(cat "$work/desktop.log")"; exit 1; }
"$program" >"$work/ondulor.log" 2>&1 &
OndulorPid=$!
main=$(wait_window '^Ondulor: Alice$' 15) || fail "no main window" 00-start
wait_active "$main" || fail "the main window does not get the focus" 00-start
wait_window '^Ondulor$' 10 >/dev/null || fail "no legend" 00-start

strace -f -qq -e trace=rename,renameat,renameat2 -o "$work/renames.log" -p "$OndulorPid" 2>"$work/strace.log" &
TracerPid=$!
tries=100
while ((tries-- > 0)) && [[ $(awk '/^TracerPid/ { print $2 }' "/proc/$OndulorPid/status") == 0 ]]; do
    sleep "$PollInterval"
done
((tries >= 0)) || fail "strace does not trace the program: $(cat "$work/strace.log")" 00-start

saves() {
    grep -c 'Ondulor.ini' "$work/renames.log"
}

# settled STEP STATE SAVES: waits until the file holds WindowState=STATE, then
# for two seconds and a half more, well beyond the moment a state has to hold
# before it is saved; by then the file must have been replaced SAVES times.
settled() {
    local tries=100
    while ((tries-- > 0)) && ! grep -qx "WindowState=$2" "$ONDULOR_WINDIR/Ondulor.ini"; do
        sleep "$PollInterval"
    done
    grep -qx "WindowState=$2" "$ONDULOR_WINDIR/Ondulor.ini" || fail "WindowState=$2 is not saved: $(cat "$ONDULOR_WINDIR/Ondulor.ini")" "$1"
    sleep 2.5
    local made
    made=$(saves)
    ((made == $3)) || fail "$1: $made saves of the settings file where $3 were due" "$1"
    screenshot "$shots/$1.png"
}

# restore WAY: brings the minimized main window back as a user does: the
# window manager's task list (a pager's activation), a tool's activation, or a
# second copy of the program, which asks the first to come forward.
restore() {
    case $1 in
        pager) xdotool windowactivate "$main" ;;
        activate) wmctrl -i -a "$main" ;;
        second-copy)
            "$program" >"$work/second.log" 2>&1 &
            local second=$!
            wait_exit "$second" 15 || { kill "$second"; fail "the second copy keeps running" "$2"; }
            wait "$second" || fail "the second copy failed: $(cat "$work/second.log")" "$2" ;;
    esac
}

made=0
round=0
for way in activate pager second-copy; do
    round=$((round + 1))
    xdotool windowminimize "$main"
    wait_gone "$main" || fail "the window does not minimize ($way)" "$round-minimized"
    made=$((made + 1))
    settled "$round-minimized-before-$way" 1 "$made"

    restore "$way" "$round-restored-by-$way"
    wait_active "$main" 10 || fail "the window is not restored by $way" "$round-restored-by-$way"
    wait_window '^Ondulor$' 10 >/dev/null || fail "no legend after the restore by $way" "$round-restored-by-$way"
    made=$((made + 1))
    settled "$round-restored-by-$way" 0 "$made"
done

echo "each change of the window's state saved the settings once"
