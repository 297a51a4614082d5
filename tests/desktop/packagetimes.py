#!/usr/bin/python3
"""Prints every time stamp in a Debian package that is not the one given: those
of the ar members, of the compressed archives' headers and of every entry of the
control and data archives, one a line as "where: time". Prints nothing when all
of them are that time.

    packagetimes.py PACKAGE.deb EPOCH
"""
import io
import sys
import tarfile


def members(data):
    """The members of an ar archive: (name, mtime, contents)."""
    if data[:8] != b"!<arch>\n":
        raise SystemExit("not an ar archive")
    at = 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[0:16].decode().strip().rstrip("/")
        mtime = int(header[16:28].decode().strip() or 0)
        size = int(header[48:58].decode().strip())
        yield name, mtime, data[at + 60:at + 60 + size]
        at += 60 + size + (size % 2)


def main():
    package, epoch = sys.argv[1], int(sys.argv[2])
    with open(package, "rb") as f:
        data = f.read()
    for name, mtime, contents in members(data):
        if mtime != epoch:
            print(f"{name}: {mtime}")
        if not name.startswith(("control.tar", "data.tar")):
            continue
        # A gzip header carries the time it was written (bytes 4 to 7).
        if name.endswith(".gz"):
            stamp = int.from_bytes(contents[4:8], "little")
            if stamp not in (0, epoch):
                print(f"{name} (gzip header): {stamp}")
        with tarfile.open(fileobj=io.BytesIO(contents)) as archive:
            for entry in archive.getmembers():
                if int(entry.mtime) != epoch:
                    print(f"{name} {entry.name}: {int(entry.mtime)}")


main()
