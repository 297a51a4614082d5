#!/usr/bin/env bash
# The PDF printer on the port FILE: asks where each document goes, on a desktop
# of the test's own (Xvfb and openbox), driven with xdotool: Print opens the
# save dialog with the job's name; a file chosen there gets the PDF and its
# folder is remembered for the next job; a file that cannot be written is told
# and its folder is not remembered, so the next save dialog offers the folder of
# the file written before; Cancel there cancels the job and leaves nothing
# behind, without a message.
#
# printtofile.sh BIN SCREENSHOTS: BIN is the folder of the built program and its
# drivers, SCREENSHOTS the folder that gets a picture of each step (NN-step.png,
# NN-step-failed.png for a step that fails). Exit 77 (skipped) when Xvfb or
# xdotool is missing.
set -u
bin=$(cd "$1" && pwd)
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo xprop import pdfinfo xclip

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=

fresh_home
export XDG_DOCUMENTS_DIR=$HOME/Documents
mkdir -p "$XDG_DOCUMENTS_DIR"
export ONDULOR_WINDIR=$work/windir
windir=$ONDULOR_WINDIR
mkdir -p "$ONDULOR_WINDIR"
chosen=$work/chosen
mkdir -p "$chosen"

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

FailureFiles=("$ONDULOR_WINDIR/win.ini" "$work/ondulor-output.log")

# Everything in the folder, hidden files too.
listing() {
    ls -A "$1"
}

# print_to_save_dialog: the Print dialog with the chart alone, then Print; gives
# the id of the save dialog that follows.
print_to_save_dialog() {
    press r
    local dialog save
    dialog=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
    press alt+b
    press alt+p
    wait_gone "$dialog" || fail "Print did not close the Print dialog"
    save=$(wait_focused '^Print to File$' 10) || fail "no save dialog after Print"
    wait_in_front "$save" || fail "the save dialog is covered"
    echo "$save"
}

start_desktop "$work/desktop.log" || fail "cannot start Xvfb and openbox"

step start "Ondulor with one person, the PDF printer on FILE: as the default printer"
printf '[windows]\ndevice=PDF,PDF,FILE:\nSystemDirectory=%s\n' "$bin" >"$ONDULOR_WINDIR/win.ini"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\n' >"$ONDULOR_WINDIR/Ondulor.ini"
"$bin/Ondulor" >>"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window for Ada Lovelace"
wait_active "$MainWindow" 10 || fail "the main window does not have the focus"
snap

step save-dialog "Print asks where the PDF goes: the job's name in the documents folder"
Save=$(print_to_save_dialog)
snap

step save "a file chosen in the save dialog gets the PDF, and its folder is remembered"
# The name typed replaces the one offered, which stands selected.
press ctrl+a
type_text "$chosen/Chart of Ada.pdf"
press Return
wait_gone "$Save" || fail "the save dialog did not close"
wait_file "$chosen/Chart of Ada.pdf" 15 || fail "no PDF at the chosen path: $(listing "$chosen")"
wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after printing"
[[ $(pdfinfo "$chosen/Chart of Ada.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }') == 1 ]] ||
    fail "the chart did not print on one page"
[[ $(listing "$chosen") == "Chart of Ada.pdf" ]] || fail "more than the document in the folder: $(listing "$chosen")"
[[ -z $(listing "$HOME/Documents") ]] || fail "the documents folder got a file: $(listing "$HOME/Documents")"
grep -qxF "LastFolder=$chosen" "$ONDULOR_WINDIR/win.ini" || fail "the folder chosen is not remembered in win.ini"
snap

step unwritable "a file that cannot be written is told, and its folder is not remembered"
Save=$(print_to_save_dialog)
# Pasted rather than typed: the field's completer could take keys. Not /proc,
# whose files the dialog would read to show their types, and hang on one.
printf '%s' /sys/Chart.pdf | xclip -selection clipboard
press ctrl+a ctrl+v
press Return
wait_gone "$Save" || fail "the save dialog did not close"
Box=$(wait_focused '^Ondulor: Print Error$' 15) || fail "no message about the file that cannot be written"
snap
press Return
wait_gone "$Box" || fail "OK did not close the message"
wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after the message"
[[ ! -e /sys/Chart.pdf ]] || fail "something was written in /sys"
grep -qxF "LastFolder=$chosen" "$ONDULOR_WINDIR/win.ini" ||
    fail "a folder where nothing was written is remembered: $(grep LastFolder "$ONDULOR_WINDIR/win.ini")"

step save-dialog-again "the next job's save dialog offers the folder chosen last"
Save=$(print_to_save_dialog)
snap

step cancel "Cancel in the save dialog cancels the job: nothing left behind, no message"
press Escape
wait_gone "$Save" || fail "Escape did not close the save dialog"
wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after the cancel"
[[ -z $(windows_named '^Ondulor: Print') ]] || fail "a print window or message is left on the screen"
[[ $(listing "$chosen") == "Chart of Ada.pdf" ]] || fail "the cancelled job left something: $(listing "$chosen")"
[[ -z $(listing "$HOME/Documents") ]] || fail "the cancelled job left something in the documents folder"
kill -0 "$OndulorPid" 2>/dev/null || fail "the program ended"
snap

step offered "Return in the next save dialog prints into the folder a file was last written to"
Save=$(print_to_save_dialog)
press Return
wait_gone "$Save" || fail "the save dialog did not close"
wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after printing"
for _ in $(seq 1 150); do
    (($(ls "$chosen"/*.pdf 2>/dev/null | wc -l) == 2)) && break
    sleep 0.1
done
(($(ls "$chosen"/*.pdf 2>/dev/null | wc -l) == 2)) || fail "the offered file is not in $chosen: $(listing "$chosen")"
[[ -z $(listing "$HOME/Documents") ]] || fail "the documents folder got a file: $(listing "$HOME/Documents")"
snap
echo "The save dialog chose the file, and its Cancel cancelled the job"
