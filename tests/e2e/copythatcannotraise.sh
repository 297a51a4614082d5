#!/usr/bin/env bash
# A later copy of Ondulor that cannot bring the running one to the front, on a
# desktop of the test's own (Xvfb and openbox): it never opens a second window
# on the names database and never hangs. With the first copy stopped (as Ctrl+Z
# stops it), with the folder's lock held by a process that does not listen, and
# with a listener of another user answering at the socket's names, every later
# copy shows a box that says so within a bounded time, ends with status 1 when
# the box is answered, and leaves the settings file as it was. Things left at the
# names a lock or a socket once had, and a settings path longer than a socket's
# name holds, still give one copy that brings the first to the front.
#
# copythatcannotraise.sh PROGRAM SCREENSHOTS. Exit 77 (skipped) when Xvfb or
# xdotool is missing.
set -u
program=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo import wmctrl flock setpriv python3

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
chmod 0755 "$work"
Started=()
cleanup() {
    local pid
    for pid in "${Started[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill -KILL "$pid" 2>/dev/null
    done
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $1"
    screenshot "$shots/$2-failed.png"
    exit 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER
Settings='[Ondulor]
Person0=Alice'$'\x1f''719528'$'\x1f''
SelectedPerson=0'

# new_folder NAME: a settings folder holding Alice, made private to the user.
new_folder() {
    export ONDULOR_WINDIR=$work/$1
    mkdir -p -m 0700 "$ONDULOR_WINDIR"
    printf '%s\n' "$Settings" >"$ONDULOR_WINDIR/Ondulor.ini"
}

start_desktop "$work/desktop.log" || { echo "no desktop: $(cat "$work/desktop.log")"; exit 1; }

# The viewable windows of a process.
windows_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null
}

# copies_cannot_raise STEP COUNT TEXT [FIRST]: starts COUNT copies at once; each must
# show one box and no other window within the bound, print TEXT, and end with
# status 1 once its box is closed, the settings file unchanged.
copies_cannot_raise() {
    local step=$1 count=$2 text=$3 pids=() i pid box tries
    local before
    before=$(cat "$ONDULOR_WINDIR/Ondulor.ini")
    for ((i = 0; i < count; ++i)); do
        "$program" >"$work/$step-$i.log" 2>&1 &
        pids+=($!)
        Started+=($!)
    done
    # Five seconds of waiting for an answer, and room for the box on a loaded machine.
    for ((i = 0; i < count; ++i)); do
        pid=${pids[i]}
        tries=200
        box=
        while ((tries-- > 0)); do
            box=$(windows_of "$pid" | head -n 1)
            [[ -n $box ]] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep "$PollInterval"
        done
        [[ -n $box ]] || fail "copy $i shows no box: $(cat "$work/$step-$i.log")" "$step"
        [[ $(xdotool getwindowname "$box") == Ondulor ]] || fail "copy $i shows \"$(xdotool getwindowname "$box")\"" "$step"
        [[ $(windows_of "$pid" | wc -l) == 1 ]] || fail "copy $i shows more than its box" "$step"
        grep -qF "$text" "$work/$step-$i.log" ||
            fail "copy $i does not say \"$text\": $(cat "$work/$step-$i.log")${4:+ (the first copy: $(ps -o stat= -p "$4"))}" "$step"
    done
    [[ -z $(windows_named '^Ondulor: ') ]] || fail "a later copy opened the names database" "$step"
    screenshot "$shots/$step.png"
    for ((i = 0; i < count; ++i)); do
        pid=${pids[i]}
        box=$(windows_of "$pid" | head -n 1)
        # Closed from its frame, as a box of OK alone answers OK.
        wmctrl -i -c "$box"
        wait_exit "$pid" 10 || fail "copy $i keeps running after its box" "$step"
        wait "$pid"
        (($? == 1)) || fail "copy $i did not end with status 1" "$step"
    done
    [[ $(cat "$ONDULOR_WINDIR/Ondulor.ini") == "$before" ]] || fail "the settings file changed" "$step"
}

