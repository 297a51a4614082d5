#!/usr/bin/env bash
# Both programs started on an X server that has no other client, as one that
# xinit or xvfb-run starts: the server must never see the program leave it alone
# between the display check and the toolkit's connection. An X server whose only
# client leaves resets itself, and the toolkit's connection then waits for the
# reset (some 30 ms of every such start).
#
# The X server's own audit of its clients tells it: each connection with the
# process that made it, and each disconnection.
#
# onlyclient.sh ONDULOR INSTALL
set -u
status=0
failed() { echo "FAILED: $*"; status=1; }
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
server= program=
cleanup() {
    [[ -n $program ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The clients of pid in the audit log, in order: "+N" for a connection of
# client N, "-N" for its disconnection.
clients_of() {
    awk -v pid="$2" '
        /client [0-9]+ connected/ && $0 ~ "pid=" pid " " { match($0, /client [0-9]+/); n = substr($0, RSTART + 7, RLENGTH - 7); mine[n] = 1; print "+" n }
        /client [0-9]+ disconnected/ { match($0, /client [0-9]+/); n = substr($0, RSTART + 7, RLENGTH - 7); if (n in mine) { delete mine[n]; print "-" n } }
    ' "$1"
}

# Runs one program on a server of its own until the server has seen its second
# connection (or it ended), and checks that one of its connections stayed open
# from its first on.
check() {
    local name=$1 path=$2
    rm -rf "$work/run"
    mkdir -m 0700 -p "$work/run/windows" "$work/run/runtime"
    Xvfb -audit 4 -displayfd 3 -screen 0 1280x800x24 3>"$work/run/display" >"$work/run/audit.log" 2>&1 &
    server=$!
    for ((tries = 0; tries < 400; ++tries)); do
        [[ -s $work/run/display ]] && break
        sleep 0.05
    done
    [[ -s $work/run/display ]] || { failed "Xvfb did not start"; return; }
    DISPLAY=:$(cat "$work/run/display") ONDULOR_WINDIR=$work/run/windows XDG_RUNTIME_DIR=$work/run/runtime \
        HOME=$work/run QT_QPA_PLATFORM=xcb "$path" >"$work/run/program.log" 2>&1 &
    program=$!
    for ((tries = 0; tries < 600; ++tries)); do
        (($(clients_of "$work/run/audit.log" "$program" | grep -c '^+') >= 2)) && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.05
    done
    local seen
    seen=$(clients_of "$work/run/audit.log" "$program" | tr '\n' ' ')
    kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    program=
    kill "$server" && wait "$server" 2>/dev/null
    server=
    (($(grep -c '^+' <<<"${seen// /$'\n'}") >= 2)) ||
        { failed "$name made fewer than two connections to the X server: ${seen:-none}; $(cat "$work/run/program.log")"; return; }
    # A connection made while none of the program's others was open came after
    # the server was left alone.
    awk '{ for (i = 1; i <= NF; ++i) { if ($i ~ /^[+]/) { if (i > 1 && open == 0) exit 1; ++open } else --open } }' \
        <<<"$seen" || failed "$name left the X server with no client before its toolkit connected ($seen)"
    echo "$name: $seen"
}

check Ondulor "$1"
check install "$2"
exit $status
