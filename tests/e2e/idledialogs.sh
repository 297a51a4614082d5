#!/usr/bin/env bash
# An open dialog that nobody touches costs nothing: with the People dialog, and
# then the Print dialog, open and left alone on a desktop of the test's own
# (Xvfb and openbox), the program's main thread soon stops waking up at all,
# and the caret that stood still blinks again once a key is pressed.
#
# idledialogs.sh BIN SCREENSHOTS: BIN is the folder of the built Ondulor and its
# drivers. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
bin=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo import

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=
cleanup() {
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
printf '[Ondulor]\nPerson0=Alice\x1f719528\x1f\n' >"$ONDULOR_WINDIR/Ondulor.ini"
printf '[windows]\ndevice=PDF,PDF,FILE:\nSystemDirectory=%s\n' "$bin" >"$ONDULOR_WINDIR/win.ini"

start_desktop "$work/desktop.log" || { echo "no desktop: $(cat "$work/desktop.log")"; exit 1; }
"$bin/Ondulor" >"$work/ondulor.log" 2>&1 &
OndulorPid=$!
main=$(wait_window '^Ondulor: Alice$' 15) || fail "no main window" 00-start
wait_active "$main" || fail "the main window does not get the focus" 00-start

# The times the main thread has gone to sleep and been woken up again.
wake_ups() {
    awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$OndulorPid/task/$OndulorPid/status"
}

# wake_ups_in_a_second: how often the main thread woke up in one second.
wake_ups_in_a_second() {
    local before
    before=$(wake_ups)
    sleep 1
    echo $(($(wake_ups) - before))
}

# wait_idle STEP: waits, at most 20 seconds, for two seconds in a row without a
# single wake-up of the program.
wait_idle() {
    local tries=20 quiet=0 woken
    while ((tries-- > 0)); do
        woken=$(wake_ups_in_a_second)
        if ((woken == 0)); then
            ((++quiet >= 2)) && return 0
        else
            quiet=0
        fi
    done
    fail "the program still wakes up $woken times a second" "$1"
}

# wait_busy STEP: waits, at most 5 seconds, for the caret to blink again: a
# second with wake-ups in it.
wait_busy() {
    local tries=5
    while ((tries-- > 0)); do
        (($(wake_ups_in_a_second) > 0)) && return 0
    done
    fail "the caret does not blink again after a key" "$1"
}

for dialog in People:p Print:r; do
    name=${dialog%%:*}
    key=${dialog##*:}
    press "$key"
    window=$(wait_focused "^Ondulor: $name\$" 10) || fail "$key does not open the $name dialog" "01-$name"
    wait_idle "01-$name"
    screenshot "$shots/01-$name-idle.png"
    press End
    wait_busy "02-$name"
    wait_idle "02-$name"
    press Escape
    wait_gone "$window" || fail "Escape does not close the $name dialog" "03-$name"
    wait_active "$main" || fail "the main window does not get the focus back" "03-$name"
done
echo "the People and Print dialogs left alone cost no wake-ups"
