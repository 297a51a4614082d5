#!/usr/bin/env bash
# Ondulor in a Wayland session: a weston of the test's own, with XWayland, drawn
# into an Xvfb screen (weston's X11 back end) so that the screen can be looked at
# and keys typed as on a keyboard, through the compositor. Qt's Wayland platform
# is installed and WAYLAND_DISPLAY set, as in a Debian Wayland session, and the
# program is started without QT_QPA_PLATFORM. It must come up on X11 through
# XWayland; the keys must reach the chart while the legend is shown, also after
# a dialog has been and gone; no dialog may offer to be maximized; the windows
# must stand on the screen, the dialogs over the main window. A picture of the
# screen after each step lands in SCREENSHOTS (wayland-NN-step.png).
#
#     waylanddesktop.sh PROGRAM SOURCE_DIR SCREENSHOTS
set -u
program=$1 source=$2 screenshots=$3

missing=()
for tool in weston Xwayland Xvfb xdotool xprop xwininfo import compare; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'install ok installed' || missing+=(qt6-wayland)
if ((${#missing[@]} > 0)); then
    echo "SKIP: the Wayland test needs ${missing[*]} (scripts/setup.sh installs them)"
    exit 77
fi

# shellcheck source=../e2e/xsession.sh
source "$source/tests/e2e/xsession.sh"

work=$(mktemp -d)
xvfb_pid= weston_pid= program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir -p "$screenshots"
rm -f "$screenshots"/wayland-*.png
step=0
# The screen as the compositor shows it.
shoot() {
    step=$((step + 1))
    DISPLAY=$screen import -window root "$screenshots/$(printf 'wayland-%02d-%s.png' "$step" "$1")" 2>/dev/null
}
give_up() {
    echo "FAIL: $*"
    echo "--- weston"; cat "$work/weston.log"
    echo "--- program"; cat "$work/program.log" 2>/dev/null
    exit 1
}

# The screen: Xvfb on a free display, without a window manager of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [[ -s $work/display ]] && break; sleep "$PollInterval"; done
[[ -s $work/display ]] || give_up "Xvfb did not start"
screen=:$(tr -dc '0-9' <"$work/display")

# The compositor, with XWayland, filling most of the screen. Its X server starts
# when the first X client comes, on the display that weston names in its log.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=ondulor-test-$$
DISPLAY=$screen weston --backend=x11-backend.so --use-pixman --width=1200 --height=960 \
    --xwayland --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
xwayland=
for _ in $(seq 1 100); do
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
    [[ -n $xwayland && -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep "$PollInterval"
done
[[ -n $xwayland ]] || give_up "weston did not start with XWayland"

# A Wayland session as a desktop gives it: both displays and the session type,
# and no platform chosen by the user. The windows are looked for on XWayland.
export DISPLAY=$xwayland WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
windir=$work/windir
mkdir -p "$windir" "$work/prints"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\nDisplayLegend=1\n' >"$windir/Ondulor.ini"
printf '[windows]\ndevice=PDF Printer,PDF,%s\n' "$work/prints" >"$windir/win.ini"
ONDULOR_WINDIR=$windir "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# Keys as the keyboard gives them: into weston's window on the Xvfb screen, from
# where the compositor hands them to the window that has its keyboard focus.
keys() { DISPLAY=$screen xdotool key --delay 60 "$@"; }

# WIDTH HEIGHT X Y of a window on the screen, and whether one lies inside another.
inside() {
    local w h x y W H X Y
    read -r w h x y <<<"$1"
    read -r W H X Y <<<"$2"
    ((x >= X && y >= Y && x + w <= X + W && y + h <= Y + H))
}
output="1200 960 0 0"

# A dialog offers to be maximized when its size is not fixed, or when its Motif
# hints leave maximize to it: in the functions (bit 0x10) or in the decorations
# (bit 0x40), where bit 0x1 of a field means all but the bits given and a field
# not given means all. weston's X window manager draws the boxes that the
# decorations give, whatever the functions say.
offers_maximize() {
    local sizes min max
    sizes=$(xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null)
    min=$(sed -n 's/.*program specified minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$sizes")
    max=$(sed -n 's/.*program specified maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$sizes")
    [[ -n $min && $min == "$max" ]] || return 0
    local hints flags functions decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r flags functions decorations _ <<<"$hints"
    [[ -n $flags ]] || return 0
    granted() { # FIELD BIT: the field grants the bit
        if (($1 & 1)); then ! (($1 & $2)); else (($1 & $2)); fi
    }
    ((flags & 1)) || return 0
    granted "$functions" 0x10 && return 0
    ((flags & 2)) || return 0
    granted "$decorations" 0x40
}

# weston sets a window a few pixels off the place it asks for, inside a frame
# whose size it does not tell (no _NET_FRAME_EXTENTS), so a window may pass the
# edge of the screen by weston's frame border.
WestonBorder=8
on_screen() {
    local w h x y
    read -r w h x y <<<"$1"
    inside "$((w - 2 * WestonBorder)) $((h - 2 * WestonBorder)) $((x + WestonBorder)) $((y + WestonBorder))" "$output"
}

main=$(wait_window '^Ondulor: Ada Lovelace$' 15) || { shoot start-failed; give_up "no main window on XWayland ($xwayland): the program did not run on X11"; }
legend=$(wait_window '^Ondulor$' 10) || fail "no legend"
sleep 0.5
shoot started-on-xwayland
grep -qi 'wayland' "$work/program.log" && fail "the program speaks of Wayland: $(cat "$work/program.log")"
mainRect=$(window_rect "$main")
inside "$mainRect" "$output" || fail "the main window ($mainRect) is not wholly on the screen"
[[ -n ${legend:-} ]] && { legendRect=$(window_rect "$legend"); inside "$legendRect" "$output" || fail "the legend ($legendRect) is not on the screen"; }

# wait_keyboard_on ID: waits until the X server gives the window the keyboard.
wait_keyboard_on() {
    local _
    for _ in $(seq 1 50); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# The chart's own picture, from the X server, before and after keys.
chart_changes_with() {
    local before=$work/before.png after=$work/after.png
    import -window "$main" "$before" 2>/dev/null
    keys "$@"
    local _
    for _ in $(seq 1 50); do
        import -window "$main" "$after" 2>/dev/null
        same_picture "$before" "$after" || return 0
        sleep "$PollInterval"
    done
    return 1
}
chart_changes_with Right Right Right || fail "the arrow keys do not reach the chart while the legend is shown"
shoot arrows-moved-the-day

# Each dialog from its key: it opens over the main window, takes the keys
# (Escape closes it) and offers no maximize; the keys then reach the chart again.
for dialog in "p:Ondulor: People" "v:Ondulor: View" "r:Ondulor: Print"; do
    key=${dialog%%:*} caption=${dialog#*:} name=$(tr 'A-Z: ' 'a-z--' <<<"${dialog#*: }")
    keys "$key"
    if ! window=$(wait_window "^$caption\$" 10); then
        shoot "$name-failed"
        fail "the key $key does not open $caption"
        continue
    fi
    sleep 0.5
    shoot "$name"
    rect=$(window_rect "$window")
    echo "$caption: $rect, $(xprop -id "$window" _MOTIF_WM_HINTS WM_NORMAL_HINTS | tr -s '\n\t' '  ')"
    inside "$rect" "$output" || fail "$caption ($rect) is not wholly on the screen"
    read -r dw dh dx dy <<<"$rect"
    inside "1 1 $((dx + dw / 2)) $((dy + dh / 2))" "$(window_rect "$main")" \
        || fail "$caption ($rect) does not stand over the main window ($(window_rect "$main"))"
    offers_maximize "$window" && fail "$caption offers to be maximized: $(xprop -id "$window" _MOTIF_WM_HINTS WM_NORMAL_HINTS | tr '\n' ' ')"
    if [[ $key == v ]]; then
        # The Intuitional box rebuilds the legend one line taller; the new legend
        # must leave the keys with the dialog, whose Escape then still works.
        keys alt+i
        if newLegend=$(wait_window '^Ondulor$' 10 ${legend:-}); then
            [[ -n ${legend:-} ]] && { wait_gone "$legend" 10 || fail "the old legend stays beside the new one"; }
            legend=$newLegend
            sleep 0.5
            shoot view-rebuilt-the-legend
        else
            fail "the Intuitional box of $caption does not rebuild the legend"
        fi
    fi
    if [[ $key == r ]]; then
        # Print writes the chart through the PDF printer.
        keys Return
        wait_gone "$window" 10 || { fail "Return does not reach $caption"; continue; }
        printed=
        for _ in $(seq 1 100); do
            printed=$(find "$work/prints" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
            [[ -n $printed ]] && break
            sleep "$PollInterval"
        done
        [[ -n $printed ]] || fail "Print wrote no PDF file into $work/prints"
    else
        keys Escape
        wait_gone "$window" 10 || { fail "Escape does not reach $caption"; continue; }
    fi
    wait_keyboard_on "$main" || fail "after $caption the keyboard goes to $(xdotool getwindowfocus getwindowname 2>/dev/null)"
    chart_changes_with Left || fail "after $caption the keys do not reach the chart"
done
shoot after-the-dialogs

# F1 on the chart shows the help, which stands on the screen.
keys F1
if help=$(wait_window '^Ondulor Help$' 10); then
    sleep 0.5
    shoot help
    rect=$(window_rect "$help")
    on_screen "$rect" || fail "the help window ($rect) is not wholly on the screen"
else
    shoot help-failed
    fail "F1 does not reach the chart"
fi

kill -0 "$program_pid" 2>/dev/null || fail "the program has ended"
echo "--- where the windows stand (WIDTH HEIGHT X Y)"
for window in $(xdotool search --onlyvisible --classname '.' 2>/dev/null); do
    echo "$(xdotool getwindowname "$window"): $(window_rect "$window")"
done
kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
program_pid=

# The first start, with no one in the names database, shows the help that tells
# the user to press the People button; the help must leave that button seen.
# The button is the first of the tool bar, at the top left of the main window.
ToolButtonWidth=52 ToolButtonHeight=42
mkdir -p "$work/first"
ONDULOR_WINDIR=$work/first "$program" >>"$work/program.log" 2>&1 &
program_pid=$!
if help=$(wait_window '^Ondulor Help$' 15) && main=$(wait_window '^Ondulor$' 10); then
    sleep 0.5
    shoot first-start-help
    read -r _ _ mx my <<<"$(window_rect "$main")"
    read -r hw hh hx hy <<<"$(window_rect "$help")"
    if ((hx < mx + ToolButtonWidth && hx + hw > mx && hy < my + ToolButtonHeight && hy + hh > my)); then
        fail "the first-start help ($hw $hh $hx $hy) covers the People button of the main window at $mx,$my"
    fi
    on_screen "$hw $hh $hx $hy" || fail "the first-start help ($hw $hh $hx $hy) is not wholly on the screen"
else
    shoot first-start-help-failed
    fail "the first start shows no help beside an empty main window"
fi
if ((failures > 0)); then
    echo "--- weston"; cat "$work/weston.log"
    echo "--- program"; cat "$work/program.log"
    echo "$failures check(s) failed"
    exit 1
fi
echo "Wayland session: the program on XWayland, keys on the chart with the legend, dialogs without maximize: all right"
