#!/usr/bin/env bash
# The windows of the installer and of Ondulor under a real window manager
# (openbox on Xvfb, driven with xdotool and wmctrl), on one desktop: which
# window owns which, which is modal, who has the keyboard, and what closing and
# minimizing do. A slow version library and a slow printer hold a copy and a
# print job while the test looks at the screen.
#
# windowmanager.sh DIST SLOWDEVICES SCREENSHOTS: DIST is the distribution folder,
# SLOWDEVICES the folder with the slow VER.DLL and SLOWPDF.DRV, SCREENSHOTS the
# folder that gets a picture of every step (NN-step.png, NN-step-failed.png for
# a step that fails). Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
dist=$(cd "$1" 2>/dev/null && pwd) || { echo "no distribution folder at $1"; exit 1; }
slow=$(cd "$2" 2>/dev/null && pwd) || { echo "no slow devices in $2"; exit 1; }
shots=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox wmctrl xwininfo xprop import convert compare
[[ -x $dist/install && -f $dist/VER.DLL ]] || { echo "no distribution folder at $dist"; exit 1; }
[[ -f $slow/VER.DLL && -f $slow/SLOWPDF.DRV ]] || { echo "no slow devices in $slow"; exit 1; }

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
InstallerPid=
OndulorPid=

fresh_home
target=$HOME/APPS/ONDULOR
prints=$work/prints
mkdir -p "$prints" "$windir"

# The distribution with the slow version library in place of the real one, which
# the slow one calls once the hold file is gone.
cp -r "$dist" "$work/dist"
cp "$slow/VER.DLL" "$work/dist/VER.DLL"
export ONDULOR_REAL_VER_DLL=$dist/VER.DLL
export ONDULOR_SLOW_VER_HOLD=$work/copy-held
# The slow printer beside the PDF printer it hands the pages to, in a system
# directory of its own; it holds the job at each page end while the file exists.
mkdir -p "$work/system"
cp "$slow/SLOWPDF.DRV" "$dist/PDF.DRV" "$work/system/"
export ONDULOR_SLOW_PRINT_HOLD=$work/print-held

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    [[ -n $InstallerPid ]] && kill "$InstallerPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

FailureFiles=("$windir/Ondulor.ini" "$HOME/Install.LOG" "$work/installer-output.log" "$work/ondulor-output.log")

# A window property as xprop prints it.
property() {
    xprop -id "$1" "$2" 2>/dev/null
}

# The X id of the window that a window is transient for, in decimal.
transient_for() {
    local id
    id=$(property "$1" WM_TRANSIENT_FOR | awk '/window id/ { print $NF }')
    [[ -n $id ]] && echo $((id))
}

# A dialog as the window manager sees it: transient for owner and modal, with
# neither a maximize action nor, once minimized, a hidden program.
expect_owned_modal() {
    local dialog=$1 owner=$2 name=$3
    [[ $(transient_for "$dialog") == "$owner" ]] || fail "$name is not transient for its owner"
    property "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "$name is not modal for the window manager"
    ! property "$dialog" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || fail "$name can be maximized"
}

# only_colour FILE GEOMETRY HEX: every pixel of the part WxH+X+Y has the colour.
only_colour() {
    local colours
    colours=$(convert "$1" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null)
    [[ $(wc -l <<<"$colours") == 1 ]] && grep -qi "$3" <<<"$colours"
}

# A left double click at a point of a window.
double_click() {
    xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 80 1 mousemove 640 1
}

# ---------------------------------------------------------------------------
step desktop "Xvfb with openbox"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }

step installer "the installer up to its copy, which the slow version library holds at the first file"
touch "$ONDULOR_SLOW_VER_HOLD"
(cd "$work/dist" && exec ./install) >"$work/installer-output.log" 2>&1 &
InstallerPid=$!
Backdrop=$(wait_window '^Install$' 10) || fail "no installer window"
Welcome=$(wait_focused '^Install$' 15 "$Backdrop") || fail "no welcome dialog"
expect_owned_modal "$Welcome" "$Backdrop" "the welcome dialog"
press alt+c
Target=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome") || fail "no target dialog"
press ctrl+a
type_text 'c:\apps\ondulor'
press Return
Question=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$Target") || fail "no question about the new directory"
expect_owned_modal "$Question" "$Target" "the message box"
press alt+y
wait_log_line CopyFiles || fail "the installer did not start copying"
Status=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$Target" "$Question") || fail "the status dialog is not active"
[[ $(transient_for "$Status") == "$Backdrop" ]] || fail "the status dialog is not transient for the backdrop"

