#!/usr/bin/env bash
# What a blind user hears: Ondulor and install walked by the keyboard alone
# with the screen reader Orca running, on a desktop of the test's own (Xvfb and
# openbox) with a session bus and accessibility bus of its own. At each step
# the words Orca says (its debug log, see orcasession.sh) must carry what the
# step shows: the day and its values as the chart moves, a drop-down list's
# item, the help text read as a document with its links, the interpretation
# line by line, the period in days, an empty field as empty, the installer's
# dialogs as they appear and its copy's progress, the quit question reached by
# Escape during the copy, the program's menu and a finished print job.
#
# spokenwalk.sh DIST SLOWDEVICES SCREENSHOTS: DIST is the distribution folder,
# SLOWDEVICES the folder with the slow VER.DLL that holds a copy, SCREENSHOTS
# the folder for a picture of each step. Exit 77 (skipped) when Xvfb, xdotool,
# dbus-run-session, Orca or speech-dispatcher is missing, or Orca cannot start.
# With ONDULOR_SPEECH_KEEP_GOING=1 a word not said is reported and the walk goes
# on, to see everything that is said on one run; ONDULOR_SPEECH_TRANSCRIPT names
# a file for what was said at each step, ONDULOR_SPEECH_LOG one for Orca's whole
# log, and ONDULOR_SPEECH_LAST_STEP the step after which the walk ends.
set -u
dist=$(cd "$1" 2>/dev/null && pwd) || { echo "no distribution folder at $1"; exit 1; }
slow=$(cd "$2" 2>/dev/null && pwd) || { echo "no slow devices in $2"; exit 1; }
shots=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xsession.sh"
source "$here/usersession.sh"
source "$here/orcasession.sh"

need_tools_or_skip Xvfb xdotool dbus-run-session orca speech-dispatcher
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng || -x /usr/libexec/speech-dispatcher-modules/sd_espeak-ng ]] ||
    { echo "no espeak-ng module for speech-dispatcher (speech-dispatcher-espeak-ng): skipped"; exit 77; }
need_tools openbox xwininfo xprop import convert
[[ -x $dist/Ondulor && -x $dist/install ]] || { echo "no distribution folder at $dist"; exit 1; }
[[ -f $slow/VER.DLL ]] || { echo "no slow version library in $slow"; exit 1; }

# A session bus of our own, for the accessibility bus and the screen reader.
run_on_own_session_bus "${BASH_SOURCE[0]}" "$@"

mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
OndulorPid=
InstallerPid=
fresh_home
prints=$work/prints
mkdir -p "$prints" "$windir"
Transcript=$work/transcript

