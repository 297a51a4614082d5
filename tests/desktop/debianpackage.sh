#!/usr/bin/env bash
# The Debian package as a Debian user gets it: cpack makes it from the built
# tree, its files and control fields are those of the install layout under /usr
# with the dependencies of what it links, lintian finds no error in it and every
# warning it gives is explained in the README, and the program extracted from it
# into a temporary root, started under an X server of the test's own, paints its
# chart, finds its help file and its message file, and opens the Print dialog
# through the printer driver beside it.
#
#     debianpackage.sh CPACK BUILD_DIR SOURCE_DIR VERSION DESKTOP_ID SCREENSHOTS
set -u
cpack=$1 build=$2 source=$3 version=$4 id=$5 screenshots=$6

missing=()
for tool in dpkg-deb dpkg-shlibdeps lintian Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]} > 0)); then
    echo "SKIP: the package test needs ${missing[*]} (scripts/setup.sh installs them)"
    exit 77
fi

# shellcheck source=../e2e/xsession.sh
source "$source/tests/e2e/xsession.sh"

work=$(mktemp -d)
program_pid=
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# cpack installs the built tree into its own staging folder: it builds nothing.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$work/package/ondulor_${version}_$arch.deb
[[ -f $deb ]] || { ls "$work/package"; echo "FAIL: cpack made no $deb"; exit 1; }

# The files: the install layout under /usr, and the copyright, changelog and
# manual page that Debian asks of every package.
expected=$(sort <<EOF
./usr/bin/ondulor -> ../lib/ondulor/Ondulor
./usr/lib/ondulor/CHARTSVG.DLL
./usr/lib/ondulor/CUPS.DRV
./usr/lib/ondulor/Ondulor
./usr/lib/ondulor/Ondulor.dat
./usr/lib/ondulor/Ondulor.hlp
./usr/lib/ondulor/PDF.DRV
./usr/share/applications/$id.desktop
./usr/share/doc/ondulor/changelog.gz
./usr/share/doc/ondulor/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/22x22/apps/$id.png
./usr/share/icons/hicolor/24x24/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/man/man1/ondulor.1.gz
./usr/share/metainfo/$id.metainfo.xml
EOF
)
found=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort)
[[ $found == "$expected" ]] || fail "the package's files differ from the install layout:
$(diff <(echo "$expected") <(echo "$found"))"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == ondulor ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not the project's $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no Maintainer or Description"
depends=$(field Depends)
for package in fonts-liberation2 libc6 libcups2 libqt6core6 libqt6gui6 libqt6svg6 libqt6widgets6 libstdc++6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends does not name $package: $depends"
done
# No maintainer scripts: the desktop's own triggers take up the desktop entry,
# the icons and the metadata, and the drivers need no linker cache.
controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[[ $controls == "control md5sums " ]] || fail "the control archive holds '$controls'"

# lintian: no error, and each warning named in the README with its reason.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
grep '^E: ' "$work/lintian.log" && fail "lintian reports errors"
for tag in $(awk '/^W: / { print $3 }' "$work/lintian.log" | sort -u); do
    grep -q -- "$tag" "$source/README.md" || fail "lintian warns '$tag', which the README does not explain"
done

# The program from the extracted package, started through /usr/bin/ondulor.
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
link=$root/usr/bin/ondulor
[[ $(realpath "$link") == "$root/usr/lib/ondulor/Ondulor" ]] || fail "usr/bin/ondulor does not lead to the program"

mkdir -p "$screenshots"
rm -f "$screenshots"/package-*.png
start_desktop "$work/desktop.log" || { cat "$work/desktop.log"; echo "FAIL: no desktop"; exit 1; }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
start_program() {
    ONDULOR_WINDIR=$1 "$link" >>"$work/program.log" 2>&1 &
    program_pid=$!
}
stop_program() {
    kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=
}

# An empty names database opens the help file at the first start.
mkdir -p "$work/first"
start_program "$work/first"
if help=$(wait_window '^Ondulor Help$' 10); then
    screenshot "$screenshots/package-01-first-start-help.png"
else
    screenshot "$screenshots/package-01-first-start-help-failed.png"
    fail "the packaged program does not show its help file"
fi
stop_program

# With a person: the chart paints its Physical curve, the interpretation reads
# the message file, and the Print dialog measures the built-in PDF printer
# through its driver.
windir=$work/person
mkdir -p "$windir" "$work/prints"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\nDisplayLegend=0\n' >"$windir/Ondulor.ini"
printf '[windows]\ndevice=PDF Printer,PDF,%s\n' "$work/prints" >"$windir/win.ini"
start_program "$windir"
if main=$(wait_window '^Ondulor: Ada Lovelace$' 10); then
    read -r w h _ _ <<<"$(window_rect "$main")"
    grab_settled "$main" "$screenshots/package-02-chart.png"
    picture_has_colour "$screenshots/package-02-chart.png" "${w}x${h}+0+0" '#FF0000' \
        || fail "the chart shows no Physical curve (package-02-chart.png)"
    xdotool windowfocus --sync "$main"
    press i
    if wait_window '^Ondulor: Ada Lovelace$' 10 "$main" >/dev/null; then
        [[ -z $(windows_named '^File Open Error$') ]] || fail "the interpretation found no message file"
    else
        fail "the packaged program shows no interpretation"
    fi
    screenshot "$screenshots/package-03-interpretation.png"
    xdotool windowfocus --sync "$main"
    press r
    if wait_window '^Ondulor: Print$' 10 >/dev/null; then
        screenshot "$screenshots/package-04-print.png"
    else
        screenshot "$screenshots/package-04-print-failed.png"
        fail "the packaged program opens no Print dialog$([[ -n $(windows_named 'Print Error') ]] && echo ': a Print Error')"
    fi
else
    screenshot "$screenshots/package-02-chart-failed.png"
    fail "the packaged program's main window did not come up"
fi
stop_program

if ((failures > 0)); then
    echo "--- lintian"; cat "$work/lintian.log"
    echo "--- program output"; cat "$work/program.log"
    echo "$failures check(s) failed"
    exit 1
fi
echo "$(basename "$deb"): files, control fields, lintian and the extracted program: all right"
