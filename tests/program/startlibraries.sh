#!/usr/bin/env bash
# The libraries the dynamic loader loads when the programs start.
#
# Each program, as ldd lists what it and Ondulor's program module beside it
# (ONDULOR.DLL) link: the toolkit, and none of the print server's client
# library, which only the CUPS driver loads when printing asks for it, nor the
# toolkit's SVG module, which only the chart's SVG module (CHARTSVG.DLL) loads
# when a chart is copied.
#
# And a second copy of Ondulor, as the loader itself reports it while the copy
# asks a running one to come to the front: no library of the toolkit's windows,
# drawing, fonts or X11 client, which only the program module brings.
#
# startlibraries.sh ONDULOR INSTALL
set -u
ondulor=$1 install=$2
status=0
failed() { echo "FAILED: $*"; status=1; }

for program in "$ondulor" "$install"; do
    loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$program") || { echo "FAILED: the loader cannot start $program"; exit 1; }
    module=$(dirname "$program")/ONDULOR.DLL
    if [[ $program == "$ondulor" && -e $module ]]; then
        loaded+=$'\n'$(ldd "$module") || failed "the loader cannot load $module"
    fi
    grep -q 'libQt6Core' <<<"$loaded" || failed "$program loads no toolkit: $loaded"
    if grep -i -E 'libcups|libgnutls|libkrb5|libavahi' <<<"$loaded"; then
        failed "$program loads the print server's libraries at its start"
    fi
    if grep -E 'libQt6Svg' <<<"$loaded"; then
        failed "$program loads the toolkit's SVG module at its start"
    fi
    echo "$(basename "$program"): $(awk '$2 == "=>" { print $1 }' <<<"$loaded" | sort -u | wc -l) libraries at start"
done

work=$(mktemp -d)
first=
cleanup() {
    [[ -n $first ]] && kill "$first" 2>/dev/null && wait "$first"
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/windows" "$work/runtime"
export ONDULOR_WINDIR=$work/windows XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen HOME=$work
"$ondulor" >"$work/first.log" 2>&1 &
first=$!
# The running copy listens from its first moment: its socket file is the one
# file in the runtime folder.
for ((tries = 0; tries < 600; ++tries)); do
    compgen -G "$work/runtime/*.socket" >/dev/null && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.05
done
compgen -G "$work/runtime/*.socket" >/dev/null || { cat "$work/first.log"; echo "FAILED: the first copy never listened"; exit 1; }

LD_DEBUG=files LD_DEBUG_OUTPUT=$work/second timeout 30 "$ondulor" >"$work/second-output.log" 2>&1
second=$?
[[ $second == 0 ]] || failed "the second copy ended with status $second: $(cat "$work/second-output.log")"
libraries=$(sed -n 's/.*file=\([^ ]*\) .*/\1/p' "$work"/second.* | sort -u)
[[ -n $libraries ]] || failed "the loader reported nothing of the second copy"
gui=$(grep -E 'libQt6(Gui|Widgets|XcbQpa|OpenGL|DBus)|libX11|libxkbcommon|libfontconfig|libfreetype|libharfbuzz|libpng|libEGL|libGL|libOpenGL|ONDULOR\.DLL' <<<"$libraries")
[[ -z $gui ]] || failed "a second copy loads the libraries of windows and drawing:" $gui
echo "a second copy: $(wc -l <<<"$libraries") libraries"
exit $status
