#!/usr/bin/env bash
# distributionfolder.sh DIST SOURCE: checks the distribution folder DIST that the
# build assembled against the installer's sources in SOURCE: the notes README.TXT
# that the installer's messages point to are there as written, every file the
# control file names is there, and README.TXT itself is not installed.
set -u
dist=$1
source=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

[[ -f $dist/INSTALL.INF ]] || { echo "no distribution folder at $dist"; exit 1; }
cmp -s "$source/README.TXT" "$dist/README.TXT" || fail "$dist/README.TXT is missing or not the one of $source"
cmp -s "$source/INSTALL.INF" "$dist/INSTALL.INF" || fail "$dist/INSTALL.INF is not the one of $source"
mapfile -t sources < <(tr -d '\r' <"$dist/INSTALL.INF" | sed -n 's/^Source[0-9]*=//p')
((${#sources[@]} > 0)) || fail "INSTALL.INF names no file"
for name in "${sources[@]}"; do
    [[ -f $dist/$name ]] || fail "$dist/$name, named in INSTALL.INF, is missing"
    [[ ${name^^} != README.TXT ]] || fail "README.TXT is installed; it belongs to the disk"
done
for name in install VER.DLL; do
    [[ -f $dist/$name ]] || fail "$dist/$name is missing"
done
exit $failed
