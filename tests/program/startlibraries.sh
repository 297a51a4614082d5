#!/usr/bin/env bash
# The libraries the dynamic loader loads when a program starts, as ldd lists
# them: the toolkit's, and none of the print server's client library, which only
# the CUPS driver loads when printing asks for it, nor the toolkit's SVG module,
# which only the chart's SVG module (CHARTSVG.DLL) loads when a chart is copied.
#
# startlibraries.sh PROGRAM...
set -u
status=0
for program in "$@"; do
    loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$program") || { echo "FAILED: the loader cannot start $program"; exit 1; }
    grep -q 'libQt6Core' <<<"$loaded" || { echo "FAILED: $program loads no toolkit: $loaded"; status=1; }
    if grep -i -E 'libcups|libgnutls|libkrb5|libavahi' <<<"$loaded"; then
        echo "FAILED: $program loads the print server's libraries at its start"
        status=1
    fi
    if grep -E 'libQt6Svg' <<<"$loaded"; then
        echo "FAILED: $program loads the toolkit's SVG module at its start"
        status=1
    fi
    echo "$(basename "$program"): $(grep -c '=>' <<<"$loaded") libraries at start"
done
exit $status
