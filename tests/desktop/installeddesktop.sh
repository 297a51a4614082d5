#!/usr/bin/env bash
# `cmake --install` of the build into a fresh prefix, checked as a desktop and a
# person see it: the program folder holds the program and its files and nothing
# else, bin/ondulor is a relative link to the program, the themed icons are PNG
# files of their sizes, the desktop entry and the AppStream metadata pass their
# validators and name one another, and the program started as bin/ondulor, under
# an X server of the test's own, finds its help file, its message file and its
# printer drivers in its own folder.
#
#     installeddesktop.sh CMAKE BUILD_DIR DESKTOP_ID
set -u
cmake=$1 build=$2 id=$3

work=$(mktemp -d)
xvfb_pid= program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

# The program folder: exactly what the program opens beside itself.
folder=$prefix/lib/ondulor
expected="CHARTSVG.DLL CUPS.DRV ONDULOR.DLL Ondulor Ondulor.dat Ondulor.hlp PDF.DRV"
found=$(cd "$folder" 2>/dev/null && ls | sort | tr '\n' ' ' | sed 's/ $//')
[[ $found == "$expected" ]] || fail "lib/ondulor holds '$found', not '$expected'"
[[ -x $folder/Ondulor ]] || fail "lib/ondulor/Ondulor is not executable"
for module in CHARTSVG.DLL ONDULOR.DLL; do
    [[ $(stat -c %a "$folder/$module") == 644 ]] || fail "lib/ondulor/$module is not mode 644, a loaded library's"
done

# The link in bin/ is relative, so the prefix can move, and leads to the program.
link=$prefix/bin/ondulor
if [[ ! -L $link ]]; then
    fail "bin/ondulor is not a symbolic link"
else
    [[ $(readlink "$link") == ../lib/ondulor/Ondulor ]] || fail "bin/ondulor points to '$(readlink "$link")'"
    [[ $(realpath "$link") == $(realpath "$folder/Ondulor") ]] || fail "bin/ondulor does not resolve to the program"
fi

# A PNG file's width and height, from its IHDR chunk; empty for any other file.
png_size() {
    local header
    header=$(od -An -tx1 -N24 "$1" 2>/dev/null | tr -d ' \n')
    [[ ${header:0:16} == 89504e470d0a1a0a && ${header:24:8} == 49484452 ]] || return
    echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $icon ]] || { fail "no icon $icon"; continue; }
    actual=$(png_size "$icon")
    [[ $actual == "${size}x${size}" ]] || fail "icon of ${size}x${size} is '${actual:-not a PNG}'"
done

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [[ -f $entry ]]; then
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
    grep -qx "Exec=ondulor" "$entry" || fail "the desktop entry does not start ondulor"
else
    fail "no desktop entry $entry"
fi
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net --no-color "$metainfo" || fail "appstreamcli validate $metainfo"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the metadata does not launch $id.desktop"
else
    fail "no metadata $metainfo"
fi

# The installed program under an X server of its own. Windows are found by their
# captions; a wait for one is bounded and ends early on the error box that would
# stand in its place.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
unset QT_QPA_PLATFORM

windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
# wait_for CAPTION COUNT ERROR: true once COUNT windows have CAPTION, false at
# once when a window has the caption ERROR, and after ten seconds.
wait_for() {
    for _ in $(seq 1 100); do
        [[ -n $(windows_named "$3") ]] && return 1
        (($(windows_named "$1" | wc -l) >= $2)) && return 0
        sleep 0.1
    done
    return 1
}
start_program() {
    ONDULOR_WINDIR=$1 "$link" >>"$work/program.log" 2>&1 &
    program_pid=$!
}
stop_program() {
    kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=
}
press() { xdotool windowfocus --sync "$1" key "$2"; }

# An empty names database opens the help file at its first start.
mkdir -p "$work/first"
start_program "$work/first"
wait_for "Ondulor Help" 1 "Help" || fail "the installed program does not show its help file"
stop_program

# With a person: the interpretation reads the message file, and the Print dialog
# measures the built-in PDF printer through its driver in the program's folder.
windir=$work/person
mkdir -p "$windir" "$work/prints"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\nDisplayLegend=0\n' >"$windir/Ondulor.ini"
printf '[windows]\ndevice=PDF Printer,PDF,%s\n' "$work/prints" >"$windir/win.ini"
start_program "$windir"
caption="Ondulor: Ada Lovelace"
if wait_for "$caption" 1 "Help"; then
    main=$(windows_named "$caption" | head -n 1)
    press "$main" i
    # The interpretation window has the main window's caption.
    wait_for "$caption" 2 "File Open Error" || fail "the installed program does not read its message file"
    press "$main" r
    wait_for "Ondulor: Print" 1 "Ondulor: Print Error" || fail "the installed program does not load its printer driver"
else
    fail "the installed program's main window did not come up"
fi
stop_program

if ((failures > 0)); then
    echo "--- program output"; cat "$work/program.log"
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed layout, desktop entry, metadata, icons and the program from bin/ondulor: all right"
