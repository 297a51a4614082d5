# What the scripts that use the programs as a person would share around their
# steps: a fresh home of their own, numbered steps with a picture each, a
# failure report that shows what was on the screen, and reading what the
# programs wrote (Ondulor.ini, the install log).
#
# Sourced after xsession.sh. Before its first step a script sets shots (the
# folder of its pictures) and work (its temporary folder); windir is where
# Ondulor.ini lives (fresh_home sets it). The failure report shows the ends of
# the files listed in FailureFiles, and calls failure_details when the script
# defines it.

Step="00-start"
StepNumber=0
FailureFiles=()

# fresh_home: the user's own home and XDG folders under $work, with the
# programs on X11. C: is the home folder, and the Windows directory (win.ini,
# Ondulor.ini) is the ondulor folder of the configuration folder, unless the
# script sets ONDULOR_WINDIR (and windir) afterwards.
fresh_home() {
    export HOME=$work/home
    export XDG_CONFIG_HOME=$HOME/.config
    export XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache
    export XDG_RUNTIME_DIR=$work/runtime
    export QT_QPA_PLATFORM=xcb
    unset ONDULOR_WINDIR SESSION_MANAGER
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    windir=$XDG_CONFIG_HOME/ondulor
}

# step NAME TEXT: the next numbered step, which names the pictures taken in it.
step() {
    StepNumber=$((StepNumber + 1))
    Step=$(printf '%02d-%s' "$StepNumber" "$1")
    echo "[$Step] $2"
}

# The picture of a step, taken when what it claims is on the screen.
snap() {
    screenshot "$shots/$Step.png" || fail "cannot take a screenshot"
}

fail() {
    echo "FAILED in step $Step: $*"
    if [[ -n ${DISPLAY:-} ]]; then
        screenshot "$shots/$Step-failed.png"
        echo "--- windows on the screen (id, inside WIDTH HEIGHT X Y, title); the focus is on $(xdotool getactivewindow 2>/dev/null)"
        local window
        for window in $(windows_named '.'); do
            echo "$window $(window_rect "$window") $(xdotool getwindowname "$window" 2>/dev/null)"
        done
    fi
    local file
    for file in "${FailureFiles[@]}"; do
        [[ -s $file ]] && { echo "--- the end of $file"; tail -n 40 "$file"; }
    done
    declare -F failure_details >/dev/null && failure_details
    echo "Screenshots: $shots"
    exit 1
}

# ini_value KEY: the value of the key in Ondulor.ini, without its line end.
ini_value() {
    tr -d '\r' <"$windir/Ondulor.ini" 2>/dev/null |
        awk -F= -v key="$1" '$1 == key { print substr($0, length(key) + 2); exit }'
}

expect_ini() {
    local found
    found=$(ini_value "$1")
    [[ $found == "$2" ]] || fail "Ondulor.ini: $1 is '$found', expected '$2'"
}

# day_number YYYY-MM-DD: the program's day number of the date, 1 January of the
# year 1 being day 1.
day_number() {
    echo $(($(date -u -d "$1" +%s) / 86400 + 719163))
}

# wait_log_line LINE: waits until the install log holds the line.
wait_log_line() {
    local tries=100
    while ((tries-- > 0)); do
        tr -d '\r' <"$HOME/Install.LOG" 2>/dev/null | grep -qxF "$1" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# add_ada_and_alan PEOPLE MAIN: in the People dialog PEOPLE, its name box having
# the focus, adds Ada Lovelace (born 10 December 1815) and Alan Turing (23 June
# 1912) by the keys, goes back up to Ada and presses OK; then the main window
# MAIN shows Ada, has the focus again, and Ondulor.ini holds both. After Add the
# new entry's name is selected, so the typing replaces it.
add_ada_and_alan() {
    local people=$1 main=$2
    type_text 'Ada Lovelace'
    press Tab; type_text 10; press Tab; type_text 12; press Tab; type_text 1815
    press alt+a
    type_text 'Alan Turing'
    press Tab; type_text 23; press Tab; type_text 6; press Tab; type_text 1912
    press alt+a
    press Up
    snap
    press alt+o
    wait_gone "$people" || fail "OK did not close the People dialog"
    wait_title "$main" '^Ondulor: Ada Lovelace$' 5 || fail "the caption is '$(xdotool getwindowname "$main")'"
    wait_active "$main" 5 || fail "the main window did not get the focus back from the People dialog"
    expect_ini Person0 "Ada Lovelace"$'\x1f'"$(day_number 1815-12-10)"$'\x1f'
    expect_ini Person1 "Alan Turing"$'\x1f'"$(day_number 1912-06-23)"$'\x1f'
}
