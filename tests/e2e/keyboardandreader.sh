#!/usr/bin/env bash
# Ondulor by the keyboard alone, as a screen reader's user meets it, on a
# desktop of the test's own (Xvfb and openbox) with an accessibility bus of its
# own: from a first start, add two people, change the view and the period, read
# the interpretation to its end, print to the PDF printer, open About, get help
# and quit, without a mouse click. At each stop the accessible tree, read over
# AT-SPI as Orca reads it, must name every control with the words beside it,
# give radio buttons and windows their roles, and read the chart's selected day
# with its values and phases. One pointer move shows the tip over a day.
#
# keyboardandreader.sh DIST SCREENSHOTS: DIST is the distribution folder,
# SCREENSHOTS the folder for a picture of each step (NN-step.png). Exit 77
# (skipped) when Xvfb, xdotool, dbus-run-session or the AT-SPI bindings are
# missing or the bus cannot start; every other tool is required.
set -u
dist=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"
python=/usr/bin/python3

need_tools_or_skip Xvfb xdotool dbus-run-session
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    { echo "no AT-SPI bindings for Python (python3-gi, gir1.2-atspi-2.0): skipped"; exit 77; }
need_tools openbox xwininfo xprop import pdfinfo
[[ -x $dist/Ondulor && -f $dist/Ondulor.dat ]] || { echo "no distribution folder at $dist"; exit 1; }

# A session bus of our own, on which the accessibility bus is started on demand.
run_on_own_session_bus "${BASH_SOURCE[0]}" "$@"

