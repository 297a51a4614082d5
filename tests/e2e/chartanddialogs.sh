#!/usr/bin/env bash
# The chart and the dialogs on a desktop of the test's own (Xvfb and openbox),
# where focus, clicks, the wheel and message boxes are real: the wheel moves the
# chart by days; the People dialog's name box takes the focus with its name
# selected, before and after Add; a wrong date keeps the list's highlight on its
# entry after a click on another name; the View dialog's period bar is reached
# with Tab and moved with the arrows; the wheel over the colour list opens no
# chooser while a click on the item shown does; an emptied go-to field is no date.
#
# chartanddialogs.sh BIN SCREENSHOTS: BIN is the build's folder of programs (the
# program with its message and help files beside it), SCREENSHOTS the folder
# that gets a picture after each step (NN-step.png, NN-step-failed.png for a
# step that fails). Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
bin=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"

need_tools_or_skip Xvfb xdotool
need_tools openbox xwininfo xprop import compare
[[ -x $bin/Ondulor && -f $bin/Ondulor.dat ]] || { echo "no program at $bin"; exit 1; }

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null && wait "$OndulorPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

FailureFiles=("$work/ondulor-output.log")

fresh_home
export ONDULOR_WINDIR=$work/windows
windir=$ONDULOR_WINDIR
mkdir -p "$ONDULOR_WINDIR"

# wait_settled_picture ID FILE same|different REFERENCE: grabs the window, once
# its picture holds still, until it is the same as, or differs from, the
# reference.
wait_settled_picture() {
    local tries=50
    while ((tries-- > 0)); do
        grab_settled "$1" "$2" 2 || continue
        if [[ $3 == same ]]; then same_picture "$2" "$4" && return 0
        else same_picture "$2" "$4" || return 0
        fi
        sleep "$PollInterval"
    done
    return 1
}

# A point given in dialog units of a dialog whose template is WU x HU units.
dialog_point() {
    local window=$1 x=$2 y=$3 wu=$4 hu=$5 w h
    read -r w h _ _ <<<"$(window_rect "$window")"
    echo $((x * w / wu)) $((y * h / hu))
}

# wheel ID X Y BUTTON COUNT: turns the wheel over a point of the window, button 4
# away from the user, 5 towards.
wheel() {
    local i
    xdotool mousemove --window "$1" "$2" "$3"
    for ((i = 0; i < $5; ++i)); do xdotool click "$4"; done
    xdotool mousemove 640 1
}

# ---------------------------------------------------------------------------
step desktop "a desktop of our own: Xvfb with openbox"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }
printf '[Ondulor]\r\nPerson0=Ann\x1f%s\x1f\r\nPerson1=Bob\x1f%s\x1f\r\nSelectedPerson=1\r\nDisplayLegend=0\r\n' \
    "$(day_number 1960-03-04)" "$(day_number 1971-11-30)" >"$ONDULOR_WINDIR/Ondulor.ini"
("$bin/Ondulor") >"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor: Bob$' 15) || fail "no main window for Bob"
wait_active "$MainWindow" 5 || fail "the main window does not have the focus"
snap

step wheel "the wheel over the chart moves the selected day, and back"
grab_settled "$MainWindow" "$work/today.png" || fail "the chart does not settle"
wheel "$MainWindow" 300 300 5 3
wait_settled_picture "$MainWindow" "$work/on.png" different "$work/today.png" || fail "the wheel did not move the chart"
snap
wheel "$MainWindow" 300 300 4 3
wait_settled_picture "$MainWindow" "$work/now.png" same "$work/today.png" || fail "the wheel back did not come back to today"

step people-first-focus "People opens with Bob's name selected: typing replaces it"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
type_text Zed
snap
press Return
wait_gone "$People" || fail "OK did not close the People dialog"
wait_title "$MainWindow" '^Ondulor: Zed$' 5 || fail "the caption is '$(xdotool getwindowname "$MainWindow")', not Zed"
expect_ini Person1 "Zed"$'\x1f'"$(day_number 1971-11-30)"$'\x1f'

step people-add "after Add the new name is selected: typing replaces it"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
press alt+a
type_text Dan
snap
press Return
wait_gone "$People" || fail "OK did not close the People dialog"
wait_title "$MainWindow" '^Ondulor: Dan$' 5 || fail "the caption is '$(xdotool getwindowname "$MainWindow")', not Dan"
expect_ini Person2 "Dan"$'\x1f'"$(day_number 1992-01-01)"$'\x1f'
expect_ini SelectedPerson 2

step people-wrong-date "a wrong date, then a click on Ann: the error, and the highlight stays on Dan"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
press Tab Tab Tab
type_text 2801
read -r x y <<<"$(dialog_point "$People" 30 17 161 132)"
click "$People" "$x" $((y + 33))
Error=$(wait_focused '^Error in Date of Birth$' 5 "$People") || fail "no date error after the click on another name"
press Return
wait_gone "$Error" || fail "the date error stays"
wait_active "$People" 5 || fail "the People dialog did not get the focus back"
snap
# The list's highlight colour is on an entry, and not on the name clicked.
grab_settled "$People" "$work/people.png" || fail "the People dialog does not settle"
picture_has_colour "$work/people.png" "40x5+$((x - 10))+$((y + 31))" '#308CC6' &&
    fail "the name clicked is highlighted, though the fields and OK stay with Dan"
picture_has_colour "$work/people.png" "40x70+$((x - 10))+$((y + 10))" '#308CC6' || fail "no entry of the list is highlighted"
press Escape
wait_gone "$People" || fail "Cancel did not close the People dialog"
wait_title "$MainWindow" '^Ondulor: Dan$' 5 || fail "Cancel changed the person shown"

step view-period-keys "View: Tab reaches the period bar and Right lengthens the period by a day"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
press Tab Tab Right
snap

step view-colour-wheel "the wheel over the colour list opens no colour chooser"
read -r x y <<<"$(dialog_point "$View" 162 82 218 164)"
wheel "$View" "$x" "$y" 5 1
if Chooser=$(wait_window '^Select Color$' 2); then
    fail "the wheel over the colour list opened the colour chooser"
fi
snap

step view-colour-pick "a click on the item shown opens the chooser for it"
click "$View" "$x" "$y"
sleep 0.5
click "$View" "$x" "$y"
Chooser=$(wait_focused '^Select Color$' 5 "$View") || fail "picking the item shown did not open the colour chooser"
snap
press Escape
wait_gone "$Chooser" || fail "Escape did not close the colour chooser"
wait_active "$View" 5 || fail "the View dialog did not get the focus back from the colour chooser"

step view-emptied-date "a go-to field typed in and emptied is no date: OK closes the dialog"
read -r x y <<<"$(dialog_point "$View" 129 44 218 164)"
click "$View" "$x" "$y"
type_text 7
press BackSpace
press Return
wait_gone "$View" 5 || fail "OK did not close the View dialog"
[[ -z $(windows_named '^Error in Date$') ]] || fail "an emptied go-to field gave the date error"
expect_ini DaysInView 32
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the View dialog"
snap