cleanup() {
    [[ -n $OndulorPid ]] && kill "$OndulorPid" 2>/dev/null
    [[ -n $InstallerPid ]] && kill "$InstallerPid" 2>/dev/null
    stop_orca
    stop_desktop
    if [[ -n ${ONDULOR_SPEECH_TRANSCRIPT:-} ]]; then
        write_transcript
        cp "$Transcript" "$ONDULOR_SPEECH_TRANSCRIPT"
    fi
    if [[ -n ${ONDULOR_SPEECH_LOG:-} && -f $work/orca.log ]]; then
        cp "$work/orca.log" "$ONDULOR_SPEECH_LOG"
        cat "$work/ondulor-output.log" "$work/installer-output.log" >"$ONDULOR_SPEECH_LOG.programs" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

python=/usr/bin/python3
FailureFiles=("$work/ondulor-output.log" "$work/installer-output.log")
failure_details() {
    echo "--- what Orca said in this step"
    spoken
}

Missed=0
# In keep-going mode a failed expectation is counted and the walk goes on.
if [[ -n ${ONDULOR_SPEECH_KEEP_GOING:-} ]]; then
    fail() {
        echo "MISSED in step $Step: $*"
        Missed=$((Missed + 1))
    }
fi

# The transcript: everything Orca said, under the step in which it was said.
# Each step notes where Orca's log stood when it began.
StepStarts=$work/step-starts
write_transcript() {
    [[ -s $StepStarts && -n ${OrcaLog:-} ]] || return 0
    local -a starts=() names=()
    local start name i end
    while read -r start name; do
        starts+=("$start")
        names+=("$name")
    done <"$StepStarts"
    end=$(stat -c %s "$OrcaLog")
    : >"$Transcript"
    for i in "${!starts[@]}"; do
        local from=${starts[i]} to=${starts[i + 1]:-$end}
        echo "## ${names[i]}" >>"$Transcript"
        tail -c +"$((from + 1))" "$OrcaLog" | head -c "$((to - from))" | speech_lines | sed 's/^/    /' >>"$Transcript"
    done
}

# The next step; the walk ends after ONDULOR_SPEECH_LAST_STEP.
next_step() {
    [[ -n ${ONDULOR_SPEECH_LAST_STEP:-} && $Step == *-"$ONDULOR_SPEECH_LAST_STEP" ]] && exit "$((Missed > 0))"
    step "$@"
    echo "$(stat -c %s "${OrcaLog:-/dev/null}" 2>/dev/null || echo 0) $Step" >>"$StepStarts"
}


# tab_until TEXT [TIMES]: presses Tab until Orca says the text, at most 16 times,
# unless it has said it since the mark already. What was said from the last Tab
# on stays after the mark.
tab_until() {
    local _
    wait_spoken "$1" 1 && return 0
    for _ in $(seq 1 "${2:-16}"); do
        mark_speech
        press Tab
        wait_any_spoken 3
        wait_spoken "$1" 1 && return 0
    done
    fail "Tab never reached '$1'"
}

# read_help_by_keys: in the help viewer, Down reads the next line of the topic
# and Tab speaks a link as a link.
read_help_by_keys() {
    mark_speech
    press Down
    wait_any_spoken 3 || fail "Down in the help said nothing"
    mark_speech
    press Tab
    expect_spoken "link"
}

# ---------------------------------------------------------------------------
next_step desktop "a desktop, an accessibility bus and Orca of our own"
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; fail "cannot start Xvfb and openbox"; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/openbox"
start_orca "$work/orca.log" || { echo "skipped"; exit 77; }
mark_speech

next_step first-start "the first start: the help viewer speaks its topic's title; its text reads by line, its links as links"
printf '[windows]\r\ndevice=PDF Printer,PDF,%s\r\n' "$prints" >"$windir/win.ini"
(cd "$dist" && exec ./Ondulor) >>"$work/ondulor-output.log" 2>&1 &
OndulorPid=$!
MainWindow=$(wait_window '^Ondulor$' 15) || { fail "no main window titled Ondulor"; exit 1; }
Help=$(wait_window '^Ondulor Help$' 10) || fail "no help viewer on the first start"
wait_active "$Help" 5 || fail "the help viewer does not have the focus"
expect_spoken "Ondulor Help" "Getting Started"
snap
read_help_by_keys
press Escape
wait_gone "$Help" || fail "Escape did not close the help viewer"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the help viewer"

next_step people "People: each field speaks its name, an empty one that it is empty; a name is read whole"
press p
People=$(wait_focused '^Ondulor: People$' 5) || fail "P did not open the People dialog"
expect_spoken "Ondulor: People" "Name text" "empty"
type_text 'Ada Lovelace'
mark_speech
press Tab
expect_spoken "Day text" "Date of birth, empty"
type_text 10; press Tab; type_text 12; press Tab; type_text 1815
press alt+a
type_text 'Alan Turing'
press Tab; type_text 23; press Tab; type_text 6; press Tab; type_text 1912
press alt+a
mark_speech
press Up
expect_spoken "Ada Lovelace"
# Every reading of the name has all of it.
spoken | grep -F "Ada Lovelac" | grep -vqF "Ada Lovelace" && fail "the name is read short: $(spoken | tr '\n' '|')"
press alt+o
wait_gone "$People" || fail "OK did not close the People dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back"

next_step chart "each day move speaks the new day with each cycle's value and phase, and no more"
expect_spoken "Ada Lovelace chart"
mark_speech
previous=
for key in Right Left Down Up Next Home; do
    press "$key"
    wait_spoken ", Physical " 5 || fail "$key said no day: $(spoken | tr '\n' '|')"
    line=$(spoken | tail -n 1)
    [[ $line =~ ^[A-Z][a-z]+day\ [0-9]+\ [A-Z][a-z]+\ [0-9]{4},\ Physical\ [-+]?[0-9]+\ %\ (Positive|Critical|Negative),\ Emotional\ .*\ Intellectual\ .*\ Intuitional\ [-+]?[0-9]+\ %\ (Positive|Critical|Negative)\.?$ ]] ||
        fail "$key said '$line', not a day with its values alone"
    [[ $line != "$previous" ]] || fail "$key said the same day again"
    previous=$line
    mark_speech
done
snap

next_step view "View: the colour list speaks its item on focus and on change; the period bar its days; the go-to fields that they are empty"
press v
View=$(wait_focused '^Ondulor: View$' 5) || fail "V did not open the View dialog"
tab_until "Colours combo box"
expect_spoken "Colours combo box" "Physical"
tab_until "Period visible scroll bar"
expect_spoken "31 days"
mark_speech
press Right
expect_spoken "32"
mark_speech
press Left
expect_spoken "31"
tab_until "Day text"
expect_spoken "Go to, empty"
snap
press Escape
wait_gone "$View" || fail "Escape did not close the View dialog"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back"

next_step interpretation "the interpretation reads line by line to its end"
press i
Interpretation=$(wait_window '^Ondulor: Ada Lovelace$' 5 "$MainWindow") || fail "I opened no interpretation window"
wait_active "$MainWindow" 5 || fail "the interpretation window kept the focus"
press alt+Tab
wait_active "$Interpretation" 5 || fail "Alt+Tab did not reach the interpretation window"
expect_spoken "Interpretation"
heading=$(date +'%A %-d %B %Y')
expect_spoken "$heading"
# Down reads the next line each time, until the last line comes again.
lines=0 last=
for _ in $(seq 1 80); do
    mark_speech
    press Down
    wait_any_spoken 3 || break
    line=$(spoken | tail -n 1)
    [[ $line == "$last" ]] && break
    last=$line
    lines=$((lines + 1))
done
((lines >= 5)) || fail "Down read only $lines lines of the interpretation"
echo "  $lines lines read; the last: $last"
for _ in $(seq 1 10); do
    mark_speech
    press Prior
    wait_any_spoken 3 || break
    spoken | grep -qF "$heading" && break
done
spoken | grep -qF "$heading" || fail "Page Up did not read back to the heading: $(spoken | tr '\n' '|')"
snap
press alt+F4
wait_gone "$Interpretation" || fail "Alt+F4 did not close the interpretation window"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back"

next_step menu "Alt+Minus opens the program's menu, and its opening is spoken"
# The menu is a window of its own; a key pressed while the focus is still
# coming back to the main window is pressed again once.
before=$(windows_named '')
mark_speech
press alt+minus
if ! Menu=$(wait_window '' 3 $before); then
    press alt+minus
    Menu=$(wait_window '' 5 $before) || fail "Alt+Minus opened no menu"
fi
# The menu opens on its first item that applies to a normal window.
expect_spoken "Minimize"
snap
press Escape
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the menu"

next_step print "Print: its colour list and the printer's paper and resolution lists speak their items; the finished job is announced"
press r
Print=$(wait_focused '^Ondulor: Print$' 5) || fail "R did not open the Print dialog"
tab_until "Colours combo box" 30
expect_spoken "Colours combo box" "Physical"
mark_speech
press alt+s
Setup=$(wait_focused '.' 5 "$Print" "$MainWindow") || fail "Setup printer opened nothing"
tab_until "Paper size: combo box"
spoken | grep -A1 -F "Paper size: combo box" | tail -n 1 | grep -q "[A-Z0-9]" ||
    fail "the paper size list speaks no item: $(spoken | tr '\n' '|')"
paper=$(spoken | grep -A1 -F "Paper size: combo box" | tail -n 1)
mark_speech
press Down
wait_spoken "mm)" 3 && [[ $(spoken | grep -F "mm)" | tail -n 1) != "$paper" ]] ||
    fail "the paper size list speaks no new item on Down: $(spoken | tr '\n' '|')"
tab_until "Resolution: combo box"
spoken | grep -A1 -F "Resolution: combo box" | tail -n 1 | grep -q "[0-9]" ||
    fail "the resolution list speaks no item: $(spoken | tr '\n' '|')"
press Escape
wait_gone "$Setup" || fail "Escape did not close the printer setup"
wait_active "$Print" 5 || fail "the Print dialog did not get the focus back"
mark_speech
press alt+b alt+p
wait_gone "$Print" || fail "Print did not close the Print dialog"
wait_file "$prints/Ondulor Ada Lovelace.pdf" 15 || fail "no PDF in $prints"
expect_spoken "Printed 1 page"
wait_active "$MainWindow" 10 || fail "the main window did not get the focus back after printing"

next_step help "H: the help speaks its topic's title; its text reads by line, its links as links"
mark_speech
press h
Help=$(wait_window '^Ondulor Help$' 10) || fail "H showed no help"
wait_active "$Help" 5 || fail "the help viewer does not have the focus"
expect_spoken "Ondulor Help"
snap
read_help_by_keys
press Escape
wait_gone "$Help" || fail "Escape did not close the help viewer"
wait_active "$MainWindow" 5 || fail "the main window did not get the focus back from the help viewer"

next_step quit "Alt+F4 ends the program"
press alt+F4
wait_exit "$OndulorPid" 10 || fail "Alt+F4 did not end the program"
wait "$OndulorPid" || fail "the program ended with status $?"
OndulorPid=

next_step installer "install: each dialog is spoken by its name as it appears"
# The distribution with the slow version library, which holds each file while
# the hold file exists, so that the copy can be seen and stopped.
cp -r "$dist" "$work/dist"
cp "$slow/VER.DLL" "$work/dist/VER.DLL"
export ONDULOR_REAL_VER_DLL=$dist/VER.DLL
export ONDULOR_SLOW_VER_HOLD=$work/copy-held
touch "$ONDULOR_SLOW_VER_HOLD"
mark_speech
(cd "$work/dist" && exec ./install) >"$work/installer-output.log" 2>&1 &
InstallerPid=$!
Backdrop=$(wait_window '^Install$' 10) || fail "no installer window"
Welcome=$(wait_focused '^Install$' 15 "$Backdrop") || fail "no welcome dialog"
expect_spoken "Welcome dialog" "Continue push button"
snap
mark_speech
press alt+c
Target=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome") || fail "no target dialog"
expect_spoken "Where to install dialog"
press ctrl+a
type_text 'c:\apps\ondulor'
mark_speech
press Return
Question=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$Target") || fail "no question about the new directory"
expect_spoken "Yes push button"
mark_speech
press alt+y

next_step copy "the copy: the file and its progress spoken from a progress bar with its value; Escape reaches the quit question"
wait_log_line CopyFiles || fail "the installer did not start copying"
Status=$(wait_focused '^Install$' 5 "$Backdrop" "$Welcome" "$Target" "$Question") || fail "the status dialog is not active"
snap
# Escape while the first file is held; the copy looks between two files.
press Escape
rm -f "$ONDULOR_SLOW_VER_HOLD"
QuitQuestion=$(wait_focused '^Install$' 10 "$Backdrop" "$Status") || fail "Escape during the copy did not ask to quit"
expect_spoken "Yes push button"
"$python" "$here/accessibletree.py" Install 10 >"$work/installer-tree" 2>&1 || fail "the installer is not on the accessibility bus"
# The question comes during the copy, not after it: the bar is short of its end.
awk -F'\t' '$2 == "progress bar" && $3 ~ /^Installing file: / && $7 ~ /^[0-9]+\/100$/ && $7 != "100/100" { found = 1 }
    END { exit !found }' "$work/installer-tree" ||
    fail "no progress bar short of its end in the installer's tree: $(grep -i progress "$work/installer-tree")"
snap
# No: the copy goes on to its end, and its files and progress are heard.
mark_speech
press alt+n
expect_spoken "Installing file:" "percent"
GroupQuestion=$(wait_focused '^Install$' 15 "$Backdrop" "$Status" "$QuitQuestion") || fail "the copy did not end"
kill "$InstallerPid" 2>/dev/null
wait_exit "$InstallerPid" 10 || fail "the installer did not end"
InstallerPid=

next_step end "speech reached speech-dispatcher's espeak-ng"
speech_reaches_espeak || fail "Orca's speech does not reach speech-dispatcher's espeak-ng"

((Missed == 0)) || { echo "Missed: $Missed"; exit 1; }
echo "All steps passed in ${SECONDS}s. Screenshots: $shots"
