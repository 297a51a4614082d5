#!/usr/bin/env bash
# Printing through a CUPS scheduler of the test's own (its folder, socket and
# port), as the desktop's default printer:
# - a queue whose default orientation is landscape (orientation-requested-
#   default=4): the Print dialog shows its paper in landscape, and its printed
#   page comes out as that of a job with Landscape chosen in the printer setup,
#   not as one with Portrait chosen;
# - the scheduler stopped (SIGSTOP), before the Print dialog and between the
#   printer setup and the job: the message says that the print service does not
#   answer, with the queue's name, within a bounded wait; with no printer named
#   in win.ini the dialog opens on the PDF printer, also within it;
# - the scheduler killed: the message says that the print service is not
#   running, with the queue's name.
# Needs root, cups and cups-pdf; skipped (77) without them.
set -u
bin=$1
runner=$bin/printjob_runner
source "$(dirname "${BASH_SOURCE[0]}")/../support/cupspdfqueue.sh"
for tool in pdfinfo pdftoppm python3; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
if why=$(cups_pdf_unavailable); then echo "$why: skipped"; exit 77; fi

# Longest a step may take: the program gives a silent server up after seconds.
Bound=40
work=$(mktemp -d)
# The scheduler's filters run as lp and read the spool below it.
chmod 755 "$work"
cleanup() {
    stop_cups_pdf_queue
    [[ -n ${outdir:-} && -n ${token:-} ]] && find "$outdir" -name "*${token}*" -delete 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$*"; [[ -f $work/cups/log/error_log ]] && tail -n 20 "$work/cups/log/error_log"; exit 1; }

queue=OndulorLandscape
start_private_cups_pdf_queue "$queue" "$work/cups" orientation-requested-default=4 ||
    fail "cannot start the scheduler with the cups-pdf queue"

# The person's name is the job's title and so the printed file's name: one of
# this run's own among the files cups-pdf writes for everyone.
token=Run$$x$RANDOM
windir=$work/windir
mkdir -p "$windir"
printf '[Ondulor]\nPerson0=Ada %s\x1f654000\x1f\nPrintOption=102\nPrintSize=106\n' "$token" >"$windir/Ondulor.ini"
export ONDULOR_WINDIR=$windir QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
outdir=$(cups_pdf_output_folder)

# win_ini [LINE...]: the system profile with the drivers' folder and the lines.
win_ini() { printf '%s\n' "[windows]" "SystemDirectory=$bin" "$@" >"$windir/win.ini"; }

# print_page NAME: prints the chart and gives its first printed page, drawn
# small in grey, as the file NAME.pgm.
print_page() {
    local marker=$work/$1.started pdf
    touch "$marker"
    timeout "$Bound" "$runner" 2>"$work/messages" || fail "$1: the job failed: $(cat "$work/messages")"
    pdf=$(wait_for_printed_pdf "$queue" "$outdir" "$marker") || fail "$1: nothing was printed"
    [[ $pdf == *"$token"* ]] || fail "$1: the printed file $pdf is not this run's"
    pdftoppm -r 20 -gray -f 1 -l 1 "$pdf" "$work/$1" 2>/dev/null
    mv "$work/$1"-*1.pgm "$work/$1.pgm" || fail "$1: the printed page could not be drawn"
    rm -f "$pdf"
}

# expect_message WHAT TEXT... [-- RUNNER OPTIONS]: the runner must end, within
# the bound, with one message that holds every text.
expect_message() {
    local what=$1 texts=() text started
    shift
    while (($#)) && [[ $1 != -- ]]; do texts+=("$1"); shift; done
    (($#)) && shift
    started=$SECONDS
    timeout "$Bound" "$runner" "$@" 2>"$work/messages"
    (($? != 124)) || fail "$what: the program did not end within $Bound s"
    for text in "${texts[@]}"; do
        grep -qF -- "$text" "$work/messages" || fail "$what: no message with '$text': $(cat "$work/messages")"
    done
    echo "$what, after $((SECONDS - started)) s: $(grep -v XDG_RUNTIME "$work/messages" | tr -s '\r\n' ' ')"
}

# The queue's default orientation.
win_ini
shown=$(timeout "$Bound" "$runner" --dialog) || fail "the Print dialog did not open on the queue"
[[ $(sed -n 1p <<<"$shown") == "$queue printer on $queue:" ]] || fail "the dialog names '$(sed -n 1p <<<"$shown")'"
[[ $(sed -n 2p <<<"$shown") == "11.69 × 8.26 inches (landscape)." ]] ||
    fail "the dialog shows '$(sed -n 2p <<<"$shown")', not the queue's landscape A4"
echo "Print dialog: $(sed -n 2p <<<"$shown")"

print_page by-default
handed=$(ls "$work"/cups/spool/d*-001 2>/dev/null | tail -n 1)
[[ $(pdfinfo "$handed" 2>/dev/null | awk '/^Page size:/ { print $3 "x" $5 }') == 842x595 ]] ||
    fail "the scheduler got a document of $(pdfinfo "$handed" 2>/dev/null | grep 'Page size'), not landscape A4"
win_ini "[$queue,$queue:]" "Orientation=2"
print_page landscape-chosen
win_ini "[$queue,$queue:]" "Orientation=1"
print_page portrait-chosen
cmp -s "$work/by-default.pgm" "$work/landscape-chosen.pgm" ||
    fail "the queue's default printed otherwise than Landscape chosen in the setup"
cmp -s "$work/by-default.pgm" "$work/portrait-chosen.pgm" &&
    fail "Portrait chosen in the setup printed as the queue's landscape default"
echo "Printed: the queue's default as Landscape chosen, Portrait chosen still portrait"

# A stopped scheduler, then a killed one, with the queue named in win.ini.
kill -STOP "$CupsdPid"
win_ini "device=$queue,CUPS,$queue:"
expect_message "Print dialog, scheduler stopped" "The print service does not answer" "$queue" -- --dialog
win_ini
shown=$(timeout "$Bound" "$runner" --dialog 2>/dev/null)
(($? != 124)) || fail "the Print dialog did not open within $Bound s with the scheduler stopped"
[[ $(sed -n 1p <<<"$shown") == "PDF printer on "* ]] || fail "no printer named: the dialog names '$(sed -n 1p <<<"$shown")'"
echo "Print dialog with no printer named, scheduler stopped: $(sed -n 1p <<<"$shown")"
kill -CONT "$CupsdPid"

win_ini "device=$queue,CUPS,$queue:"
expect_message "Job after the setup, scheduler stopped" "The print service does not answer" "$queue" \
    -- --setup-block --before "kill -STOP $CupsdPid"
kill -CONT "$CupsdPid"
expect_message "Job after the setup, scheduler killed" "The print service is not running" "$queue" \
    -- --setup-block --before "kill -KILL $CupsdPid"
wait "$CupsdPid" 2>/dev/null
CupsdPid=
expect_message "Print dialog, scheduler killed" "The print service is not running" "$queue" -- --dialog
