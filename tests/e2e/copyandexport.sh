#!/usr/bin/env bash
# Copy Chart and Export Critical Days on a desktop of the test's own (Xvfb and
# openbox), as another program and a calendar meet them: Ctrl+C puts the chart on
# the clipboard, and another process reads it there as a PNG whose pixels are the
# screen's chart and as an SVG that librsvg renders to the same picture; Export
# Critical Days writes, from its save dialog in the documents folder, a calendar
# that python3-icalendar reads and whose events are the critical days of the
# cycle arithmetic; a second export keeps the events' UIDs; Cancel writes
# nothing; a read-only file is told and kept. Orca, on a D-Bus session of the
# test's own, speaks what was copied and what was written.
#
# copyandexport.sh BIN SCREENSHOTS: BIN is the build's folder of programs, and
# SCREENSHOTS gets a picture after each step, the pasted picture (clipboard.png,
# clipboard.svg) and the exported calendar with its events (critical-days.ics,
# events.txt). With ONDULOR_TEST_SCALE=2 the program runs at twice the scale, as
# on a HiDPI screen, and only the copy is checked: the picture then has a pixel
# for every device pixel. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -u
bin=$1
shots=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"
python=/usr/bin/python3

need_tools_or_skip Xvfb xdotool
need_tools_or_skip dbus-run-session
need_tools openbox xwininfo xprop import compare convert identify xclip rsvg-convert orca
"$python" -c 'import icalendar' 2>/dev/null || { echo "python3-icalendar is missing (scripts/setup.sh installs it)"; exit 1; }
[[ -x $bin/Ondulor && -f $bin/Ondulor.dat ]] || { echo "no program at $bin"; exit 1; }

# The accessibility bus and the screen reader live on a D-Bus session of the
# test's own.
run_on_own_session_bus "${BASH_SOURCE[0]}" "$@"

mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/events.txt "$shots"/critical-days.ics
work=$(mktemp -d)
OndulorPid=
OrcaPid=

