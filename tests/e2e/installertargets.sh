#!/usr/bin/env bash
# The installer's target directory and its fatal errors on a desktop of the
# test's own (Xvfb and openbox), as a user meets them: a product named "My
# Biorhythm" (written in quotes in its control file), whose default directory
# C:\MY BIORH holds a blank, is installed there after two refused tries (a name
# with a double quote, a directory without its drive letter), gets its menu
# item and is started at the end, and again from that item by gtk-launch;
# then an install log that cannot be made stops a second run with a box.
#
# installertargets.sh DIST SCREENSHOTS: DIST is the distribution folder, of
# which a copy with that product name is installed; SCREENSHOTS gets a picture
# of each step (NN-step.png, NN-step-failed.png for a failed one). Exit 77
# (skipped) when Xvfb or xdotool is missing.
set -u
dist=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"
source "$here/desktopentry.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo xprop import gtk-launch
[[ -x $dist/install && -f $dist/INSTALL.INF ]] || { echo "no distribution folder at $dist"; exit 1; }

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
InstallerPid=
OndulorPid=

fresh_home
# The disk: the distribution with another product name.
disk=$work/disk
cp -a "$dist" "$disk"
# Its product and program are written in quotes, as control files made on other
# systems have them: the quotes are no part of the names.
sed -i -e 's/^Product=.*/Product="My Biorhythm"\r/' -e 's/^Program=\(.*\)\r$/Program="\1"\r/' "$disk/INSTALL.INF"
target="$HOME/MY BIORH"
diskListing=$(ls -A "$disk")

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    [[ -n $InstallerPid ]] && kill "$InstallerPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

FailureFiles=("$HOME/Install.LOG" "$work/installer-output.log")

# A click into the target dialog's field (at 48, 39, 130 x 12 of its 226 x 138
# dialog units), all its text chosen, and text typed in its place.
retype_target() {
    local w h
    read -r w h _ _ <<<"$(window_rect "$1")"
    click "$1" $((113 * w / 226)) $((45 * h / 138))
    press ctrl+a
    type_text "$2"
}

# The installer's run up to its target dialog; sets Backdrop and Target.
start_installer() {
    (cd "$disk" && exec ./install) >>"$work/installer-output.log" 2>&1 &
    InstallerPid=$!
    Backdrop=$(wait_window '^Install$' 10) || fail "the installer's window did not appear"
    Welcome=$(wait_focused '^Install$' 15 "$Backdrop") || fail "no welcome dialog"
    press alt+c
}

# ---------------------------------------------------------------------------
step desktop "a desktop of our own: Xvfb with openbox"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }

step default-target "the target dialog offers C:\\MY BIORH, with its blank"
start_installer
Target=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome") || fail "no target dialog"
snap

step quote "a name with a double quote is refused before anything is made"
retype_target "$Target" 'c:\say"hi"'
press Return
Refusal=$(wait_focused '^Installation error$' 5) || fail "no message about the double quote"
snap
ls "$HOME" | grep -qi say && fail "a directory was made for the refused name"
press Return
wait_gone "$Refusal" 5 || fail "OK did not close the message"
wait_active "$Target" 5 || fail "the target dialog did not stay open"

step no-drive "a directory without its drive letter gets the disk letter message"
retype_target "$Target" 'ondulor'
press Return
Refusal=$(wait_focused '^Installation error$' 5) || fail "no message about the disk letter"
snap
press Return
wait_gone "$Refusal" 5 || fail "OK did not close the message"
wait_active "$Target" 5 || fail "the target dialog did not stay open"
[[ $(ls -A "$disk") == "$diskListing" ]] || fail "something was made in the distribution folder: $(ls -A "$disk")"

step create "the default C:\\MY BIORH typed again: Yes makes it"
retype_target "$Target" 'C:\MY BIORH'
press Return
Question=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$Target") || fail "no question about the new directory"
press alt+y

step group "files copied; Yes to the menu group"
# The copying box is an "Install" window too: the question comes after it.
wait_log_line SetUpPMGroup || fail "the installer did not reach its menu group step"
GroupQuestion=$(wait_focused '^Install$' 15 "$Backdrop" "$Welcome" "$Target" "$Question") ||
    fail "no question about the menu group"
cmp -s "$disk/Ondulor" "$target/Ondulor" || fail "the program was not copied into $target"
press alt+y

step completed "the group is made; the closing message offers to start the program"
Completed=$(wait_focused '^Install$' 10 "$Backdrop" "$Welcome" "$Target" "$Question" "$GroupQuestion") ||
    fail "no closing message"
launcher=$(ls "$XDG_DATA_HOME"/applications/ondulor-my_biorhythm*.desktop 2>/dev/null | head -n 1)
[[ -n $launcher ]] || fail "no launcher for My Biorhythm"
[[ $(desktop_value "$launcher" TryExec) == "$target/Ondulor" ]] || fail "the launcher does not name $target/Ondulor"
mapfile -t words < <(desktop_exec_words "$launcher")
[[ ${#words[@]} == 1 && ${words[0]} == "$target/Ondulor" ]] || fail "the launcher's command is '${words[*]}'"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$launcher" || fail "the launcher is not a valid desktop entry"
fi
snap

step run-now "Yes starts the program from the directory with the blank"
press alt+y
wait_exit "$InstallerPid" 10 || fail "the installer did not end"
wait "$InstallerPid" || fail "the installer ended with status $?"
InstallerPid=
MainWindow=$(wait_window '^Ondulor$' 15) || fail "the program did not start"
OndulorPid=$(pgrep -f -x "$target/Ondulor" | head -n 1)
snap
[[ -n $OndulorPid ]] && kill "$OndulorPid"
[[ -n $OndulorPid ]] && wait_exit "$OndulorPid" 10
OndulorPid=

step gtk-launch "the menu entry starts the program as GIO-based menus start it"
gtk-launch "$(basename "$launcher" .desktop)" >>"$work/installer-output.log" 2>&1 ||
    fail "gtk-launch did not start the menu entry"
MainWindow=$(wait_window '^Ondulor$' 15) || fail "the program did not start from the menu entry"
OndulorPid=$(pgrep -f -x "$target/Ondulor" | head -n 1)
snap
[[ -n $OndulorPid ]] && kill "$OndulorPid"
[[ -n $OndulorPid ]] && wait_exit "$OndulorPid" 10
OndulorPid=

step fatal "a log that cannot be made: the installer says so in a box and ends"
mkdir "$HOME/Install.LOG"
start_installer
Fatal=$(wait_focused '^Installation error$' 10) || fail "no box for the fatal error"
snap
press Return
wait_exit "$InstallerPid" 10 || fail "the installer did not end after the fatal error"
wait "$InstallerPid"
status=$?
InstallerPid=
((status == 3)) || fail "the installer ended with status $status, not the fatal error's"
grep -q 'Fatal input/output error' "$work/installer-output.log" || fail "no report on standard error"

echo "All steps passed in ${SECONDS}s. Screenshots: $shots"
