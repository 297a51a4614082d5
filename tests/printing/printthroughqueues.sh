#!/usr/bin/env bash
# Chart-and-interpretation jobs printed for real: through the built-in PDF
# printer and through a CUPS queue of the cups-pdf printer on a scheduler of the
# test's own, each checked by the PDF that comes out (a full-page chart, then the
# interpretation: at least 2 pages). Around them: what the Print dialog shows for
# each printer (the queue's own default paper, the PDF printer's border), the
# message of a job that cannot be printed (a folder that cannot be made, a queue
# that rejects jobs, a queue that has gone), and the spool file of a killed job,
# cleared by the next job while a stopped job's file is kept. Needs root to run
# its own cupsd; without root, or without cups and cups-pdf, it is skipped (77).
set -u
bin=$1
runner=$bin/printjob_runner
source "$(dirname "${BASH_SOURCE[0]}")/../support/cupspdfqueue.sh"
command -v pdfinfo >/dev/null || { echo "no pdfinfo: skipped"; exit 77; }
if why=$(cups_pdf_unavailable); then echo "$why: skipped"; exit 77; fi

work=$(mktemp -d)
StoppedPid=
cleanup() {
    [[ -n $StoppedPid ]] && { kill -CONT "$StoppedPid"; kill "$StoppedPid"; } 2>/dev/null
    stop_cups_pdf_queue
    rm -rf "$work"
}
trap cleanup EXIT

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
page_size_of() { pdfinfo "$1" 2>/dev/null | awk '/^Page size:/ { print $3 "x" $5 }'; }
fail() { echo "$*"; exit 1; }