# stop PID: asks the process to end, and ends it when it has not within 5 s
# (Orca can hang in its own shutdown).
stop() {
    kill "$1" 2>/dev/null || return 0
    local tries=50
    while ((tries-- > 0)) && kill -0 "$1" 2>/dev/null; do sleep 0.1; done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

cleanup() {
    [[ -n $OndulorPid ]] && stop "$OndulorPid"
    [[ -n $OrcaPid ]] && stop "$OrcaPid"
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# Qt's bridge to the accessibility bus keeps a copy of each key event until the
# screen reader answers whether it took it, and never frees the copies still
# waiting when the program ends; a slow reader (the sanitizer build) leaves some.
# That leak is the toolkit's, so leak checks are off for programs run beside
# Orca; the address and undefined-behaviour checks stay on.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

FailureFiles=("$work/ondulor-output.log" "$work/check.txt" "$work/orca-output.log")
failure_details() {
    echo "--- what Orca spoke"
    grep -F 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | tail -n 10
}

fresh_home
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LC_ALL=C
export ONDULOR_WINDIR=$work/windows
windir=$ONDULOR_WINDIR
mkdir -p "$ONDULOR_WINDIR" "$HOME/Documents"
Birth=1960-03-04
Calendar="$HOME/Documents/Ann Smith critical days.ics"

# wait_clipboard_for TYPE SECONDS: waits until the clipboard's owner offers the type.
wait_clipboard_for() {
    local tries=$(($2 * 10))
    while ((tries-- > 0)); do
        timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qxF "$1" && return 0
        sleep "$PollInterval"
    done
    return 1
}
wait_clipboard() { wait_clipboard_for "$1" 5; }

# The toolkit's scale: 2 draws every logical pixel with 2 × 2 device pixels.
Scale=${ONDULOR_TEST_SCALE:-1}
export QT_SCALE_FACTOR=$Scale

# chart_difference PICTURE SCREEN W H: prints the fewest pixels in which the picture
# under its caption differs from the window's chart, from the tool bar's foot
# (42) to the top of the scroll bar. The scroll bar's height is not known from
# outside, so each height a toolkit gives one is tried; the right one matches.
# Then prints the height of the caption band it leaves above the chart.
chart_difference() {
    local picture=$1 screen=$2 w=$3 h=$4 ph best=size bar area caption count bestCaption=
    ph=$(identify -format '%h' "$picture")
    for bar in $(seq $((8 * Scale)) $((32 * Scale))); do
        area=$((h - bar - 42 * Scale))
        caption=$((ph - area))
        ((caption > 0 && area > 0)) || continue
        convert "$picture" -crop "${w}x${area}+0+${caption}" +repage "$work/part.png"
        convert "$screen" -crop "${w}x${area}+0+$((42 * Scale))" +repage "$work/area.png"
        count=$(pixels_differing "$work/part.png" "$work/area.png")
        [[ $count == size ]] && continue
        if [[ $best == size ]] || ((count < best)); then best=$count; bestCaption=$caption; fi
    done
    echo "$best ${bestCaption:-0}"
}

# press_again KEY CHECK...: presses the key until the command CHECK succeeds,
# at most three times. With a screen reader running every key goes to it first
# and comes back to the program; on a loaded machine the toolkit's wait for the
# reader's answer can run out, and a key then goes astray before it reaches the
# program. Each key pressed again is said on the test's output.
press_again() {
    local key=$1 try
    shift
    for try in 1 2 3; do
        ((try > 1)) && echo "pressed $key again ($try)"
        press "$key"
        "$@" && return 0
    done
    return 1
}

# window_menu_open: true once the window menu is on the screen, within 3 s.
window_menu_open() {
    Menu=$(wait_window '^Ondulor$' 3 "$MainWindow" "$Legend")
}

# save_dialog_open: true once the window menu has gone and the save dialog has
# the keyboard, within 3 s.
save_dialog_open() {
    wait_gone "$Menu" 3 && Dialog=$(wait_focused '^Export Critical Days$' 3)
}

dialog_gone() { wait_gone "$Dialog" 3; }
calendar_written() { wait_file "$Calendar" 3; }
question_open() { Question=$(wait_focused '^Export Critical Days$' 3 "$Dialog"); }
calendar_replaced() {
    local tries=30
    while ((tries-- > 0)); do
        [[ $(inode "$Calendar") != "$before" ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}
error_open() { Error=$(wait_focused '^Ondulor: Export Error$' 3); }
error_gone() { wait_gone "$Error" 3; }
# copy_spoken: true once Orca has told one more copy than CopiesSpoken, within 3 s.
copies_spoken() { grep -F 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | grep -cF 'Chart copied: '; }
copy_spoken() {
    local tries=30
    while ((tries-- > 0)); do
        (($(copies_spoken) > CopiesSpoken)) && return 0
        sleep "$PollInterval"
    done
    return 1
}

# copy_chart: Ctrl+C, and the clipboard read by xclip into clip.png and clip.svg,
# with the window's picture in screen.png. The screen must be the same before and
# after the copy (a window that the desktop is still placing, or a legend going
# to its corner, would compare a picture of another moment); when it is not, the
# copy is made again, at most three times.
copy_chart() {
    local try
    for try in 1 2 3; do
        grab_settled "$MainWindow" "$work/screen.png" || fail "the chart does not settle"
        CopiesSpoken=$(copies_spoken)
        press_again ctrl+c copy_spoken || fail "Ctrl+C copied nothing that Orca told"
        wait_clipboard image/png || fail "the clipboard offers no PNG after Ctrl+C"
        wait_clipboard image/svg+xml || fail "the clipboard offers no SVG after Ctrl+C"
        timeout 10 xclip -selection clipboard -t image/png -o >"$work/clip.png" || fail "xclip read no PNG"
        timeout 10 xclip -selection clipboard -t image/svg+xml -o >"$work/clip.svg" || fail "xclip read no SVG"
        grab_settled "$MainWindow" "$work/after.png" || fail "the chart does not settle"
        same_picture "$work/screen.png" "$work/after.png" && return 0
        echo "the window changed while it was copied; copying again"
    done
    fail "the window does not hold still to be copied"
}

# select_column N: a click on day column N of the chart (0 the first day shown)
# selects its day; a click goes past the screen reader, where keys go through it.
select_column() {
    local w dayWidthEighths
    read -r w _ _ _ <<<"$(window_rect "$MainWindow")"
    dayWidthEighths=$((w * 8 / 31))
    click "$MainWindow" $(((2 * $1 + 1) * dayWidthEighths / 16)) 300
}

# export_days: Export Critical Days from the window menu, by its keys; Dialog is
# the save dialog's id once it has the keyboard.
export_days() {
    wait_active "$MainWindow" 10 || fail "the main window does not have the keyboard"
    wait_reader_idle || fail "Orca does not come to rest"
    press_again alt+minus window_menu_open || fail "Alt+Minus opened no window menu"
    press_again d save_dialog_open || fail "D in the window menu opened no save dialog"
    wait_reader_idle || fail "Orca does not come to rest in the save dialog"
}

# wait_spoken TEXT: waits until Orca has spoken a line holding the text.
wait_spoken() {
    local tries=100
    while ((tries-- > 0)); do
        grep -F 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | grep -qF -- "$1" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_reader_idle: waits until Orca has worked through what the program told
# it, as a listening user does before the next key: its log holds still for
# half a second. A dialog tells it some hundred changes as it fills, and Orca
# drops a notification that comes while it is that far behind.
wait_reader_idle() {
    local tries=300 size last=-1 still=0
    while ((tries-- > 0)); do
        size=$(stat -c %s "$work/orca.log" 2>/dev/null || echo 0)
        if [[ $size == "$last" ]]; then
            ((++still >= 5)) && return 0
        else
            still=0
        fi
        last=$size
        sleep "$PollInterval"
    done
    return 1
}

# inode FILE: the file's inode, which an atomic replacement changes.
inode() {
    stat -c %i "$1" 2>/dev/null
}

# ---------------------------------------------------------------------------
step desktop "a desktop of our own: Xvfb with openbox, and Ann's chart with its legend"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; }
# Orca logs what it would speak; no speech server is needed for that.
"$python" "$here/orcalog.py" "$work/orca.log" -u "$work/orca-prefs" -d speech >"$work/orca-output.log" 2>&1 &
OrcaPid=$!
tries=100
while ((tries-- > 0)) && ! grep -qF 'ORCA: Startup complete' "$work/orca.log" 2>/dev/null; do sleep "$PollInterval"; done
grep -qF 'ORCA: Startup complete' "$work/orca.log" || fail "Orca did not start"
printf '[Ondulor]\r\nPerson0=Ann Smith\x1f%s\x1f\r\nSelectedPerson=0\r\nDisplayLegend=1\r\nShowIntuitional=0\r\n' \
    "$(day_number "$Birth")" >"$ONDULOR_WINDIR/Ondulor.ini"
("$bin/Ondulor") >"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor: Ann Smith$' 15) || fail "no main window for Ann Smith"
wait_active "$MainWindow" 5 || fail "the main window does not have the focus"
wait_legend_inside "$MainWindow" 10 || fail "the legend is not over the chart"
Legend=$(windows_named '^Ondulor$' | head -n 1)
snap

step copy "Ctrl+C: another process reads the chart as PNG and SVG from the clipboard"
# Three days on, so that the frame of the selected day is not on today, which
# stands in column 7 of the 31 days in view.
grab_settled "$MainWindow" "$work/today.png" || fail "the chart does not settle"
select_column 10
First=$(date -d '+3 days' +%F)
wait_picture "$MainWindow" "$work/screen.png" different "$work/today.png" || fail "the click selected no other day"
copy_chart
cp "$work/clip.png" "$shots/clipboard.png"
cp "$work/clip.svg" "$shots/clipboard.svg"
cp "$work/screen.png" "$shots/screen.png"
[[ $(identify -format '%m' "$work/clip.png") == PNG ]] || fail "the clipboard's image/png is no PNG"
read -r w h _ _ <<<"$(window_rect "$MainWindow")"
[[ $(identify -format '%w' "$work/clip.png") == "$w" ]] || fail "the picture is not as wide as the window ($w)"
Span="$(date -d '-7 days' '+%-d %B %Y') to $(date -d '+23 days' '+%-d %B %Y')"
wait_spoken "Chart copied: Ann Smith, $Span" || fail "Orca did not say 'Chart copied: Ann Smith, $Span'"
snap

step png-pixels "the PNG under its caption is the screen's chart, legend included, pixel for pixel"
read -r difference CaptionHeight <<<"$(chart_difference "$work/clip.png" "$work/screen.png" "$w" "$h")"
echo "pixels differing from the screen: $difference; caption band $CaptionHeight pixels"
[[ $difference == 0 ]] || fail "the copied chart differs from the screen's in $difference pixels"
picture_has_colour "$work/clip.png" "${w}x${CaptionHeight}+0+0" '#000000' || fail "the caption band holds no text"

step svg-render "rsvg-convert renders the SVG to the same picture, within a few pixels"
grep -qF ">Ann Smith, " "$work/clip.svg" || fail "the SVG's caption is not a text"
ph=$(identify -format '%h' "$work/clip.png")
rsvg-convert -w "$w" -h "$ph" -o "$work/svg.png" "$work/clip.svg" 2>"$work/check.txt" || fail "rsvg-convert cannot read the SVG"
cp "$work/svg.png" "$shots/svg-rendered.png"
# Another renderer draws the same lines and letters a pixel or two apart, and
# antialiases them its own way: each picture is blurred by two pixels before the
# pixels are compared, and they must agree within 10 % of colour on all but 1 %.
convert "$work/clip.png" -blur 0x2 "$work/clip-blurred.png"
convert "$work/svg.png" -background '#c0c0c0' -flatten -blur 0x2 "$work/svg-blurred.png"
differing=$(compare -metric AE -fuzz 10% "$work/clip-blurred.png" "$work/svg-blurred.png" null: 2>&1)
total=$((w * ph))
echo "rendered SVG: $differing of $total pixels differ"
[[ $differing =~ ^[0-9]+$ ]] && ((differing * 100 <= total)) || fail "the rendered SVG differs in $differing of $total pixels"

if ((Scale != 1)); then
    echo "copy at scale $Scale: all steps passed"
    exit 0
fi

step export-cancel "Export Critical Days offers its file in Documents; Cancel writes nothing"
export_days
snap
press_again Escape dialog_gone || fail "Escape did not close the save dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back"
[[ -z $(ls -A "$HOME/Documents") ]] || fail "Cancel wrote $(ls -A "$HOME/Documents")"

step export "Enter saves NAME critical days.ics; python3-icalendar finds the critical days"
export_days
press_again Return calendar_written || fail "no calendar file after Save"
wait_gone "$Dialog" 5 || fail "the save dialog stays"
"$python" "$here/criticaldays.py" "$Calendar" "Ann Smith" "$Birth" "$First" 3 >"$work/check.txt" ||
    fail "the calendar does not hold the critical days"
cp "$work/check.txt" "$shots/events.txt"
cp "$Calendar" "$shots/critical-days.ics"
wait_spoken "$(wc -l <"$work/check.txt") critical days of Ann Smith written to $Calendar" ||
    fail "Orca did not say how many critical days were written where"
cp "$Calendar" "$work/first.ics"

step export-again "a second export, a day earlier, replaces the file and keeps every day's UID"
grab_settled "$MainWindow" "$work/before.png" || fail "the chart does not settle"
select_column 9
First=$(date -d '+2 days' +%F)
wait_picture "$MainWindow" "$work/now.png" different "$work/before.png" || fail "the click selected no other day"
before=$(inode "$Calendar")
export_days
press_again Return question_open || fail "no question before replacing the file"
snap
press_again alt+y calendar_replaced || fail "the second export did not replace the file"
wait_gone "$Dialog" 10 || fail "the save dialog stays after the second export"
"$python" "$here/criticaldays.py" "$Calendar" "Ann Smith" "$Birth" "$First" 3 "$work/first.ics" >"$work/check.txt" ||
    fail "the second export does not hold the critical days with the same UIDs"

step export-read-only "a read-only file is told with its reason, and kept"
chmod 0444 "$Calendar"
cp "$Calendar" "$work/kept.ics"
export_days
press_again Return question_open || fail "no question before replacing the file"
press_again alt+y error_open || fail "no error for a read-only file"
snap
press_again Return error_gone || fail "Return did not close the error"
cmp -s "$Calendar" "$work/kept.ics" || fail "the read-only file changed"
wait_active "$MainWindow" 5 || fail "the main window did not get the keyboard back"

echo "copy and export: all steps passed"
