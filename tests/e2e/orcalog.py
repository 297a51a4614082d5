#!/usr/bin/python3
"""Runs Orca, the screen reader, for a test: its debug log goes to LOG a line at
a time (Orca itself buffers it, so a test waiting for a line would wait for a
buffer to fill), and it minds only its own desktop. Orca as it comes refuses to
start while any other Orca of the same user runs, and its --replace kills them
all; a test on a shared machine has its own X display and D-Bus session, and the
other Orcas are none of its business. Its process keeps the name python3.

orcalog.py LOG [ORCA OPTION...]: for example orcalog.py orca.log -d speech, which
logs every "SPEECH OUTPUT" without a speech server.
"""

import builtins
import sys

LOG = sys.argv[1]
_open = builtins.open


def line_buffered(file, mode="r", *args, **kwargs):
    if file == LOG and "w" in mode:
        return _open(file, mode, 1)
    return _open(file, mode, *args, **kwargs)


builtins.open = line_buffered
sys.argv = ["orca", "--debug-file=" + LOG] + sys.argv[2:]
with _open("/usr/bin/orca") as launcher:
    code = launcher.read()
scope = {"__name__": "orca_for_a_test", "__file__": "/usr/bin/orca"}
exec(compile(code, "/usr/bin/orca", "exec"), scope)
scope["otherOrcas"] = lambda: []
scope["setProcessName"] = lambda name: True
sys.exit(scope["main"]())
