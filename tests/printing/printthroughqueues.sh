#!/usr/bin/env bash
# A chart-and-interpretation job printed for real: through a CUPS queue of the
# cups-pdf printer, and through the built-in PDF printer, each checked by the
# page count of the PDF that comes out (a full-page chart, then the
# interpretation: 2 pages). Needs root to run its own cupsd; without root, or
# without cups and cups-pdf, it is skipped (exit 77).
set -u
bin=$1
runner=$bin/printjob_runner
source "$(dirname "${BASH_SOURCE[0]}")/../support/cupspdfqueue.sh"
command -v pdfinfo >/dev/null || { echo "no pdfinfo: skipped"; exit 77; }
if why=$(cups_pdf_unavailable); then echo "$why: skipped"; exit 77; fi

work=$(mktemp -d)
cleanup() {
    stop_cups_pdf_queue
    rm -rf "$work"
}
trap cleanup EXIT

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }

windir=$work/windir
mkdir -p "$windir"
printf '[Ondulor]\nPerson0=Ada Lovelace\x1f654000\x1f\nPrintOption=104\nPrintSize=106\n' > "$windir/Ondulor.ini"
export ONDULOR_WINDIR=$windir QT_QPA_PLATFORM=offscreen

# The built-in PDF printer, into a folder of its own.
printf '[windows]\ndevice=PDF Printer,PDF,%s\nSystemDirectory=%s\n' "$work/out" "$bin" > "$windir/win.ini"
mkdir -p "$work/out"
"$runner" || { echo "the PDF printer's job failed"; exit 1; }
pdf=$(ls "$work"/out/*.pdf 2>/dev/null | head -n 1)
[[ -n $pdf && $(pages_of "$pdf") == 2 ]] || { echo "PDF printer: expected 2 pages in '$pdf'"; exit 1; }
echo "PDF printer: $(basename "$pdf"), 2 pages"

# A CUPS queue: our own cupsd, a cups-pdf queue as the default printer, and no
# printer named in win.ini, so the program takes the desktop's default queue.
if scheduler_running; then
    echo "a scheduler is already running: its queues are not ours to change: skipped"; exit 77
fi
start_cups_pdf_queue OndulorTest "$work/cupsd.log" || { echo "cannot add the cups-pdf queue"; exit 1; }
printf '[windows]\nSystemDirectory=%s\n' "$bin" > "$windir/win.ini"
outdir=$(cups_pdf_output_folder)
touch "$work/started"
"$runner" || { echo "the CUPS job failed"; exit 1; }
wait_for_empty_queue OndulorTest
pdf=$(find "$outdir" -newer "$work/started" -name '*.pdf' 2>/dev/null | head -n 1)
[[ -n $pdf && $(pages_of "$pdf") == 2 ]] || { echo "CUPS: expected 2 pages in '$pdf'"; cat "$work/cupsd.log"; exit 1; }
echo "CUPS queue: $(basename "$pdf"), 2 pages"
rm -f "$pdf"
