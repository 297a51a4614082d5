# The screen reader Orca on the test's own desktop, and what it says. Sourced
# after xsession.sh and usersession.sh, once fresh_home has given the script its
# HOME and XDG_RUNTIME_DIR: Orca speaks through speech-dispatcher, which starts
# itself per runtime folder, with espeak-ng as its voice and ALSA's null device
# as its sound card, so that nothing is heard and no other test's speech server
# is shared. What Orca says is read from its debug log, where every utterance is
# a line "SPEECH OUTPUT: '...'".
#
# Speech is read from a mark on: mark_speech remembers where the log ends, and
# the waits look only at what was said after it.

OrcaPid=
OrcaLog=
SpeechMark=0

# Qt's bridge to the accessibility bus keeps a copy of each key event until the
# screen reader answers whether it took it, and never frees the copies still
# waiting when the program ends; a slow reader (the sanitizer build) leaves some.
# That leak is the toolkit's, so leak checks are off for programs run beside
# Orca; the address and undefined-behaviour checks stay on.
[[ -n ${ASAN_OPTIONS:-} ]] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

# The speech server's configuration for this user: espeak-ng into ALSA's null
# device.
write_speech_settings() {
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LanguageDefaultModule "en" "espeak-ng"
EOF
}

# start_orca LOG: starts Orca (through orcalog.py, which writes its debug log
# to LOG a line at a time and keeps out of other Orcas' way) with its
# preferences in a folder of the test's own; gives 1 when it does not say it is
# on within 30 seconds, printing why.
start_orca() {
    OrcaLog=$1
    write_speech_settings
    mkdir -p "$work/orca-settings"
    # Keys pressed are not echoed, so that what is said is what the programs say.
    cat >"$work/orca-settings/user-settings.conf" <<'EOF'
{"general": {"enableKeyEcho": false},
 "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
 "pronunciations": {}, "keybindings": {}}
EOF
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orcalog.py" "$OrcaLog" --user-prefs "$work/orca-settings" \
        </dev/null >"$OrcaLog.out" 2>&1 &
    OrcaPid=$!
    local _
    for _ in $(seq 1 300); do
        grep -aqF "SPEECH OUTPUT: 'Screen reader on.'" "$OrcaLog" 2>/dev/null && return 0
        kill -0 "$OrcaPid" 2>/dev/null || break
        sleep "$PollInterval"
    done
    echo "Orca did not start: $(tail -n 3 "$OrcaLog.out" 2>/dev/null)"
    return 1
}

# True when Orca's speech reaches speech-dispatcher and the speech server has
# started its espeak-ng voice (which keeps a log of its own).
speech_reaches_espeak() {
    grep -aq "SPEECH DISPATCHER: Speaking" "$OrcaLog" && [[ -e $XDG_RUNTIME_DIR/speech-dispatcher/log/espeak-ng.log ]]
}

# Ends Orca and the speech server it started for this runtime folder.
stop_orca() {
    if [[ -n $OrcaPid ]]; then
        kill "$OrcaPid" 2>/dev/null
        wait_exit "$OrcaPid" 10 || kill -9 "$OrcaPid" 2>/dev/null
        wait "$OrcaPid" 2>/dev/null
    fi
    OrcaPid=
    local pidFile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid speechPid
    speechPid=$(cat "$pidFile" 2>/dev/null)
    [[ $speechPid =~ ^[0-9]+$ ]] && kill "$speechPid" 2>/dev/null
    return 0
}

# The utterances of a piece of Orca's log, one a line.
speech_lines() {
    tr -d '\r' | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\?[ ]*\[\?{.*}\]\?\$/\1/p"
}

# Everything said since the mark, one utterance a line.
spoken() {
    tail -c +"$((SpeechMark + 1))" "$OrcaLog" 2>/dev/null | speech_lines
}

# Forgets what was said so far.
mark_speech() {
    SpeechMark=$(stat -c %s "$OrcaLog" 2>/dev/null || echo 0)
}

# wait_spoken TEXT [SECONDS]: waits until an utterance since the mark holds the
# text (a plain string, not a pattern).
wait_spoken() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        spoken | grep -qF -- "$1" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_any_spoken [SECONDS]: waits until anything at all is said after the mark.
wait_any_spoken() {
    local tries=$((${1:-10} * 10))
    while ((tries-- > 0)); do
        [[ -n $(spoken) ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# expect_spoken TEXT...: each text is said since the mark, in that order
# (each in an utterance at or after the one holding the text before it).
expect_spoken() {
    local text
    for text; do
        wait_spoken "$text" || fail "Orca did not say '$text'; it said: $(spoken | tr '\n' '|')"
    done
    spoken | awk -v texts="$(printf '%s\n' "$@")" '
        BEGIN { n = split(texts, want, "\n"); if (want[n] == "") n--; i = 1 }
        { while (i <= n && index($0, want[i]) > 0) i++ }
        END { exit i <= n }' ||
        fail "Orca said '$*' out of order: $(spoken | tr '\n' '|')"
}

# expect_unspoken TEXT: no utterance since the mark holds the text.
expect_unspoken() {
    spoken | grep -qF -- "$1" && fail "Orca said '$1': $(spoken | tr '\n' '|')"
    return 0
}
