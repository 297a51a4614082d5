#!/usr/bin/env bash
# Ondulor as a new user meets it, on a desktop of the test's own (Xvfb and
# openbox): install it from the distribution folder through the installer's
# dialogs, start it from the launcher the installer made, add two people, move
# through the chart with keys and mouse, open the interpretation, change the
# view and a colour, print to the PDF printer (and through a cups-pdf queue when
# running as root with cupsd there), close it and start it again to find
# everything as it was left.
#
# installanduse.sh DIST SCREENSHOTS: DIST is the distribution folder, SCREENSHOTS
# the folder that gets a picture of the screen after each step (NN-step.png, and
# NN-step-failed.png for a step that fails). Exit 77 (skipped) when Xvfb or
# xdotool is missing; every other tool is required.
set -u
dist=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/desktopentry.sh"
source "$here/usersession.sh"
source "$here/../support/cupspdfqueue.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo xprop import compare pdfinfo pdftotext
[[ -x $dist/install && -f $dist/INSTALL.INF ]] || {
    echo "no distribution folder at $dist: build the target ondulor_dist (part of the normal build)"
    exit 1
}

mkdir -p "$shots"
rm -rf "$shots"/*.png "$shots/compared"
work=$(mktemp -d)
InstallerPid=
OndulorPid=

fresh_home
target=$HOME/APPS/ONDULOR
launcher=$XDG_DATA_HOME/applications/ondulor-ondulor.desktop
prints=$work/prints
mkdir -p "$prints"
# What the programs wrote to their output, a sanitizer's report among it.
FailureFiles=("$windir/Ondulor.ini" "$windir/win.ini" "$HOME/Install.LOG"
    "$work/installer-output.log" "$work/ondulor-output.log")

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    [[ -n $InstallerPid ]] && kill "$InstallerPid" 2>/dev/null
    stop_cups_pdf_queue
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# The pictures the steps compared, for a look at what differed.
failure_details() {
    mkdir -p "$shots/compared"
    cp "$work"/*.png "$shots/compared/" 2>/dev/null
    echo "The compared pictures are in $shots/compared"
}

pages_of() {
    pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'
}

# A point given in dialog units of a dialog whose template is WU x HU units.
dialog_click() {
    local window=$1 x=$2 y=$3 wu=$4 hu=$5 w h
    read -r w h _ _ <<<"$(window_rect "$window")"
    click "$window" $((x * w / wu)) $((y * h / hu))
}

# Starts the program as the desktop would from the launcher: the words of its
# Exec line, in the folder its Path names.
start_from_launcher() {
    local folder words=()
    folder=$(desktop_value "$launcher" Path)
    mapfile -t words < <(desktop_exec_words "$launcher")
    ((${#words[@]} > 0)) || fail "the launcher has no command"
    (cd "$folder" && exec "${words[@]}") >>"$work/ondulor-output.log" 2>&1 &
    OndulorPid=$!
}

# The program's own system menu, from its button at the right of the tool bar
# (Alt+Space belongs to the window manager), and one of its items by its letter;
# with a second argument "snap" the step's picture shows the open menu.
system_menu() {
    local w
    read -r w _ _ _ <<<"$(window_rect "$MainWindow")"
    click "$MainWindow" $((w - 16)) 21
    # The menu is a pop-up of the program, under the application's name.
    local menu
    menu=$(wait_window '^Ondulor$' 5 "$MainWindow" "$Legend") || fail "the system menu did not open"
    [[ ${2:-} == snap ]] && snap
    press "$1"
    wait_gone "$menu" 5 || fail "the system menu stays open"
}

# ---------------------------------------------------------------------------
step desktop "a desktop of our own: Xvfb with openbox"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }
echo "display $DISPLAY"
snap

step welcome "the installer's title bitmaps and its welcome dialog"
(cd "$dist" && exec ./install) >"$work/installer-output.log" 2>&1 &
InstallerPid=$!
Backdrop=$(wait_window '^Install$' 10) || fail "the installer's window did not appear"
wait_size "$Backdrop" 1280 1024 || fail "the installer's backdrop does not cover the screen"
# The title sequence takes six seconds before the welcome comes.
Welcome=$(wait_focused '^Install$' 15 "$Backdrop") || fail "no welcome dialog"
snap
# Both titles are drawn in yellow on the dark blue, at the top left.
picture_has_colour "$shots/$Step.png" 200x52+20+20 '#FFFF00' || fail "no title in yellow at the top left"
picture_has_colour "$shots/$Step.png" 320x20+25+72 '#FFFF00' || fail "no subtitle in yellow under the title"

step tell-me-more "Tell me more! shows the product's description, OK goes back"
press alt+t
TellMore=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome") || fail "Tell me more! showed nothing"
snap
press Return
wait_gone "$TellMore" || fail "OK did not close the description"
wait_active "$Welcome" 5 || fail "the welcome dialog did not get the focus back"

step target "Continue; the target directory, typed in lower case"
press alt+c
Target=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$TellMore") || fail "no target dialog"
# The offered directory is selected, so the typing replaces it.
type_text 'c:\apps\ondulor'
snap
press Return

step create-directory "the directory does not exist: Yes makes it"
Question=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$TellMore" "$Target") || fail "no question about the new directory"
[[ ! -e $HOME/APPS ]] || fail "the directory was made before the user said Yes"
snap
press alt+y

step program-manager-group "files copied; the question about the menu group"
wait_log_line SetUpPMGroup || fail "the installer did not reach its menu group step"
GroupQuestion=$(wait_focused '^Install$' 10 "$Backdrop" "$Welcome" "$TellMore" "$Target" "$Question") ||
    fail "no question about the menu group"
for file in Ondulor Ondulor.dat Ondulor.hlp PDF.DRV CUPS.DRV CHARTSVG.DLL ONDULOR.DLL; do
    cmp -s "$dist/$file" "$target/$file" || fail "$target/$file is not a copy of the distribution's"
done
[[ -x $target/Ondulor ]] || fail "the installed program cannot be run"
log=$(tr -d '\r' <"$HOME/Install.LOG")
for line in '  Chose C:\APPS\ONDULOR\  CreateDir: 0' '  VerInstallFile(Ondulor): 0' '  VerInstallFile(PDF.DRV): 0' \
    '  VerInstallFile(CUPS.DRV): 0'; do
    grep -qxF "$line" <<<"$log" || fail "the install log lacks the line '$line'"
done
snap
press alt+y

step completed "the group is made; the closing message; No leaves the program unstarted"
Completed=$(wait_focused '^Install$' 10 "$Backdrop" "$Welcome" "$TellMore" "$Target" "$Question" "$GroupQuestion") ||
    fail "no closing message"
[[ -f $launcher ]] || fail "no launcher $launcher"
[[ -f $XDG_DATA_HOME/desktop-directories/ondulor-ondulor.directory ]] || fail "no menu folder label"
grep -q '<Filename>ondulor-ondulor.desktop</Filename>' "$XDG_CONFIG_HOME/menus/applications-merged/user-ondulor-ondulor.menu" ||
    fail "the menu group does not list the launcher"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$launcher" || fail "the launcher is not a valid desktop entry"
fi
snap
press alt+n
wait_exit "$InstallerPid" 10 || fail "the installer did not end"
wait "$InstallerPid" || fail "the installer ended with status $?"
InstallerPid=
[[ ! -e $HOME/Install.LOG ]] || fail "the install log is left behind after a successful installation"
[[ -z $(windows_named '^Install$') ]] || fail "an installer window is left on the screen"

step first-start "started from the launcher: the help viewer shows Getting started"
# The default printer: the built-in PDF printer, which asks where each PDF goes.
mkdir -p "$windir"
printf '[windows]\r\ndevice=PDF,PDF,FILE:\r\n' >"$windir/win.ini"
[[ $(desktop_value "$launcher" TryExec) == "$target/Ondulor" ]] || fail "the launcher's TryExec is not the installed program"
start_from_launcher
MainWindow=$(wait_window '^Ondulor$' 15) || fail "no main window titled Ondulor"
Help=$(wait_window '^Ondulor Help$' 10) || fail "no help viewer on the first start"
wait_active "$Help" 5 || fail "the help viewer does not have the focus"
wait_in_front "$Help" || fail "the help viewer is covered"
[[ ! -e $windir/Ondulor.ini ]] || fail "starting the program wrote Ondulor.ini"
snap
press Escape
wait_gone "$Help" || fail "Escape did not close the help viewer"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the help viewer"

step people "P opens People: two people added, the first chosen"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
add_ada_and_alan "$People" "$MainWindow"
expect_ini SelectedPerson 0
Legend=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "no legend window"

step keys "Page Down goes a year on and Page Up back, Home goes to today, End does nothing"
grab_settled "$MainWindow" "$work/today.png" || fail "the chart does not settle"
press Next
wait_picture "$MainWindow" "$work/next.png" different "$work/today.png" || fail "Page Down did not move the chart"
snap
press Prior
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Page Up did not come back a year"
press Next Home
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Home did not go back to today"
press End
grab_settled "$MainWindow" "$work/now.png"
same_picture "$work/now.png" "$work/today.png" || fail "End changed the chart"
press Right
wait_picture "$MainWindow" "$work/right.png" different "$work/today.png" || fail "Right did not move the selection"
grab_settled "$MainWindow" "$work/right.png"
press Left
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Left did not come back"
press Up
wait_picture "$MainWindow" "$work/up.png" different "$work/today.png" || fail "Up did not go a view back"
grab_settled "$MainWindow" "$work/up.png"
press Home
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Home did not go back to today"

step mouse "a click on a day selects it; the scroll bar's arrow and its trough move like Right and Up"
read -r w h _ _ <<<"$(window_rect "$MainWindow")"
click "$MainWindow" $((w * 3 / 4)) $((h / 2))
wait_picture "$MainWindow" "$work/clicked.png" different "$work/today.png" || fail "a click on a day selected nothing"
grab_settled "$MainWindow" "$work/clicked.png"
snap
press Home
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Home did not go back to today"
# The scroll bar's right arrow at the bottom right corner: one day on.
click "$MainWindow" $((w - 6)) $((h - 6))
wait_picture "$MainWindow" "$work/now.png" same "$work/right.png" || fail "the scroll bar's arrow did not move one day on"
press Home
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Home did not go back to today"
# The thumb stands at the right end for a person born so long ago; the trough
# left of it goes a view back.
click "$MainWindow" $((w / 2)) $((h - 6))
wait_picture "$MainWindow" "$work/now.png" same "$work/up.png" || fail "the scroll bar's trough did not go a view back"
press Home
wait_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "Home did not go back to today"
wait_active "$MainWindow" 2 || fail "the main window lost the focus to its scroll bar"

step interpretation "I opens the interpretation beside the chart, which keeps the focus"
press i
Interpretation=$(wait_window '^Ondulor: Ada Lovelace$' 5 "$MainWindow") || fail "I opened no interpretation window"
wait_active "$MainWindow" 5 || fail "the interpretation window kept the focus"
wait_in_front "$Interpretation" || fail "the interpretation window opened behind the main window"
grab_settled "$Interpretation" "$work/interpretation.png" || fail "the interpretation does not settle"
snap
press Right
wait_picture "$Interpretation" "$work/interpretation2.png" different "$work/interpretation.png" ||
    fail "the interpretation did not follow the selected day"
press Home
xdotool windowactivate --sync "$Interpretation" 2>/dev/null
wait_active "$Interpretation" 5 || fail "the interpretation window cannot be activated"
press alt+F4
wait_gone "$Interpretation" || fail "Alt+F4 did not close the interpretation window"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the interpretation"

step view "V opens View: 36 days, thick lines, no Intuitional curve"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
for _ in 1 2 3 4 5; do dialog_click "$View" 99 63 218 164; done
press alt+k alt+i
snap

step colour "the Background entry of the colour list opens the colour chooser"
dialog_click "$View" 162 82 218 164
press Down Down Down Down Return
Chooser=$(wait_focused '^Select Color$' 5 "$View") || fail "choosing Background did not open the colour chooser"
press alt+h ctrl+a
type_text '#ffe0c0'
snap
press Return
wait_gone "$Chooser" || fail "OK did not close the colour chooser"
wait_active "$View" 5 || fail "the View dialog did not get the focus back from the colour chooser"

step go-to "the View dialog goes to 1 January 2000; OK saves the view"
dialog_click "$View" 129 44 218 164
type_text 1; press Tab; type_text 1; press Tab; type_text 2000
press alt+o
wait_gone "$View" || fail "OK did not close the View dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the View dialog"
expect_ini DaysInView 36
expect_ini ShowIntuitional 0
expect_ini DisplayLineType 114
expect_ini ThickD 1
expect_ini Colour5D $((0xc0e0ff))
expect_ini DisplayLegend 1
grab_settled "$MainWindow" "$work/jan2000.png" || fail "the chart does not settle"
picture_has_colour "$work/jan2000.png" 100x100+0+100 '#FFE0C0' || fail "the chart's background is not the colour chosen"
snap

print_job() {
    # print_job LETTER [FILE]: the Print dialog, the choice of what to print by its
    # letter, full page, then Print. With FILE, the PDF printer's save dialog that
    # follows gets that file (an empty FILE takes the name it offers).
    press r
    local dialog
    dialog=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
    press "alt+$1" alt+f
    snap
    press alt+p
    wait_gone "$dialog" || fail "Print did not close the Print dialog"
    if (($# > 1)); then
        local save
        save=$(wait_focused '^Print to File$' 10) || fail "no save dialog for the PDF printer"
        [[ -n $2 ]] && { press ctrl+a; type_text "$2"; }
        press Return
        wait_gone "$save" || fail "the save dialog did not close"
    fi
    wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after printing"
}

step print-chart "the chart alone on the PDF printer: one page"
print_job b "$prints/Ondulor Ada Lovelace.pdf"
pdf="$prints/Ondulor Ada Lovelace.pdf"
wait_file "$pdf" 15 || fail "no PDF in $prints: $(ls "$prints")"
[[ $(pages_of "$pdf") == 1 ]] || fail "the chart printed on $(pages_of "$pdf") pages"
pdftotext -f 1 -l 1 "$pdf" - | grep -q 'Ondulor biorhythms for Ada Lovelace' || fail "the printed chart has no title"

step print-both "chart and interpretation on the PDF printer"
# The save dialog offers the folder used last and a name not yet taken.
print_job a ""
pdf="$prints/Ondulor Ada Lovelace (2).pdf"
wait_file "$pdf" 15 || fail "no second PDF in $prints: $(ls "$prints")"
pdfPages=$(pages_of "$pdf")
((pdfPages >= 2)) || fail "chart and interpretation printed on $pdfPages pages"
# The interpretation starts with the chart's first day, nine days (a quarter of
# 36) before the day gone to.
firstHeading=$(pdftotext -f 2 -l 2 "$pdf" - | sed -n 2p)
[[ $firstHeading == "Thu 23 "*"December 1999" ]] || fail "the interpretation starts with '$firstHeading', not 23 December 1999"
expect_ini PrintOption 104
expect_ini PrintSize 106
echo "PDF printer: $(basename "$pdf"), $pdfPages pages"

step print-queue "chart and interpretation through a CUPS queue (root with cups-pdf only)"
if why=$(cups_pdf_unavailable) || { scheduler_running && why="a scheduler is already running"; }; then
    echo "CUPS queue not tried ($why): printed to the PDF printer only"
    snap
else
    start_cups_pdf_queue OndulorE2E "$work/cupsd.log" || fail "cannot set up the cups-pdf queue"
    # Without a printer in win.ini the program prints on the desktop's default queue.
    printf '[windows]\r\n' >"$windir/win.ini"
    queueOutput=$(cups_pdf_output_folder)
    touch "$work/queued"
    print_job a
    queued=$(wait_for_printed_pdf OndulorE2E "$queueOutput" "$work/queued") ||
        fail "cups-pdf wrote no PDF into $queueOutput: $(lpstat -o OndulorE2E 2>&1; cat "$work/cupsd.log")"
    # The queue prints to the paper's edge, the PDF printer within a border: the
    # page count may differ.
    (($(pages_of "$queued") >= 2)) ||
        fail "the queue printed $(pages_of "$queued") pages, the PDF printer $pdfPages"
    echo "CUPS queue: $(basename "$queued"), $(pages_of "$queued") pages"
    rm -f "$queued"
    stop_cups_pdf_queue
fi

step maximize "the program's system menu maximizes the window"
system_menu x
wait_maximized "$MainWindow" || fail "the window is not maximized"
wait_active "$MainWindow" 5 || fail "the main window lost the focus to its system menu"
press Home
# The legend is placed again in the chart's corner after the window manager has
# maximized the window, a moment later on a busy machine: the picture waits for it.
wait_legend_inside "$MainWindow" 5 || fail "the legend did not come back into the maximized window"
grab_settled "$MainWindow" "$work/left.png" || fail "the chart does not settle"
read -r maxWidth maxHeight _ _ <<<"$(window_rect "$MainWindow")"
expect_ini WindowState 2
snap

step close "the View dialog as it stands, then Close from the system menu"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
grab_settled "$View" "$work/view-left.png" || fail "the View dialog does not settle"
press alt+c
wait_gone "$View" || fail "Cancel did not close the View dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the View dialog"
cp "$windir/Ondulor.ini" "$work/left.ini"
system_menu c snap
wait_exit "$OndulorPid" 10 || fail "Close did not end the program"
wait "$OndulorPid" || fail "the program ended with status $?"
OndulorPid=
expect_ini DisplayLegend 1
cmp -s "$windir/Ondulor.ini" "$work/left.ini" || fail "closing changed Ondulor.ini: $(diff "$work/left.ini" "$windir/Ondulor.ini")"

step restart "started again: the same person, view, colours, legend and window state"
start_from_launcher
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window titled Ondulor: Ada Lovelace"
wait_active "$MainWindow" 5 || fail "the main window does not have the focus"
Legend=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "the legend did not come back"
wait_maximized "$MainWindow" || fail "the window did not start maximized"
wait_picture "$MainWindow" "$work/again.png" same "$work/left.png" ||
    fail "the chart differs from the one left ($(pixels_differing "$work/again.png" "$work/left.png") pixels)"
read -r w h _ _ <<<"$(window_rect "$MainWindow")"
[[ "$w $h" == "$maxWidth $maxHeight" ]] || fail "the window is $w x $h, it was left $maxWidth x $maxHeight"
[[ -z $(windows_named '^Ondulor Help$') ]] || fail "the help viewer opened although there are people"
snap

step view-again "the View dialog shows what was left"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
wait_picture "$View" "$work/view-again.png" same "$work/view-left.png" ||
    fail "the View dialog differs from the one left ($(pixels_differing "$work/view-again.png" "$work/view-left.png") pixels)"
snap
press alt+c
wait_gone "$View" || fail "Cancel did not close the View dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the View dialog"

step alt-f4 "Alt+F4 through the window manager ends the program; the settings stay"
press alt+F4
wait_exit "$OndulorPid" 10 || fail "Alt+F4 did not end the program"
wait "$OndulorPid" || fail "the program ended with status $?"
OndulorPid=
cmp -s "$windir/Ondulor.ini" "$work/left.ini" || fail "Ondulor.ini changed: $(diff "$work/left.ini" "$windir/Ondulor.ini")"
snap

echo "All steps passed in ${SECONDS}s. Screenshots: $shots"