step percentage "the percentage reads on the dark part of the bar: white on the inverse of the face"
grab_settled "$Status" "$work/status.png" || fail "the status dialog does not settle"
# The part still to do is the darkest area of the dialog; the text on it is white.
dark=$(convert "$work/status.png" -fill white +opaque '#101010' -fill black -opaque '#101010' -negate -trim \
    -format '%wx%h%O' info:- 2>/dev/null)
[[ $dark =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] || fail "no dark part in the status dialog's bar"
picture_has_colour "$work/status.png" "$dark" '#FFFFFF' || fail "the percentage does not show on the dark part of the bar ($dark)"
picture_has_colour "$work/status.png" "$dark" '#000000' && fail "black text on the dark part of the bar"
snap

step backdrop-close "closing the disabled backdrop during the copy is refused; the status dialog keeps the keyboard"
wmctrl -i -c "$Backdrop"
xdotool windowactivate "$Backdrop" 2>/dev/null
# Escape asks to quit; the copy answers between two files, after the current one.
press Escape
rm -f "$ONDULOR_SLOW_VER_HOLD"
QuitQuestion=$(wait_focused '^Install$' 10 "$Backdrop" "$Status") || fail "Escape on the status dialog did not ask to quit"
window_viewable "$Backdrop" || fail "the backdrop was closed during the copy"
expect_owned_modal "$QuitQuestion" "$Backdrop" "the quit question"
read -r qw qh qx qy <<<"$(window_rect "$QuitQuestion")"
snap

step quit-no "No to the quit question: the status dialog is active and the box's place painted before the next file"
touch "$ONDULOR_SLOW_VER_HOLD"
press alt+n
wait_gone "$QuitQuestion" 5 || fail "No did not close the quit question"
wait_active "$Status" 5 || fail "the status dialog did not get the keyboard back after No"
# While the next file is held, the place of the box shows the backdrop again,
# but for the status dialog in front of it, which is painted over in blue here.
read -r sw sh sx sy <<<"$(window_rect "$Status")"
tries=50
while ((tries-- > 0)); do
    screenshot "$work/after-no.png"
    convert "$work/after-no.png" -fill '#000080' -draw "rectangle $((sx - 8)),$((sy - 8)) $((sx + sw + 8)),$((sy + sh + 8))" \
        "$work/after-no-masked.png"
    only_colour "$work/after-no-masked.png" "$((qw + 8))x$((qh + 30))+$((qx - 4))+$((qy - 26))" '#000080' && break
    sleep "$PollInterval"
done
((tries >= 0)) || fail "the closed quit question is still painted while the next file is copied"
cp "$work/after-no.png" "$shots/$Step.png"
press Escape
rm -f "$ONDULOR_SLOW_VER_HOLD"
Again=$(wait_focused '^Install$' 10 "$Backdrop" "$Status" "$QuitQuestion") || fail "Escape after No did not reach the status dialog"
press alt+n

step group "the copy ends; the backdrop is still there and the group step comes"
wait_log_line SetUpPMGroup || fail "the installer skipped its group step"
GroupQuestion=$(wait_focused '^Install$' 10 "$Backdrop" "$Status" "$QuitQuestion" "$Again") || fail "no question about the group"
window_viewable "$Backdrop" || fail "the backdrop is gone"
snap
press alt+y
Completed=$(wait_focused '^Install$' 10 "$Backdrop" "$Status" "$QuitQuestion" "$Again" "$GroupQuestion") ||
    fail "no closing message"
press alt+n
wait_exit "$InstallerPid" 10 || fail "the installer did not end"
wait "$InstallerPid" || fail "the installer ended with status $?"
InstallerPid=
[[ -x $target/Ondulor ]] || fail "the program was not installed"

start_ondulor() {
    (cd "$target" && exec ./Ondulor) >>"$work/ondulor-output.log" 2>&1 &
    OndulorPid=$!
}

step first-start-close "first start with its help; Alt+F4 on the main window ends the program and its help"
printf '[windows]\r\ndevice=Slow Printer,SLOWPDF,%s\r\nSystemDirectory=%s\r\n' "$prints" "$work/system" >"$windir/win.ini"
start_ondulor
MainWindow=$(wait_window '^Ondulor$' 15) || fail "no main window"
Help=$(wait_window '^Ondulor Help$' 10) || fail "no help on the first start"
snap
xdotool windowactivate "$MainWindow"
wait_active "$MainWindow" 5 || fail "the main window cannot be activated"
press alt+F4
wait_exit "$OndulorPid" 10 || fail "the program goes on after its main window closed"
wait "$OndulorPid"
OndulorPid=
[[ -z $(windows_named '^Ondulor') ]] || fail "a window of the program is left on the screen"

step legend "a click on the legend leaves the keyboard with the chart; a drag moves it; a double click closes it"
printf '[Ondulor]\r\nPerson0=Ada Lovelace\x1f662914\x1f\r\nSelectedPerson=0\r\n' >"$windir/Ondulor.ini"
start_ondulor
MainWindow=$(wait_window '^Ondulor: Ada Lovelace$' 15) || fail "no main window"
Legend=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "no legend"
wait_active "$MainWindow" 5 || fail "the main window does not have the keyboard"
property "$Legend" WM_HINTS | grep -q 'input or input focus: False' || fail "the legend asks for the keyboard"
grab_settled "$MainWindow" "$work/chart.png" || fail "the chart does not settle"
read -r lw lh lx ly <<<"$(window_rect "$Legend")"
click "$Legend" $((lw / 2)) $((lh / 2))
press Right
wait_picture "$MainWindow" "$work/right.png" different "$work/chart.png" || fail "after a click on the legend the keys do not move the chart"
[[ $(xdotool getactivewindow) == "$MainWindow" ]] || fail "a click made the legend the active window"
press Left
# The drag starts away from the click, so that the two presses make no double click.
dragX=$((lx + lw / 4))
dragY=$((ly + lh / 2))
xdotool mousemove "$dragX" "$dragY" mousedown 1
for offset in 5 20 40 60 80; do
    xdotool mousemove $((dragX - offset)) $((dragY - offset))
done
xdotool mouseup 1 mousemove 640 1
tries=50
while ((tries-- > 0)); do
    window_viewable "$Legend" || fail "the drag closed the legend"
    read -r _ _ nx ny <<<"$(window_rect "$Legend")"
    [[ $nx != "$lx" || $ny != "$ly" ]] && break
    sleep "$PollInterval"
done
((tries >= 0)) || fail "a drag did not move the legend"
snap
read -r lw lh _ _ <<<"$(window_rect "$Legend")"
double_click "$Legend" $((lw / 2)) $((lh / 2))
wait_gone "$Legend" 5 || fail "a double click did not close the legend"
tries=50
while ((tries-- > 0)) && [[ $(ini_value DisplayLegend) != 0 ]]; do sleep "$PollInterval"; done
[[ $(ini_value DisplayLegend) == 0 ]] || fail "closing the legend did not save DisplayLegend=0"
window_viewable "$MainWindow" || fail "the double click closed the main window"

step control-menu "Alt+Minus opens the window menu; its button is inside the smallest window; the scroll bar has no menu"
wait_active "$MainWindow" 5 || fail "the main window lost the keyboard"
press alt+minus
Menu=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "Alt+Minus opened no window menu"
snap
press Escape
wait_gone "$Menu" 5 || fail "Escape did not close the window menu"
read -r mw mh _ _ <<<"$(window_rect "$MainWindow")"
xdotool windowsize "$MainWindow" 100 100
wait_size "$MainWindow" 260 104 || fail "the window is not at its smallest size"
click "$MainWindow" 244 58
Menu=$(wait_window '^Ondulor$' 5 "$MainWindow") || fail "no window menu button inside the smallest window"
snap
press Escape
wait_gone "$Menu" 5 || fail "Escape did not close the window menu"
xdotool windowsize "$MainWindow" "$mw" "$mh"
wait_size "$MainWindow" "$mw" "$mh" || fail "the window did not get its size back"
grab_settled "$MainWindow" "$work/chart.png" || fail "the chart does not settle"
xdotool mousemove --window "$MainWindow" $((mw / 2)) $((mh - 6)) click 3 mousemove 640 1
# An open menu would take the key; the chart moves, so none opened.
press Right
wait_picture "$MainWindow" "$work/right.png" different "$work/chart.png" || fail "the scroll bar's right button opened a menu"
[[ -z $(windows_named '^Ondulor$') ]] || fail "a menu is open over the scroll bar"
press Left

step people "People is transient and modal; minimizing it hides nothing; F1 brings help in front, usable"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
expect_owned_modal "$People" "$MainWindow" "the People dialog"
xdotool windowminimize "$People"
sleep 0.5
wait_viewable "$People" 5 || fail "minimizing the People dialog hid it"
wait_viewable "$MainWindow" 5 || fail "minimizing the People dialog hid the main window"
[[ $(ini_value WindowState) != 1 ]] || fail "minimizing the People dialog saved WindowState=1"
wait_active "$People" 5 || fail "the People dialog did not get the keyboard back"
press F1
Help=$(wait_window '^Ondulor Help$' 5) || fail "F1 in the People dialog showed no help"
wait_active "$Help" 5 || fail "the help asked for in the People dialog is not active"
wait_in_front "$Help" || fail "the help asked for in the People dialog is covered"
grab_settled "$Help" "$work/people-help.png"
read -r hw hh _ _ <<<"$(window_rect "$Help")"
xdotool mousemove --window "$Help" $((hw / 2)) $((hh - 40)) click 1 mousemove 640 1
press Next
wait_picture "$Help" "$work/people-help2.png" different "$work/people-help.png" || fail "the help cannot be scrolled while the People dialog is open"
snap
xdotool windowactivate "$People"
wait_active "$People" 5 || fail "the People dialog cannot be activated beside the help"
press Escape
wait_gone "$People" 5 || fail "Escape did not close the People dialog"
window_viewable "$Help" || fail "closing the People dialog closed the help"
xdotool windowactivate "$Help"
wait_active "$Help" 5 || fail "the help cannot be activated after the People dialog closed"
press Escape
wait_gone "$Help" 5 || fail "Escape did not close the help"

step help-links "every link of the contents leads to its own topic, by Tab and Enter and by a click"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back"
press F1
Help=$(wait_window '^Ondulor Help$' 5) || fail "F1 showed no help"
wait_active "$Help" 5 || fail "the help is not active"
grab_settled "$Help" "$work/contents.png" || fail "the help does not settle"
cp "$work/contents.png" "$shots/$Step-contents.png"
read -r hw hh _ _ <<<"$(window_rect "$Help")"
for link in 1 2 3 4 5 6 7; do
    press alt+c
    wait_picture "$Help" "$work/now.png" same "$work/contents.png" || fail "Contents did not come back before link $link"
    # The text starts at the top of the contents, then Tab walks the links.
    xdotool mousemove --window "$Help" 30 60 click 1 mousemove 640 1
    for ((tab = 0; tab < link; ++tab)); do press Tab; done
    press Return
    wait_picture "$Help" "$work/topic-$link.png" different "$work/contents.png" || fail "link $link of the contents leads nowhere"
    grab_settled "$Help" "$work/topic-$link.png"
    for ((earlier = 1; earlier < link; ++earlier)); do
        same_picture "$work/topic-$link.png" "$work/topic-$earlier.png" && fail "links $earlier and $link lead to the same page"
    done
done
cp "$work/topic-1.png" "$shots/$Step.png"
# A click: the first link is the first line of link colour in the contents.
press alt+c
wait_picture "$Help" "$work/now.png" same "$work/contents.png" || fail "Contents did not come back"
linkColour=$(convert "$work/contents.png" -format %c histogram:info:- | sort -rn | awk '{print $3}' |
    grep -iE '^#[0-9A-F]{6}$' | while read -r colour; do
        r=$((16#${colour:1:2})) g=$((16#${colour:3:2})) b=$((16#${colour:5:2}))
        ((b > 150 && r < 100 && g < 120)) && { echo "$colour"; break; }
    done)
[[ -n $linkColour ]] || fail "no link colour in the contents"
firstLink=$(convert "$work/contents.png" -fill white +opaque "$linkColour" -fill black -opaque "$linkColour" \
    -negate -trim -format '%X %Y' info:- | tr -d '+')
read -r linkX linkY <<<"$firstLink"
click "$Help" $((linkX + 10)) $((linkY + 4))
wait_picture "$Help" "$work/clicked.png" different "$work/contents.png" || fail "a click on a link leads nowhere"
snap
press Escape
wait_gone "$Help" 5 || fail "Escape did not close the help"

step print "the Print dialog's help comes in front; while printing, the main window neither closes nor keeps the keyboard"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back"
press r
Print=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
expect_owned_modal "$Print" "$MainWindow" "the Print dialog"
press F1
Help=$(wait_window '^Ondulor Help$' 5) || fail "F1 in the Print dialog showed no help"
wait_active "$Help" 5 || fail "the help asked for in the Print dialog is not active"
wait_in_front "$Help" || fail "the help asked for in the Print dialog is covered"
press Escape
wait_active "$Print" 5 || fail "the Print dialog did not get the keyboard back"
touch "$ONDULOR_SLOW_PRINT_HOLD"
press alt+p
Abort=$(wait_focused '^Ondulor: Print$' 5 "$Print") || fail "no abort dialog while printing"
[[ $(transient_for "$Abort") == "$MainWindow" ]] || fail "the abort dialog is not transient for the main window"
property "$Abort" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the abort dialog does not hold the main window"
read -r w h _ _ <<<"$(window_rect "$MainWindow")"
click "$MainWindow" $((w / 2)) $((h / 2))
wait_active "$Abort" 5 || fail "a click on the disabled main window took the keyboard from the abort dialog"
wmctrl -i -c "$MainWindow"
wait_active "$Abort" 5 || fail "the abort dialog lost the keyboard"
window_viewable "$MainWindow" || fail "the disabled main window was closed while printing"
snap
rm -f "$ONDULOR_SLOW_PRINT_HOLD"
wait_gone "$Abort" 10 || fail "the print job did not end"
wait_file "$prints/Ondulor Ada Lovelace.pdf" 10 || fail "the print job was thrown away"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back after printing"

step print-cancel "a second job: Escape reaches the abort dialog after a click on the main window"
touch "$ONDULOR_SLOW_PRINT_HOLD"
press r
Print=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
press alt+p
Abort=$(wait_focused '^Ondulor: Print$' 5 "$Print") || fail "no abort dialog while printing"
click "$MainWindow" $((w / 2)) $((h / 2))
wait_active "$Abort" 5 || fail "a click on the disabled main window took the keyboard from the abort dialog"
press Escape
rm -f "$ONDULOR_SLOW_PRINT_HOLD"
wait_gone "$Abort" 10 || fail "the print job did not end"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back after the cancel"
[[ ! -e "$prints/Ondulor Ada Lovelace (2).pdf" ]] || fail "the cancelled job was printed"

step end "Alt+F4 on the main window with the help open ends the program"
press F1
Help=$(wait_window '^Ondulor Help$' 5) || fail "F1 showed no help"
xdotool windowactivate "$MainWindow"
wait_active "$MainWindow" 5 || fail "the main window cannot be activated"
press alt+F4
wait_exit "$OndulorPid" 10 || fail "the program goes on after its main window closed"
wait "$OndulorPid" || fail "the program ended with status $?"
OndulorPid=
snap

echo "All steps passed in ${SECONDS}s. Screenshots: $shots"