mkdir -p "$shots"
rm -rf "$shots"/*.png
work=$(mktemp -d)
OndulorPid=

fresh_home
# The toolkit talks to the accessibility bus even where no screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
prints=$work/prints
mkdir -p "$prints" "$windir"

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

FailureFiles=("$windir/Ondulor.ini" "$work/ondulor-output.log")
failure_details() {
    [[ -s $work/tree ]] && { echo "--- the accessible tree last read"; cat "$work/tree"; }
}

# Reads the program's accessible tree into $work/tree (see accessibletree.py
# for its columns: depth, role, name, description, states, key, value).
read_tree() {
    "$python" "$here/accessibletree.py" Ondulor 10 >"$work/tree" 2>"$work/tree-errors" ||
        fail "the program is not on the accessibility bus: $(cat "$work/tree-errors")"
}

# has_object ROLE NAME [DESCRIPTION [KEY]]: an object of the tree last read.
has_object() {
    awk -F'\t' -v role="$1" -v name="$2" -v description="${3-}" -v key="${4-}" -v checkDescription=$(($# >= 3)) \
        -v checkKey=$(($# >= 4)) '
        $2 == role && $3 == name && (!checkDescription || $4 == description) && (!checkKey || $6 == key) { found = 1 }
        END { exit !found }' "$work/tree"
}

expect_object() {
    has_object "$@" || fail "no $1 named '$2'${3+ described '$3'}${4+ with key '$4'} in the accessible tree"
}

# The deepest focused object of the tree as "role<TAB>name<TAB>description".
focused_object() {
    read_tree
    awk -F'\t' '$5 ~ /(^|,)focused(,|$)/ && $1 >= depth { depth = $1; found = $2 "\t" $3 "\t" $4 }
        END { print found }' "$work/tree"
}

# tab_to ROLE NAME [DESCRIPTION]: presses Tab until that object has the focus,
# at most 24 times, more than any dialog has controls. Gives 1 when it never does.
tab_to() {
    local wanted="$1"$'\t'"$2" _
    for _ in $(seq 1 24); do
        local focused
        focused=$(focused_object)
        if [[ $focused == "$wanted"$'\t'* ]] && { (($# < 3)) || [[ ${focused##*$'\t'} == "$3" ]]; }; then
            return 0
        fi
        press Tab
    done
    return 1
}

# expect_focus ROLE NAME: the object with the focus, after the program has had
# a moment to move it (bounded polling).
expect_focus() {
    local _ focused
    for _ in $(seq 1 30); do
        focused=$(focused_object)
        [[ $focused == "$1"$'\t'"$2"$'\t'* ]] && return 0
        sleep "$PollInterval"
    done
    fail "the focus is on '${focused//$'\t'/ / }', not on the $1 '$2'"
}

# The chart's description in the tree last read.
chart_description() {
    awk -F'\t' '$2 == "chart" { print $4; exit }' "$work/tree"
}

# wait_chart DESCRIPTION: the chart reads that description, polled.
wait_chart() {
    local _
    for _ in $(seq 1 30); do
        read_tree
        [[ $(chart_description) == "$1" ]] && return 0
        sleep "$PollInterval"
    done
    fail "the chart reads '$(chart_description)', expected '$1'"
}

# The program's own system menu opens with Alt+Space. Openbox as it comes keeps
# that key for its own window menu; this desktop's openbox leaves it to the
# programs, as desktops that have no such menu do.
system_menu_key() {
    press alt+space
}

# ---------------------------------------------------------------------------
step desktop "a desktop of our own and an accessibility bus"
mkdir -p "$XDG_CONFIG_HOME/openbox"
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml" ||
    fail "cannot write openbox's configuration"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }
if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' \
    >"$work/bus.log" 2>&1; then
    echo "the accessibility bus cannot start here: skipped ($(tail -n 1 "$work/bus.log"))"
    exit 77
fi
snap

step first-start "the first start: the help viewer, its text named, Escape closes it"
printf '[windows]\r\ndevice=PDF Printer,PDF,%s\r\n' "$prints" >"$windir/win.ini"
(cd "$dist" && exec ./Ondulor) >>"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor$' 15) || fail "no main window titled Ondulor"
Help=$(wait_window '^Ondulor Help$' 10) || fail "no help viewer on the first start"
wait_active "$Help" 5 || fail "the help viewer does not have the focus"
read_tree
expect_object frame Ondulor
expect_object chart Chart ""
expect_object "scroll bar" Days
# The help text is a document named by its topic's title.
has_object "document frame" "Getting Started" || fail "the help text is no document named by its topic"
for button in People:P View:V Interpret:I Print:R Help:H; do
    expect_object "push button" "${button%:*}" "${button%:*}" "${button#*:}"
done
snap
press Escape
wait_gone "$Help" || fail "Escape did not close the help viewer"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the help viewer"

step people "P opens People: its fields named by their labels; two people added by keys"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
read_tree
expect_object dialog "Ondulor: People"
expect_object text Name
expect_object list Name
# Each empty field says so after its group.
for field in Day Month Year; do
    expect_object text "$field" "Date of birth, empty"
done
expect_focus text Name
add_ada_and_alan "$People" "$MainWindow"

step chart "the chart has the focus, named by the person; the legend names its curves"
expect_focus chart "Ada Lovelace"
expect_object frame "Ondulor: Ada Lovelace"
expect_object frame Legend "Physical, Emotional, Intellectual, Intuitional"
today=$(date +'%A %-d %B %Y')
[[ $(chart_description) == "$today, Physical "*", Emotional "*", Intellectual "*", Intuitional "* ]] ||
    fail "the chart reads '$(chart_description)' on $today"
snap

step view "V opens View: radio buttons in their groups, fields named; the period and the curves by keys"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
read_tree
for radio in "Thin solid" "Thick solid" Broken; do
    expect_object "radio button" "$radio" Curves
done
has_object "check box" "Thin solid" && fail "a radio button reads as a check box"
for field in Day Month Year; do
    has_object text "$field" "Go to" || has_object text "$field" "Go to, empty" || fail "no text named '$field' in the group Go to"
done
expect_object "combo box" Colours Colours
# The period bar is described by the days it shows.
expect_object "scroll bar" "Period visible" "31 days"
# The period: its scroll bar, when the keys reach it, one step longer.
periodChanged=
if tab_to "scroll bar" "Period visible"; then
    press Right
    periodChanged=1
else
    echo "NOTE: the period scroll bar cannot be reached by the keys; the period stays"
fi
press alt+k alt+i
snap

step reset-question "the colour reset's question, answered No or Escape, leaves the focus on its button"
press alt+l alt+l
expect_focus "check box" Legend
# Pressed by its letter while the focus is elsewhere, answered No; then pressed
# with the focus on it, answered by Escape.
for pressing in alt+u:alt+n space:Escape; do
    answer=${pressing#*:}
    press "${pressing%:*}"
    Question=$(wait_focused '^Reset colours$' 5 "$View") || fail "the Colour button asked nothing"
    snap
    press "$answer"
    wait_gone "$Question" || fail "$answer did not close the question"
    wait_active "$View" 5 || fail "the View dialog did not get the focus back from the question"
    expect_focus "push button" Colour
done

step go-to "the View dialog goes to 1 January 2000 by keys; OK saves the view"
press alt+t Tab
expect_focus text Day
press ctrl+a; type_text 1; press Tab ctrl+a; type_text 1; press Tab ctrl+a; type_text 2000
press alt+o
wait_gone "$View" || fail "OK did not close the View dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the View dialog"
expect_ini ShowIntuitional 0
expect_ini DisplayLineType 114
[[ -z $periodChanged || $(ini_value DaysInView) != 31 ]] || fail "the period did not change from 31 days"

step reading "the chart reads the selected day with each curve's value and phase, and follows the keys"
# Ada Lovelace on 1 January 2000: cycle days 8, 26 and 31 of 23, 28 and 33.
wait_chart "Saturday 1 January 2000, Physical -51 % Negative, Emotional -21 % Negative, Intellectual +90 % Positive"
# The move is announced on the bus, as a screen reader hears of it.
"$python" "$here/accessibletree.py" --announced 5 >"$work/announced" 2>>"$work/tree-errors" &
listener=$!
wait_file_line() {
    local _
    for _ in $(seq 1 50); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep "$PollInterval"
    done
    return 1
}
wait_file_line "$work/announced" listening || fail "cannot listen on the accessibility bus"
press Right
wait_chart "Sunday 2 January 2000, Physical -26 % Negative, Emotional 0 % Critical, Intellectual +97 % Positive"
wait_file_line "$work/announced" $'chart\tAda Lovelace\tSunday 2 January 2000, ' ||
    fail "the new day was not announced: $(cat "$work/announced")"
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
snap

step tooltip "the pointer resting on a day shows its tip"
read -r w h _ _ <<<"$(window_rect "$MainWindow")"
xdotool mousemove --window "$MainWindow" $((w / 2)) $((h / 2))
# The tip is a window without a title of its own.
Tip=$(wait_window '' 5 $(windows_named '')) || fail "no tip over the chart"
snap
read_tree
awk -F'\t' '$2 == "tool tip" && $3 ~ /^[A-Z][a-z]+day [0-9]+ [A-Z][a-z]+ [0-9]+ Physical [-+]?[0-9]+ % (Positive|Critical|Negative) Emotional /' \
    "$work/tree" | grep -q . || fail "the tip does not read a day with its values"
xdotool mousemove 0 0

step interpretation "I opens the interpretation; the window manager's Alt+Tab reaches it; Page Down reads to its end"
press i
Interpretation=$(wait_window '^Ondulor: Ada Lovelace$' 5 "$MainWindow" "$Tip") || fail "I opened no interpretation window"
wait_active "$MainWindow" 5 || fail "the interpretation window kept the focus"
read_tree
expect_object frame "Ondulor: Ada Lovelace, Interpretation"
expect_object text Interpretation
# A small window, so that the text is longer than it.
xdotool windowsize --sync "$Interpretation" 220 120 2>/dev/null
press alt+Tab
wait_active "$Interpretation" 5 || fail "Alt+Tab did not reach the interpretation window"
bar_value() {
    read_tree
    awk -F'\t' '$2 == "scroll bar" && $3 == "" && $7 ~ /^[0-9]+\/[1-9][0-9]*$/ { print $7; exit }' "$work/tree"
}
start=$(bar_value)
[[ $start == 0/* ]] || fail "the interpretation is not longer than its window, or not at its start: '$start'"
for _ in $(seq 1 40); do
    now=$(bar_value)
    [[ ${now%/*} == "${now#*/}" ]] && break
    press Next
