#!/usr/bin/python3
"""Reads a machine-readable copyright file as Debian's own parser does and prints
what is wrong with it, one fault a line: a file of the source tree that no Files
paragraph covers, a licence named without its text, a licence file under
/usr/share/common-licenses that is named but missing, the program's sources not
under the GPL, version 3 or later. Prints nothing when it is sound.

    copyrightcoverage.py COPYRIGHT SOURCE_DIR FILE...
"""
import os
import re
import sys

from debian.copyright import Copyright


def main():
    path, source, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(path, encoding="utf-8") as f:
        copyright = Copyright(f, strict=True)
    standalone = {p.license.synopsis for p in copyright.all_license_paragraphs()}
    for paragraph in copyright.all_files_paragraphs():
        licence = paragraph.license
        if not licence.text.strip() and licence.synopsis not in standalone:
            print(f"the licence {licence.synopsis} of {' '.join(paragraph.files)} has no text")
        if not paragraph.copyright:
            print(f"{' '.join(paragraph.files)} names no copyright holder")
    with open(path, encoding="utf-8") as f:
        for named in sorted(set(re.findall(r"/usr/share/common-licenses/[A-Za-z0-9.+-]+", f.read()))):
            if not os.path.exists(named):
                print(f"{named} is named but is not on this system")
    for name in files:
        paragraph = copyright.find_files_paragraph(name)
        if paragraph is None:
            print(f"{name}: covered by no Files paragraph")
        elif name.endswith((".cpp", ".h")) and paragraph.license.synopsis != "GPL-3+":
            print(f"{name}: under {paragraph.license.synopsis}, not GPL-3+")
    if not files:
        print(f"no files of {source} were given")


main()
