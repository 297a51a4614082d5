#!/usr/bin/env bash
# The icon Ondulor hands the window manager, on a desktop of the test's own
# (Xvfb and openbox): the main window's _NET_WM_ICON holds the program's icon at
# 16, 24, 32 and 48 pixels and at no other size, and each picture is, pixel for
# pixel, the installed icon file of its size. A window needs no more; larger
# pictures come from the icon theme's files.
#
# windowicon.sh PROGRAM ICONS: PROGRAM is the built Ondulor, ICONS the hicolor
# folder of the themed icons the build draws. Exit 77 (skipped) when Xvfb or
# xdotool is missing.
set -u
program=$1
icons=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
for tool in openbox xprop convert python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
ProgramPid=
fail() {
    echo "FAILED: $1"
    echo "--- the program's output:"
    cat "$work/program.log"
    exit 1
}
cleanup() {
    [[ -n $ProgramPid ]] && kill "$ProgramPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# The icon files of the window sizes, read before anything starts: a missing one
# fails here rather than leaving its picture unchecked.
for size in 16 24 32 48; do
    file=$icons/${size}x${size}/apps/org.ondulor.Ondulor.png
    [[ -f $file ]] || { echo "FAILED: no icon file $file (the build draws it)"; exit 1; }
    convert "$file" -depth 8 rgba:"$work/$size.rgba" || { echo "FAILED: cannot read $file"; exit 1; }
done

# A home, runtime folder and settings folder of the test's own.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$work/runtime
export ONDULOR_WINDIR=$work/windows
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$ONDULOR_WINDIR"
printf '[Ondulor]\nPerson0=Alice\x1f719528\x1f\n' >"$ONDULOR_WINDIR/Ondulor.ini"

start_desktop "$work/desktop.log" || { echo "no desktop: $(cat "$work/desktop.log")"; exit 1; }

"$program" >"$work/program.log" 2>&1 &
ProgramPid=$!
main=$(wait_window '^Ondulor: Alice$' 15) || fail "Ondulor shows no window"

# The icon as the window manager reads it: width, height and the ARGB pixels of
# each picture in turn, as plain numbers.
icon=$work/icon.txt
for _ in $(seq 1 100); do
    xprop -len 16777216 -id "$main" -f _NET_WM_ICON 32c _NET_WM_ICON >"$icon" 2>/dev/null && grep -q '=' "$icon" && break
    sleep "$PollInterval"
done
grep -q '=' "$icon" || fail "the window has no icon: $(head -c 200 "$icon")"

python3 - "$icon" "$work" <<'EOF' || fail "the window's icon is not the one the window manager should get"
import os, sys
text = open(sys.argv[1]).read().split('=', 1)[1]
numbers = [int(n) for n in text.replace('\n', ' ').split(',')]
pictures = {}
at = 0
while at + 2 <= len(numbers):
    width, height = numbers[at], numbers[at + 1]
    pictures[(width, height)] = numbers[at + 2:at + 2 + width * height]
    at += 2 + width * height
sizes = sorted(pictures)
print("the window manager is handed", ", ".join(f"{w}x{h}" for w, h in sizes))
wanted = [(s, s) for s in (16, 24, 32, 48)]
failed = False
if sizes != wanted:
    print("FAILED: the sizes should be", ", ".join(f"{w}x{h}" for w, h in wanted))
    failed = True
for (width, height), pixels in sorted(pictures.items()):
    path = os.path.join(sys.argv[2], f"{width}.rgba")
    if (width, height) not in wanted:
        continue
    raw = open(path, 'rb').read()
    themed = [(raw[i + 3] << 24) | (raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)]
    differing = sum(1 for a, b in zip(pixels, themed) if a != b) + abs(len(pixels) - len(themed))
    if differing:
        print(f"FAILED: the {width}x{height} picture differs from the themed icon in {differing} pixels")
        failed = True
sys.exit(1 if failed else 0)
EOF