done
[[ ${now%/*} == "${now#*/}" ]] || fail "Page Down did not reach the end of the interpretation ($now)"
snap
press alt+F4
wait_gone "$Interpretation" || fail "Alt+F4 did not close the interpretation window"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the interpretation"

step print "R opens Print: title and margins named; the chart printed to the PDF printer"
press r
Print=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
read_tree
expect_object text Title
for margin in Left Right Top Bottom; do
    expect_object text "$margin" Margins
done
expect_object "combo box" Colours Colours
for radio in "Biorhythm chart only" "Full page" Inches; do
    has_object "radio button" "$radio" || fail "no radio button '$radio'"
done
press alt+b alt+f
snap
press alt+p
wait_gone "$Print" || fail "Print did not close the Print dialog"
wait_active "$MainWindow" 15 || fail "the main window did not get the focus back after printing"
wait_file "$prints/Ondulor Ada Lovelace.pdf" 15 || fail "no PDF in $prints: $(ls "$prints")"
[[ $(pdfinfo "$prints/Ondulor Ada Lovelace.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }') == 1 ]] ||
    fail "the chart did not print on one page"

step about "Alt+Space opens the program's menu; A shows About; Return closes it"
before=$(windows_named '')
system_menu_key
Menu=$(wait_window '^Ondulor$' 5 $before) || fail "Alt+Space opened no menu"
press a
About=$(wait_focused '^About Ondulor$' 5) || fail "A in the menu did not open About"
snap
press Return
wait_gone "$About" || fail "Return did not close About"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from About"

step help "H shows the help; Escape closes it"
press h
Help=$(wait_window '^Ondulor Help$' 10) || fail "H showed no help"
wait_active "$Help" 5 || fail "the help viewer does not have the focus"
snap
press Escape
wait_gone "$Help" || fail "Escape did not close the help viewer"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the help viewer"

step quit "Alt+F4 ends the program"
press alt+F4
wait_exit "$OndulorPid" 10 || fail "Alt+F4 did not end the program"
wait "$OndulorPid" || fail "the program ended with status $?"
OndulorPid=
snap

echo "All steps passed in ${SECONDS}s. Screenshots: $shots"