# expect_refusal WHAT TEXT... [-- RUNNER OPTIONS]: the runner's job must end
# with one message that holds every text.
expect_refusal() {
    local what=$1 texts=() text
    shift
    while (($#)) && [[ $1 != -- ]]; do texts+=("$1"); shift; done
    (($#)) && shift
    "$runner" "$@" 2>"$work/messages" && fail "$what: the job ended as if it had printed"
    for text in "${texts[@]}"; do
        grep -qF -- "$text" "$work/messages" || fail "$what: no message with '$text': $(cat "$work/messages")"
    done
    echo "$what: $(grep -v XDG_RUNTIME "$work/messages" | tr -s '\r\n' ' ')"
}

windir=$work/windir
mkdir -p "$windir"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\nPrintOption=104\nPrintSize=106\n' > "$windir/Ondulor.ini"
export ONDULOR_WINDIR=$windir QT_QPA_PLATFORM=offscreen

# The built-in PDF printer, into a folder of its own.
pdf_printer_on() { printf '[windows]\ndevice=PDF,PDF,%s\nSystemDirectory=%s\n' "$1" "$bin" > "$windir/win.ini"; }
pdf_printer_on "$work/out"
mkdir -p "$work/out"
"$runner" || fail "the PDF printer's job failed"
pdf=$(ls "$work"/out/*.pdf 2>/dev/null | head -n 1)
[[ -n $pdf ]] && (($(pages_of "$pdf") >= 2)) || fail "PDF printer: expected at least 2 pages in '$pdf'"
echo "PDF printer: $(basename "$pdf"), $(pages_of "$pdf") pages"

# Its default margins keep the quarter inch an office printer cannot print.
shown=$("$runner" --dialog) || fail "the Print dialog did not open on the PDF printer"
[[ $(sed -n 1p <<<"$shown") == "PDF printer on $work/out" ]] || fail "PDF printer: the dialog names '$(sed -n 1p <<<"$shown")'"
[[ $(sed -n 3,6p <<<"$shown" | sort -u) == 0.26 ]] || fail "PDF printer: default margins $(sed -n 3,6p <<<"$shown" | tr '\n' ' ')"
echo "PDF printer: default margins of 0.26 inches"

# A folder that cannot be made is told, with the printer and the reason.
echo "not a folder" > "$work/file"
pdf_printer_on "$work/file/Prints"
expect_refusal "PDF printer below a file" "Unable to print on PDF printer on $work/file/Prints." "Not a directory"
[[ ! -e $work/file/Prints ]] || fail "something was made below the file"

# A killed job leaves its spool file; the next job into that folder clears it,
# but not the spool file of a job that is only stopped.
mkdir -p "$work/kept"
pdf_printer_on "$work/kept"
{ "$runner" --kill-mid-job; } 2>/dev/null
leftover=$(find "$work/kept" -name '.Ondulor-*.part')
[[ -n $leftover ]] || fail "the killed job left no spool file to clear (the test needs one)"
"$runner" --stop-mid-job 2>/dev/null &
StoppedPid=$!
for _ in $(seq 1 100); do
    [[ $(ps -o state= -p "$StoppedPid" 2>/dev/null) == T* ]] && break
    sleep 0.1
done
[[ $(ps -o state= -p "$StoppedPid" 2>/dev/null) == T* ]] || fail "the second job did not stop"
inUse=$(find "$work/kept" -name '.Ondulor-*.part' ! -path "$leftover")
[[ -n $inUse ]] || fail "the stopped job has no spool file"
"$runner" || fail "the job after the killed one failed"
[[ ! -e $leftover ]] || fail "the killed job's spool file is still there: $(ls -a "$work/kept")"
[[ -e $inUse ]] || fail "the stopped job's spool file was taken away"
kill -CONT "$StoppedPid"
wait "$StoppedPid" || fail "the stopped job failed once it went on"
StoppedPid=
[[ -z $(find "$work/kept" -name '.Ondulor-*') ]] || fail "spool files left: $(ls -a "$work/kept")"
(($(ls "$work"/kept/*.pdf | wc -l) == 2)) || fail "expected two documents: $(ls "$work/kept")"
echo "PDF printer: a killed job's spool file cleared, a stopped job's kept"

# A CUPS queue: our own cupsd, a cups-pdf queue as the default printer, and no
# printer named in win.ini, so the program takes the desktop's default queue.
if scheduler_running; then
    echo "a scheduler is already running: its queues are not ours to change: skipped"; exit 77
fi
start_cups_pdf_queue OndulorTest "$work/cupsd.log" || fail "cannot add the cups-pdf queue"
printf '[windows]\nSystemDirectory=%s\n' "$bin" > "$windir/win.ini"
outdir=$(cups_pdf_output_folder)

# The queue's default paper is A4, as the server has it (cups-pdf's own default).
queueMedia=$(lpoptions -p OndulorTest | tr ' ' '\n' | sed -n 's/^media=//p')
echo "the queue's media option: '${queueMedia}'"
shown=$("$runner" --dialog) || fail "the Print dialog did not open on the queue"
[[ $(sed -n 2p <<<"$shown") == "8.26 × 11.69 inches (portrait)." ]] || fail "CUPS: the dialog shows '$(sed -n 2p <<<"$shown")'"

touch "$work/started"
"$runner" || fail "the CUPS job failed"
wait_for_empty_queue OndulorTest
pdf=$(find "$outdir" -newer "$work/started" -name '*.pdf' 2>/dev/null | head -n 1)
[[ -n $pdf ]] && (($(pages_of "$pdf") >= 2)) || { cat "$work/cupsd.log"; fail "CUPS: expected at least 2 pages in '$pdf'"; }
[[ $(page_size_of "$pdf") == 595x842 ]] || fail "CUPS: the job was printed on $(page_size_of "$pdf") points, not A4"
echo "CUPS queue: $(basename "$pdf"), $(pages_of "$pdf") pages on A4"
rm -f "$pdf"

# A queue that rejects jobs, and one that has gone since its setup was chosen.
cupsreject OndulorTest
touch "$work/rejected"
expect_refusal "CUPS queue rejecting jobs" "Unable to print on OndulorTest printer on OndulorTest:." "not accepting jobs"
cupsaccept OndulorTest
# Named in win.ini, so that the program does not fall back on the PDF printer.
printf '[windows]\ndevice=OndulorTest,CUPS,OndulorTest:\nSystemDirectory=%s\n' "$bin" > "$windir/win.ini"
expect_refusal "CUPS queue gone" "Unable to print on OndulorTest printer on OndulorTest:." "OndulorTest" \
    -- --setup-block --before "lpadmin -x OndulorTest"
[[ -z $(find "$outdir" -newer "$work/rejected" -name '*.pdf' 2>/dev/null) ]] || fail "a refused job was printed"
