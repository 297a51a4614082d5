#!/usr/bin/env bash
# gtklaunch.sh DESKTOP-ID: starts the menu entry DESKTOP-ID (found in
# $XDG_DATA_HOME/applications and $XDG_DATA_DIRS) with gtk-launch, as GIO-based
# menus start it, on an X server of its own when no DISPLAY is set, since
# gtk-launch wants one. Its status is gtk-launch's (2 for "no such application");
# 77 when gtk-launch or Xvfb is missing.
set -u
command -v gtk-launch >/dev/null || { echo "no gtk-launch"; exit 77; }
if [[ -n ${DISPLAY:-} ]]; then
    exec gtk-launch "$1"
fi
command -v Xvfb >/dev/null || { echo "no Xvfb"; exit 77; }
numberFile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$numberFile"' EXIT
for _ in $(seq 1 100); do
    [[ -s $numberFile ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
number=$(tr -dc '0-9' <"$numberFile")
[[ -n $number ]] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$number gtk-launch "$1"
