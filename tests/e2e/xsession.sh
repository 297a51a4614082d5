# A desktop of the test's own for driving the programs as a person would: an X
# server on a free display with a window manager (openbox, or one named), the
# windows found by their titles, keys and clicks sent to the window that has the
# focus, and screenshots.
# Sourced by bash scripts; every wait is bounded and polls for its condition.
#
# Windows are X window ids as xdotool gives them. A window "appears" when it is
# mapped and viewable; windows that were there before are told apart by id.

XvfbPid=
WindowManagerPid=
# Programs a window manager needs beside it (kwin's shortcut service).
WindowManagerHelperPids=()
# How often and how long the waits look again: 100 ms, for at most 10 s unless
# the caller says otherwise.
PollInterval=0.1

# need_tools_or_skip TOOL...: without one of the tools there is no desktop to
# drive, and the script ends as skipped (77).
need_tools_or_skip() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
    done
}

# need_tools TOOL...: the script cannot tell anything without them, and fails.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
    done
}

# run_on_own_session_bus SCRIPT ARG...: runs SCRIPT again on a D-Bus session of
# its own and ends with its status; inside that session it returns at once. The
# bus and the accessibility bus it starts get a home and a runtime folder of their
# own: the accessibility bus puts its socket there, and a second run at the same
# time (another suite, another user's test) must not take it away.
run_on_own_session_bus() {
    [[ -n ${OndulorOwnBus:-} ]] && return 0
    local script=$1 busHome status
    shift
    export OndulorOwnBus=1
    busHome=$(mktemp -d)
    chmod 0700 "$busHome"
    HOME=$busHome XDG_RUNTIME_DIR=$busHome XDG_CACHE_HOME=$busHome/.cache \
        dbus-run-session -- bash "$script" "$@"
    status=$?
    rm -rf "$busHome"
    exit "$status"
}

# The window managers a desktop can have, and how each is started on the display
# for a test: no session manager, no compositing where that can be left out, no
# replacing of another window manager on a display of the test's own.
window_manager_command() {
    case $1 in
    openbox) echo "openbox --sm-disable" ;;
    mutter) echo "mutter --x11 --sm-disable" ;;
    xfwm4) echo "xfwm4 --compositor=off --sm-client-disable" ;;
    kwin_x11) echo "kwin_x11" ;;
    marco) echo "marco --no-composite" ;;
    metacity) echo "metacity" ;;
    icewm) echo "icewm" ;;
    fluxbox) echo "fluxbox" ;;
    *) return 1 ;;
    esac
}

# start_desktop LOG [WINDOW_MANAGER]: starts Xvfb on the first free display (the
# server picks it itself and tells through -displayfd) and the window manager on
# it, openbox unless named; exports DISPLAY. Gives 1 on failure, with the reason
# at the end of LOG. kwin gets its global shortcut service beside it (without it
# Alt+F4 does nothing) and runs without compositing; mutter and kwin want a
# session bus of the caller's own (DBUS_SESSION_BUS_ADDRESS).
start_desktop() {
    local log=$1 manager=${2:-openbox} numberFile command
    command=$(window_manager_command "$manager") || { echo "no window manager called $manager" >>"$log"; return 1; }
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" >"$log" 2>&1 &
    XvfbPid=$!
    local _
    for _ in $(seq 1 100); do
        [[ -s $numberFile ]] && break
        kill -0 "$XvfbPid" 2>/dev/null || break
        sleep "$PollInterval"
    done
    local number
    number=$(tr -dc '0-9' <"$numberFile")
    rm -f "$numberFile"
    [[ -n $number ]] || return 1
    export DISPLAY=:$number
    if [[ $manager == fluxbox ]]; then
        # Its style sets a wallpaper through a helper that fails on a bare server
        # and says so in a window of its own, which takes the keys at a moment of
        # its choosing. The user's overlay file keeps the background as it is.
        mkdir -p "$HOME/.fluxbox"
        [[ -e $HOME/.fluxbox/overlay ]] || echo 'background: none' >"$HOME/.fluxbox/overlay"
    fi
    if [[ $manager == kwin_x11 ]]; then
        kglobalaccel5 >>"$log" 2>&1 &
        WindowManagerHelperPids+=($!)
        export KWIN_COMPOSE=N
    fi
    $command >>"$log" 2>&1 &
    WindowManagerPid=$!
    # The window manager is up when it has announced itself on the root window.
    for _ in $(seq 1 150); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WindowManagerPid" 2>/dev/null || { echo "$manager ended" >>"$log"; return 1; }
        sleep "$PollInterval"
    done
    echo "$manager did not announce itself within 15 s" >>"$log"
    return 1
}

