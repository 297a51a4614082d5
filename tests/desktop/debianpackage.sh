#!/usr/bin/env bash
# The Debian package as a Debian user gets it: cpack makes it from the built
# tree twice, at two different times, and both are the same bytes, with every
# time inside them the changelog's date; its files, modes and control fields are
# those of the install layout under /usr with the dependencies of what it links;
# its licence is the GPL, version 3 or later, in a copyright file that Debian's
# own parser reads and that covers every file of the source; lintian gives no
# note that the README does not explain; and the program extracted from it into
# a temporary root, started under an X server of the test's own, paints its
# chart, finds its help file and its message file, and opens the Print dialog.
#
# As root, with apt-get, it then installs the package into this machine's /usr
# with `apt-get install ./….deb`, starts the program from its desktop entry's
# Exec line, purges the package and finds none of its files left. A lock keeps
# two runs at once from installing over each other, and a run that died with the
# package installed is purged by the next. A package named ondulor that a person
# installed is left alone, and that part is skipped.
#
#     debianpackage.sh CPACK CMAKE BUILD_DIR SOURCE_DIR VERSION DESKTOP_ID SCREENSHOTS
set -u
cpack=$1 cmake=$2 build=$3 source=$4 version=$5 id=$6 screenshots=$7
python=/usr/bin/python3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

