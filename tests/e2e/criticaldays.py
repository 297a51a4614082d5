#!/usr/bin/python3
"""Reads a critical days calendar with python3-icalendar and checks it against
the critical days of the cycle arithmetic, worked out here on its own: a cycle
of period p is critical on the days (day - birth) mod p = 0 and = p div 2.

criticaldays.py FILE NAME BIRTH FIRST CYCLES [EARLIER_FILE]

BIRTH and FIRST (the selected day) are YYYY-MM-DD; CYCLES is 3 or 4, the cycles
shown. With EARLIER_FILE, every day the two files share has the same UID in
both. Prints the events, one a line; exits 1 with the reason on any mismatch.
"""

import datetime
import sys

import icalendar

CYCLES = [("Physical", 23), ("Emotional", 28), ("Intellectual", 33), ("Intuitional", 38)]
TOGETHER = {2: "Double", 3: "Triple", 4: "Quadruple"}


def fail(reason):
    print("FAILED:", reason)
    sys.exit(1)


def same_date_next_year(day):
    try:
        return day.replace(year=day.year + 1)
    except ValueError:  # 29 February runs on into 1 March
        return datetime.date(day.year + 1, 3, 1)


def expected_title(names):
    if len(names) == 1:
        return names[0] + " critical day"
    listed = ", ".join(names[:-1]) + " and " + names[-1]
    return TOGETHER[len(names)] + " critical day: " + listed


def expected_days(birth, first, shown):
    days = {}
    day = first
    while day < same_date_next_year(first):
        age = (day - birth).days
        names = [name for name, period in CYCLES[:shown] if age % period in (0, period // 2)]
        if names:
            days[day] = names
        day += datetime.timedelta(days=1)
    return days


def check_lines(raw):
    if b"\n" in raw.replace(b"\r\n", b""):
        fail("a line ends without CR LF")
    for line in raw.split(b"\r\n"):
        if len(line) > 75:
            fail("a line of %d octets is not folded: %r" % (len(line), line[:80]))


def read_events(path):
    with open(path, "rb") as f:
        raw = f.read()
    check_lines(raw)
    calendar = icalendar.Calendar.from_ical(raw)
    if str(calendar.get("VERSION")) != "2.0" or not calendar.get("PRODID"):
        fail("VERSION 2.0 and PRODID are wanted, found %r and %r" % (calendar.get("VERSION"), calendar.get("PRODID")))
    events = {}
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        if isinstance(start, datetime.datetime) or isinstance(end, datetime.datetime):
            fail("an event with a time: %r" % event.get("SUMMARY"))
        if end - start != datetime.timedelta(days=1):
            fail("%s does not end on the next day (%s)" % (start, end))
        if not isinstance(event.decoded("DTSTAMP"), datetime.datetime):
            fail("%s has no DTSTAMP" % start)
        if start in events:
            fail("two events on %s" % start)
        events[start] = event
    uids = [str(e.get("UID")) for e in events.values()]
    if len(set(uids)) != len(uids) or "" in uids:
        fail("UIDs are missing or repeated")
    return events


def main():
    path, name, birth, first, shown = sys.argv[1:6]
    birth = datetime.date.fromisoformat(birth)
    first = datetime.date.fromisoformat(first)
    shown = int(shown)
    events = read_events(path)
    expected = expected_days(birth, first, shown)
    if sorted(events) != sorted(expected):
        missing = sorted(set(expected) - set(events))[:5]
        extra = sorted(set(events) - set(expected))[:5]
        fail("the days differ: missing %s, not critical %s" % (missing, extra))
    for day, names in sorted(expected.items()):
        event = events[day]
        title = str(event.get("SUMMARY"))
        if title != expected_title(names):
            fail("%s is titled %r, expected %r" % (day, title, expected_title(names)))
        lines = str(event.get("DESCRIPTION")).split("\n")
        if lines[0] != name or len(lines) != 1 + shown:
            fail("%s: the description %r does not name %s and %d cycles" % (day, lines, name, shown))
        for (cycle, _), line in zip(CYCLES[:shown], lines[1:]):
            if not line.startswith(cycle + " ") or " % " not in line:
                fail("%s: %r is no value of %s" % (day, line, cycle))
            if (cycle in names) != line.endswith(" Critical"):
                fail("%s: %r disagrees with the phase of %s" % (day, line, cycle))
        print(day.isoformat(), title, "|", str(event.get("UID")))
    if len(sys.argv) > 6:
        earlier = read_events(sys.argv[6])
        for day in sorted(set(earlier) & set(events)):
            if str(earlier[day].get("UID")) != str(events[day].get("UID")):
                fail("%s has the UID %s now and %s before" % (day, events[day].get("UID"), earlier[day].get("UID")))
        if not set(earlier) & set(events):
            fail("the two exports share no day")


main()