# end_process PID: asks a process the script started to end and reaps it; one
# that is still there after 5 s is killed. fluxbox can hang in its own handler
# of the request, and a test that waited for it would never end.
end_process() {
    [[ -n $1 ]] && kill "$1" 2>/dev/null || return 0
    wait_exit "$1" 5 || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

stop_desktop() {
    end_process "$WindowManagerPid"
    local helper
    for helper in "${WindowManagerHelperPids[@]}"; do
        end_process "$helper"
    done
    end_process "$XvfbPid"
    WindowManagerPid=
    WindowManagerHelperPids=()
    XvfbPid=
    return 0
}

# The ids of the viewable windows whose title matches the extended regular
# expression, one a line. The title is the one the window manager shows (the
# UTF-8 name before the old one, which a window may leave empty), so the
# windows are listed by their class, which every program window has.
windows_named() {
    local window
    for window in $(xdotool search --onlyvisible --classname '.' 2>/dev/null); do
        [[ $(xdotool getwindowname "$window" 2>/dev/null) =~ $1 ]] && echo "$window"
    done
    return 0
}

# wait_window REGEX [SECONDS] [ID...]: prints the id of a viewable window whose
# title matches, other than the ids given, as soon as there is one.
wait_window() {
    local pattern=$1 seconds=${2:-10}
    shift 2 2>/dev/null || shift $#
    local tries=$((seconds * 10)) window known
    while ((tries-- > 0)); do
        for window in $(windows_named "$pattern"); do
            for known in "$@"; do [[ $window == "$known" ]] && continue 2; done
            echo "$window"
            return 0
        done
        sleep "$PollInterval"
    done
    return 1
}

# wait_focused REGEX [SECONDS] [ID...]: prints the id of the window that has the
# keyboard focus once its title matches and it is none of the ids given. It must
# hold the focus on two looks in a row, so that a window that is just going
# away (a progress box) is not taken for the one that comes after it.
wait_focused() {
    local pattern=$1 seconds=${2:-10}
    shift 2 2>/dev/null || shift $#
    local tries=$((seconds * 10)) window candidate="" known
    while ((tries-- > 0)); do
        window=$(xdotool getactivewindow 2>/dev/null)
        for known in "$@"; do [[ $window == "$known" ]] && window=""; done
        if [[ -n $window ]] && window_viewable "$window" &&
            [[ $(xdotool getwindowname "$window" 2>/dev/null) =~ $pattern ]]; then
            if [[ $window == "$candidate" ]]; then
                echo "$window"
                return 0
            fi
            candidate=$window
        else
            candidate=""
        fi
        sleep "$PollInterval"
    done
    return 1
}

# True while the window exists and is viewable.
window_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# wait_viewable ID [SECONDS]: waits until the window is mapped and viewable.
wait_viewable() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        window_viewable "$1" && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_gone ID [SECONDS]: waits until the window is closed or unmapped.
wait_gone() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        window_viewable "$1" || return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_title ID REGEX [SECONDS]: waits until the window's title matches.
wait_title() {
    local tries=$((${3:-10} * 10))
    while ((tries-- > 0)); do
        [[ $(xdotool getwindowname "$1" 2>/dev/null) =~ $2 ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_active ID [SECONDS]: waits until the window has the keyboard focus, as the
# window manager says.
wait_active() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_exit PID [SECONDS]: waits until the process has ended.
wait_exit() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_file PATH [SECONDS]: waits until the file exists and is not empty.
wait_file() {
    local tries=$((${2:-10} * 10))
    while ((tries-- > 0)); do
        [[ -s $1 ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# Keys and text for the window that has the focus: xdotool's key names
# ("alt+y", "Return", "Next") and literal text.
press() {
    xdotool key --delay 40 "$@"
}
type_text() {
    xdotool type --delay 20 "$1"
}

# click ID X Y: a left click at a point of the window's inside. The pointer then
# goes to the top edge of the screen, where only the window manager's title
# bars reach, so that no control under it is drawn lit up in a picture taken
# afterwards.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1 mousemove 640 1
}

# The inside of a window on the screen as "WIDTH HEIGHT X Y".
window_rect() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print w, h, x, y }'
}

# wait_legend_inside ID [SECONDS]: waits until a viewable window titled "Ondulor"
# other than ID stands wholly inside the window ID, as the legend does over the chart.
wait_legend_inside() {
    local main=$1 tries=$((${2:-10} * 10)) window mw mh mx my w h x y
    while ((tries-- > 0)); do
        read -r mw mh mx my <<<"$(window_rect "$main")"
        for window in $(windows_named '^Ondulor$'); do
            [[ $window == "$main" ]] && continue
            read -r w h x y <<<"$(window_rect "$window")"
            [[ -n $w && -n $mw ]] || continue
            ((x >= mx && y >= my && x + w <= mx + mw && y + h <= my + mh)) && return 0
        done
        sleep "$PollInterval"
    done
    return 1
}

# The whole screen into a PNG file.
screenshot() {
    import -window root "$1" 2>/dev/null
}

# grab ID FILE: the screen's pixels where the window stands, so that small
# windows of the program over it (the legend) are part of the picture.
grab() {
    local w h x y
    read -r w h x y <<<"$(window_rect "$1")"
    [[ -n $w ]] || return 1
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2" 2>/dev/null
}

# picture_has_colour FILE GEOMETRY HEX: true when the part WxH+X+Y of the picture
# holds a pixel of the colour #RRGGBB.
picture_has_colour() {
    convert "$1" -crop "$2" +repage -format %c histogram:info:- 2>/dev/null | grep -qi "$3"
}

# wait_size ID WIDTH HEIGHT [SECONDS]: waits until the window's inside has the size.
wait_size() {
    local tries=$((${4:-5} * 10)) w h
    while ((tries-- > 0)); do
        read -r w h _ _ <<<"$(window_rect "$1")"
        [[ "$w $h" == "$2 $3" ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# wait_maximized ID [SECONDS]: waits until the window manager shows the window
# maximized both ways.
wait_maximized() {
    local tries=$((${2:-5} * 10)) state
    while ((tries-- > 0)); do
        state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
        [[ $state == *_NET_WM_STATE_MAXIMIZED_HORZ* && $state == *_NET_WM_STATE_MAXIMIZED_VERT* ]] && return 0
        sleep "$PollInterval"
    done
    return 1
}

# The number of pixels in which two pictures differ; "size" when their sizes do.
pixels_differing() {
    local count
    count=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ $count =~ ^[0-9]+$ ]] && echo "$count" || echo "size"
}

same_picture() {
    [[ $(pixels_differing "$1" "$2") == 0 ]]
}

# grab_settled ID FILE [SECONDS]: grabs until two grabs in a row agree, so that
# the picture is not taken half painted.
grab_settled() {
    local tries=$((${3:-5} * 10)) previous
    previous=$(mktemp --suffix=.png)
    grab "$1" "$previous" || { rm -f "$previous"; return 1; }
    while ((tries-- > 0)); do
        sleep "$PollInterval"
        grab "$1" "$2" || break
        if same_picture "$previous" "$2"; then
            rm -f "$previous"
            return 0
        fi
        cp "$2" "$previous"
    done
    rm -f "$previous"
    return 1
}

# wait_picture ID FILE same|different REFERENCE [SECONDS]: grabs the window into
# FILE until it is the same as, or different from, the reference picture.
wait_picture() {
    local window=$1 file=$2 wanted=$3 reference=$4 tries=$((${5:-5} * 10))
    while ((tries-- > 0)); do
        if grab "$window" "$file"; then
            if same_picture "$file" "$reference"; then
                [[ $wanted == same ]] && return 0
            else
                [[ $wanted == different ]] && return 0
            fi
        fi
        sleep "$PollInterval"
    done
    return 1
}

# wait_in_front ID [SECONDS]: waits until no other window covers the window: the
# screen shows there what the window itself holds (the server gives no pixels
# for a covered part of a window).
wait_in_front() {
    local tries=$((${2:-5} * 10)) own onScreen
    own=$(mktemp --suffix=.png)
    onScreen=$(mktemp --suffix=.png)
    while ((tries-- > 0)); do
        if import -window "$1" "$own" 2>/dev/null && grab "$1" "$onScreen" && same_picture "$own" "$onScreen"; then
            rm -f "$own" "$onScreen"
            return 0
        fi
        sleep "$PollInterval"
    done
    rm -f "$own" "$onScreen"
    return 1
}