missing=()
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
"$python" -c 'import debian.copyright' 2>/dev/null || missing+=(python3-debian)
if ((${#missing[@]} > 0)); then
    echo "SKIP: the package test needs ${missing[*]} (scripts/setup.sh installs them)"
    exit 77
fi

# shellcheck source=../e2e/xsession.sh
source "$source/tests/e2e/xsession.sh"

work=$(mktemp -d)
program_pid=
# The install into /usr: its lock, and the mark that a run has the package installed.
lock=/run/lock/ondulor-debian-package-test.lock
mark=/run/lock/ondulor-debian-package-test.installed
installed=
purge_package() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 purge -y ondulor >>"$work/apt.log" 2>&1
}
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    if [[ -n $installed ]]; then
        purge_package && rm -f "$mark"
    fi
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The package is made with the environment a builder has, not the test's, and
# with the umask that Debian's package builds set (the member modes of the
# archive follow it; the modes of the files inside do not).
unset SOURCE_DATE_EPOCH
umask 022
arch=$(dpkg --print-architecture)
deb_name=ondulor_${version}_$arch.deb
# make_package FOLDER: cpack installs the built tree into its own staging folder
# (it builds nothing) and packs it into FOLDER.
make_package() {
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 \
        || { cat "$1.log"; echo "FAIL: cpack -G DEB"; exit 1; }
    [[ -f $1/$deb_name ]] || { ls "$1"; echo "FAIL: cpack made no $1/$deb_name"; exit 1; }
}
listing() { dpkg-deb -c "$1" | sort -k6; }

make_package "$work/package"
deb=$work/package/$deb_name
first=$(date +%s)

# The second build: at a later second and in another time zone, as a rebuild
# elsewhere would be.
while [[ $(date +%s) == "$first" ]]; do sleep 0.1; done
TZ=Pacific/Kiritimati make_package "$work/again"
cmp -s "$deb" "$work/again/$deb_name" || fail "two builds of the package differ:
$(diff <(listing "$deb") <(listing "$work/again/$deb_name") | head -20)"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"

# Every time inside is the changelog's date, unless SOURCE_DATE_EPOCH says another.
gunzip -c "$root/usr/share/doc/ondulor/changelog.gz" >"$work/changelog"
changelog_time=$(dpkg-parsechangelog -l "$work/changelog" -STimestamp)
[[ $changelog_time =~ ^[0-9]+$ ]] || fail "the changelog gives no date: '$changelog_time'"
other=$("$python" "$here/packagetimes.py" "$deb" "$changelog_time")
[[ -z $other ]] || fail "times in the package that are not the changelog's ($changelog_time):
$(head -10 <<<"$other")"
# A third build names its time, under a builder's private umask: its files and
# folders keep their modes.
(umask 077 && SOURCE_DATE_EPOCH=1700000000 make_package "$work/dated")
other=$("$python" "$here/packagetimes.py" "$work/dated/$deb_name" 1700000000)
[[ -z $other ]] || fail "times in the package that are not SOURCE_DATE_EPOCH's:
$(head -10 <<<"$other")"
modes() { dpkg-deb -c "$1" | awk '{ print $1, $2, $3, $6, $7, $8 }' | sort -k4; }
[[ $(modes "$work/dated/$deb_name") == "$(modes "$deb")" ]] || fail "a build under umask 077 has other modes:
$(diff <(modes "$deb") <(modes "$work/dated/$deb_name") | head -20)"

# The files, with their modes: the install layout under /usr, the copyright,
# changelog and manual page that Debian asks of every package, and lintian's
# override. The program module, the drivers and the SVG module are loaded by
# their path, so they are not executable.
expected=$(sort -k2 <<EOF
lrwxrwxrwx ./usr/bin/ondulor -> ../lib/ondulor/Ondulor
-rw-r--r-- ./usr/lib/ondulor/CHARTSVG.DLL
-rw-r--r-- ./usr/lib/ondulor/CUPS.DRV
-rw-r--r-- ./usr/lib/ondulor/ONDULOR.DLL
-rwxr-xr-x ./usr/lib/ondulor/Ondulor
-rw-r--r-- ./usr/lib/ondulor/Ondulor.dat
-rw-r--r-- ./usr/lib/ondulor/Ondulor.hlp
-rw-r--r-- ./usr/lib/ondulor/PDF.DRV
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/doc/ondulor/changelog.gz
-rw-r--r-- ./usr/share/doc/ondulor/copyright
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/22x22/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/24x24/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/$id.png
-rw-r--r-- ./usr/share/lintian/overrides/ondulor
-rw-r--r-- ./usr/share/man/man1/ondulor.1.gz
-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml
EOF
)
contents=$(dpkg-deb -c "$deb")
found=$(awk '$1 !~ /^d/ { mode = $1; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print mode, $0 }' <<<"$contents" | sort -k2)
[[ $found == "$expected" ]] || fail "the package's files or their modes differ from the install layout:
$(diff <(echo "$expected") <(echo "$found"))"
folders=$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }' <<<"$contents")
[[ -z $folders ]] || fail "folders that are not 0755: $folders"
package_files=$(awk '$1 !~ /^d/ { print substr($6, 2) }' <<<"$contents")

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == ondulor ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not the project's $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)', not $arch"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
for package in fonts-liberation2 libc6 libcups2 libqt6core6 libqt6gui6 libqt6svg6 libqt6widgets6 libstdc++6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends does not name $package: $depends"
done
# Qt's Wayland platform runs the program where a Wayland session has no XWayland.
[[ $(field Recommends) == qt6-wayland ]] || fail "Recommends is '$(field Recommends)', not qt6-wayland"
# No maintainer scripts: the desktop's own triggers take up the desktop entry,
# the icons and the metadata, and the drivers need no linker cache.
controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[[ $controls == "control md5sums " ]] || fail "the control archive holds '$controls'"

# The maintainer is the build's setting, and the changelog names the same one.
configured=$(sed -n 's/^ONDULOR_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[[ -n $configured && $(field Maintainer) == "$configured" ]] \
    || fail "Maintainer is '$(field Maintainer)', not the build's ONDULOR_PACKAGE_MAINTAINER '$configured'"
[[ $(dpkg-parsechangelog -l "$work/changelog" -SMaintainer) == "$configured" ]] \
    || fail "the changelog is not signed by the package's maintainer '$configured'"
# A build configured afresh takes DEBFULLNAME and DEBEMAIL, as Debian's tools
# do, unless the setting is given; the changelog it makes is the package's.
# maintainer_of_configure DEBFULLNAME DEBEMAIL SETTING (each may be empty)
maintainer_of_configure() {
    local folder=$work/configure-$RANDOM variables=(-u DEBFULLNAME -u DEBEMAIL) options=(-DONDULOR_BUILD_TESTS=OFF)
    [[ -n $1 ]] && variables+=("DEBFULLNAME=$1")
    [[ -n $2 ]] && variables+=("DEBEMAIL=$2")
    [[ -n $3 ]] && options+=("-DONDULOR_PACKAGE_MAINTAINER=$3")
    env "${variables[@]}" "$cmake" "${options[@]}" -S "$source" -B "$folder" >"$folder.log" 2>&1 \
        || { cat "$folder.log"; return 1; }
    dpkg-parsechangelog -l "$folder/packaging/changelog" -SMaintainer
}
while IFS='|' read -r what fullname email setting expected_maintainer; do
    got=$(maintainer_of_configure "$fullname" "$email" "$setting")
    [[ $got == "$expected_maintainer" ]] || fail "$what: the maintainer is '$got', not '$expected_maintainer'"
done <<'EOF'
DEBFULLNAME and DEBEMAIL|Ada Tester|ada@example.org||Ada Tester <ada@example.org>
DEBEMAIL with the name||Ada Tester <ada@example.org>||Ada Tester <ada@example.org>
the setting wins|Ada Tester|ada@example.org|Bo Builder <bo@example.org>|Bo Builder <bo@example.org>
EOF

# The licence: the GPL's own text at the top of the source, and the package's
# copyright file, the source's, which covers every file of the source tree.
if [[ -f /usr/share/common-licenses/GPL-3 ]]; then
    cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
else
    head -2 "$source/LICENSE" | grep -q 'Version 3' || fail "LICENSE is not the text of the GPL, version 3"
fi
cmp -s "$root/usr/share/doc/ondulor/copyright" "$source/packaging/copyright" \
    || fail "the package's copyright file is not packaging/copyright"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t source_files < <(git -C "$source" ls-files)
else
    mapfile -t source_files < <(cd "$source" && find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
faults=$("$python" "$here/copyrightcoverage.py" "$root/usr/share/doc/ondulor/copyright" "$source" "${source_files[@]}" 2>&1)
[[ -z $faults ]] || fail "the copyright file:
$(head -10 <<<"$faults")"
grep -q '^## Licence' "$source/README.md" && grep -q 'GPL-3.0-or-later' "$source/README.md" \
    || fail "the README has no licence section naming GPL-3.0-or-later"

# lintian: no error, and every note of level I or above, overridden or not,
# named in the README with its reason.
lintian --display-info --show-overrides --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
grep '^E: ' "$work/lintian.log" && fail "lintian reports errors"
for tag in $(awk '/^[WIO]: / { print $3 }' "$work/lintian.log" | sort -u); do
    grep -q -- "$tag" "$source/README.md" || fail "lintian notes '$tag', which the README does not explain"
done

# The program from the extracted package, started through /usr/bin/ondulor.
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

# The package installed into /usr by apt-get, as a user installs it.
package_status() { dpkg-query -W -f='${db:Status-Status}' ondulor 2>/dev/null; }
install_into_the_system() {
    exec {lockfd}>"$lock"
    if ! flock -n "$lockfd"; then
        echo "Another run installs the package; waiting for it ($lock)."
        flock -w 480 "$lockfd" || { fail "another run held $lock for 8 minutes"; return; }
    fi
    if [[ -e $mark ]]; then
        echo "A run that died left the package installed; purging it first."
        # A run killed while dpkg worked leaves dpkg to finish what it began.
        purge_package || { dpkg --configure -a >>"$work/apt.log" 2>&1 && purge_package; } \
            || { cat "$work/apt.log"; fail "the package a dead run installed cannot be purged"; return; }
        rm -f "$mark"
    fi
    if [[ $(package_status) == installed ]]; then
        echo "NOTE: a package ondulor is installed on this machine; it is left alone and not installed over"
        return
    fi
    echo "$$" >"$mark"
    installed=yes
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y "$deb" >>"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; fail "apt-get install $deb_name"; return; }
    [[ $(package_status) == installed ]] || fail "dpkg does not list ondulor as installed"

    # The desktop starts the program from its entry's Exec line, field codes
    # aside, on the system's own PATH: a copy installed by hand under /usr/local
    # is not the package's.
    local entry=/usr/share/applications/$id.desktop exec_line command system_path=/usr/bin:/bin
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    read -ra command <<<"${exec_line//%[a-zA-Z]/}"
    [[ $(PATH=$system_path command -v "${command[0]}") == /usr/bin/ondulor ]] \
        || fail "the desktop entry's Exec line '$exec_line' does not start /usr/bin/ondulor"
    mkdir -p "$work/home"
    HOME=$work/home PATH=$system_path XDG_CONFIG_HOME= ONDULOR_WINDIR= \
        "${command[@]}" >>"$work/program.log" 2>&1 &
    program_pid=$!
    if wait_window '^Ondulor Help$' 10 >/dev/null && wait_window '^Ondulor$' 10 >/dev/null; then
        screenshot "$screenshots/package-05-installed.png"
        [[ $(readlink "/proc/$program_pid/exe") == /usr/lib/ondulor/Ondulor ]] \
            || fail "the program that came up is $(readlink "/proc/$program_pid/exe"), not /usr/lib/ondulor/Ondulor"
    else
        screenshot "$screenshots/package-05-installed-failed.png"
        fail "the installed program started from its desktop entry shows no window"
    fi
    stop_program

    purge_package || { cat "$work/apt.log"; fail "apt-get purge ondulor"; return; }
    installed=
    rm -f "$mark"
    [[ $(package_status) != installed ]] || fail "ondulor is still installed after the purge"
    local file left=()
    for file in $package_files /usr/lib/ondulor /usr/share/doc/ondulor; do
        [[ -e $file || -L $file ]] && left+=("$file")
    done
    ((${#left[@]} == 0)) || fail "the purge left ${left[*]}"
}
if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null && command -v flock >/dev/null; then
    install_into_the_system
else
    echo "NOTE: not root, or no apt-get: the package is not installed into /usr"
fi

if ((failures > 0)); then
    echo "--- lintian"; cat "$work/lintian.log"
    echo "--- program output"; cat "$work/program.log"
    [[ -f $work/apt.log ]] && { echo "--- apt-get"; cat "$work/apt.log"; }
    echo "$failures check(s) failed"
    exit 1
fi
echo "$deb_name: two builds alike, times, files and modes, control fields, maintainer, licence, lintian," \
    "the extracted program$([[ $(id -u) -eq 0 ]] && echo ', and installed, started and purged'): all right"
