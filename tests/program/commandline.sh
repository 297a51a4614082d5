#!/usr/bin/env bash
# Both programs on the command line, as a user meets them in a terminal, over
# ssh or on a text console: with no display at all, or one that no server
# answers, each says in one line that it needs a graphical desktop and ends with
# status 1, not the toolkit's abort; --help and --version print the usage and
# the version on the standard output and end with status 0 without a display;
# an unknown option or an argument gets one line on the standard error and
# status 2. Each program is started through a link of the name a user types
# (ondulor, install), and the manual page names every option and variable that
# the usage names.
#
#     commandline.sh ONDULOR INSTALL MANUAL_PAGE VERSION
set -u
ondulor=$1 install=$2 manual=$3 version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
ln -s "$ondulor" "$work/bin/ondulor"
ln -s "$install" "$work/bin/install"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A display number that no X server of this machine holds.
free_display=990
while [[ -e /tmp/.X$free_display-lock || -e /tmp/.X11-unix/X$free_display ]]; do
    free_display=$((free_display + 1))
done

# run ENVIRONMENT PROGRAM ARGUMENT...: runs the program in a session of nothing
# but the environment given (and a home of its own); sets status, out and err.
run() {
    local environment=$1
    shift
    # shellcheck disable=SC2086 # the environment is a list of words
    env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" $environment \
        timeout 30 "$work/bin/$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(<"$work/out")
    err=$(<"$work/err")
}

# expect WHAT STATUS: the status, and stdout or stderr empty as the case asks.
expect_status() {
    [[ $status == "$2" ]] || fail "$1: status $status, not $2 (stdout '${out:0:200}', stderr '${err:0:300}')"
}

no_display=""
for program in ondulor install; do
    # No display at all, a display without a server, a Wayland display without
    # a compositor, and the X11 platform asked for by name: one line, status 1.
    while IFS='|' read -r what environment arguments; do
        # shellcheck disable=SC2086 # the arguments are a list of words
        run "$environment" "$program" $arguments
        expect_status "$program, $what" 1
        [[ $err == "$program needs a graphical desktop (no X or Wayland display found)" ]] \
            || fail "$program, $what: says '$err'"
        [[ -z $out ]] || fail "$program, $what: prints '$out' on the standard output"
    done <<EOF
no display|$no_display|
an X display that no server answers|DISPLAY=:$free_display|
a Wayland display with no compositor|WAYLAND_DISPLAY=wayland-test|
a Wayland session without a display|XDG_SESSION_TYPE=wayland|
X11 by name, with no X display|QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-test|
-display naming a display without a server||-display :$free_display
EOF

    # The usage and the version, without a display.
    for help in --help -h; do
        run "" "$program" "$help"
        expect_status "$program $help" 0
        [[ -z $err ]] || fail "$program $help: says '$err' on the standard error"
        [[ ${out%%$'\n'*} == "Usage: $program [OPTION]..." ]] || fail "$program $help: begins '${out%%$'\n'*}'"
        for word in --help --version DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM ONDULOR_WINDIR XDG_CONFIG_HOME; do
            [[ $out == *"$word"* ]] || fail "$program $help: the usage does not name $word"
        done
    done
    run "" "$program" --version
    expect_status "$program --version" 0
    [[ -z $err ]] || fail "$program --version: says '$err' on the standard error"
    [[ $out == *"$version"* && $out == *"GPL version 3 or later"* ]] || fail "$program --version: prints '$out'"
    # A toolkit option before it is the toolkit's, not an error.
    run "" "$program" -style Fusion --version
    expect_status "$program -style Fusion --version" 0

    # What the user did not mean: one line on the standard error, status 2, and
    # nothing started, with a display or without.
    while IFS='|' read -r arguments message; do
        # shellcheck disable=SC2086
        run "DISPLAY=:$free_display" "$program" $arguments
        expect_status "$program $arguments" 2
        [[ $err == "$program: $message (see $program --help)" ]] || fail "$program $arguments: says '$err'"
        [[ -z $out ]] || fail "$program $arguments: prints '$out' on the standard output"
    done <<'EOF'
--frobnicate|unknown option '--frobnicate'
-x --help|unknown option '-x'
Ada|unexpected argument 'Ada'
-display|option '-display' needs a value
EOF

    # A usage that cannot be written is a failure, not a success.
    env -i HOME="$work/home" PATH=/usr/bin:/bin timeout 30 "$work/bin/$program" --help >/dev/full 2>"$work/err"
    status=$?
    [[ $status == 1 && -s $work/err ]] || fail "$program --help >/dev/full: status $status, says '$(<"$work/err")'"
done

# A program file without its program module, or with a module that is no library:
# --help still answers, and starting says in one line which file cannot be
# loaded and why, with status 1.
alone=$work/alone
mkdir "$alone"
cp "$ondulor" "$alone/Ondulor"
for module in missing broken; do
    [[ $module == broken ]] && echo "not a library" >"$alone/ONDULOR.DLL"
    for arguments in --help ""; do
        env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" ONDULOR_WINDIR="$work/alone-windows" \
            QT_QPA_PLATFORM=offscreen timeout 30 "$alone/Ondulor" $arguments >"$work/out" 2>"$work/err"
        status=$? out=$(<"$work/out") err=$(<"$work/err")
        if [[ -n $arguments ]]; then
            expect_status "the program file with its module $module, $arguments" 0
            continue
        fi
        expect_status "the program file with its module $module" 1
        [[ $err == "Ondulor: cannot load the program module: $alone/ONDULOR.DLL: "* && $err != *$'\n'* ]] ||
            fail "the program file with its module $module says '$err'"
    done
done

# The usage says where the names database is, for the environment it runs in.
run "" ondulor --help
[[ $out == *"$work/home/.config/ondulor/Ondulor.ini"* ]] || fail "the usage does not name ~/.config/ondulor/Ondulor.ini"
run "ONDULOR_WINDIR=$work/names" ondulor --help
[[ $out == *"$work/names/Ondulor.ini"* ]] || fail "the usage does not name \$ONDULOR_WINDIR/Ondulor.ini"
run "XDG_CONFIG_HOME=$work/config" ondulor --help
[[ $out == *"$work/config/ondulor/Ondulor.ini"* ]] || fail "the usage does not name \$XDG_CONFIG_HOME/ondulor/Ondulor.ini"

# The manual page, as man shows it, names every option and variable of the usage.
if command -v man >/dev/null; then
    page=$(MANWIDTH=200 man -l "$manual" 2>/dev/null | col -b)
    run "" ondulor --help
    for word in $(grep -oE -- '--?[a-z]+|\b[A-Z][A-Z_]{5,}\b' <<<"$out" | sort -u); do
        [[ $page == *"$word"* ]] || fail "the manual page does not name '$word', which the usage names"
    done
    for section in OPTIONS "EXIT STATUS" ENVIRONMENT; do
        [[ $page == *"$section"* ]] || fail "the manual page has no $section"
    done
else
    echo "NOTE: no man: the manual page is not compared with the usage"
fi

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "both programs on the command line: no display, --help, --version, wrong options: all right"