# hold_locks: this script holds the settings folder's lock, as a running copy
# does, and the lock file's that copies once held in it; release_locks lets go.
hold_locks() {
    exec {FolderLock}<"$ONDULOR_WINDIR" {FileLock}>>"$ONDULOR_WINDIR/.Ondulor.lock"
    flock -n "$FolderLock" && flock -n "$FileLock" || fail "the locks cannot be taken" locks
}
release_locks() {
    exec {FolderLock}<&- {FileLock}>&-
}

# A stopped first copy: six later copies started at once.
new_folder stopped
QT_QPA_PLATFORM=offscreen "$program" >"$work/first.log" 2>&1 &
first=$!
Started+=($first)
tries=100
while ((tries-- > 0)) && [[ -z $(find "$XDG_RUNTIME_DIR" -type s) ]]; do sleep "$PollInterval"; done
# Its answer to a copy shows it is past its start, so it is stopped in its loop.
"$program" >"$work/raise.log" 2>&1 || fail "the running copy does not answer: $(cat "$work/raise.log")" 01-stopped
kill -STOP "$first"
copies_cannot_raise 01-stopped 6 "is already running but is not responding" "$first"
kill -KILL "$first"
wait "$first" 2>/dev/null

# The folder's lock held by a process that listens nowhere. The lock file of
# the same folder is held too, as a copy that kept its lock there would.
new_folder silent
hold_locks
copies_cannot_raise 02-no-answer 2 "is already running, but it does not answer"
release_locks

# A listener of another user at every name the socket has, with the lock held.
new_folder foreign
chmod 0777 "$ONDULOR_WINDIR"
identity=$(printf 'ondulor-%d-%x-%x' "$(id -u)" "$(stat -c %d "$ONDULOR_WINDIR")" "$(stat -c %i "$ONDULOR_WINDIR")")
hold_locks
setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/python3 - "$identity" "$ONDULOR_WINDIR/.Ondulor.socket" <<'EOF' &
import socket, sys, threading
def serve(address):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(address)
    server.listen(4)
    while True:
        client, _ = server.accept()
        try:
            client.recv(16)
            client.sendall(b"ok\n")
        except OSError:
            pass
        client.close()
for address in ("\0" + sys.argv[1], sys.argv[2]):
    threading.Thread(target=serve, args=(address,), daemon=True).start()
threading.Event().wait()
EOF
listener=$!
Started+=($listener)
tries=100
while ((tries-- > 0)) && [[ ! -S $ONDULOR_WINDIR/.Ondulor.socket ]]; do sleep "$PollInterval"; done
[[ -S $ONDULOR_WINDIR/.Ondulor.socket ]] || fail "the other user's listener does not listen" 03-another-user
copies_cannot_raise 03-another-user 1 "is already running, but it does not answer"
release_locks
kill "$listener"


# one_copy_raises STEP: with a first copy on the folder, a second one ends at
# once with status 0 and opens no window.
one_copy_raises() {
    "$program" >"$work/$1-first.log" 2>&1 &
    local first=$! second
    Started+=($first)
    wait_window '^Ondulor: Alice$' 20 >/dev/null || fail "the first copy shows no window" "$1"
    "$program" >"$work/$1-second.log" 2>&1 &
    second=$!
    Started+=($second)
    wait_exit "$second" 15 || fail "the second copy keeps running" "$1"
    wait "$second" || fail "the second copy ended with $?: $(cat "$work/$1-second.log")" "$1"
    [[ $(windows_named '^Ondulor: Alice$' | wc -l) == 1 ]] || fail "two windows on one names database" "$1"
    screenshot "$shots/$1.png"
    kill "$first"
    wait "$first" 2>/dev/null
}

new_folder planted
mkdir "$ONDULOR_WINDIR/.Ondulor.lock"
ln -s "$work/nowhere" "$ONDULOR_WINDIR/.Ondulor.socket"
one_copy_raises 04-planted-names

new_folder "$(printf 'a%.0s' {1..60})/$(printf 'b%.0s' {1..60})"
one_copy_raises 05-long-path

echo "no later copy opened a second window or hung"
