#!/usr/bin/env bash
# A chart-and-interpretation job printed for real: through a CUPS queue of the
# cups-pdf printer, and through the built-in PDF printer, each checked by the
# page count of the PDF that comes out (a full-page chart, then the
# interpretation: 2 pages). Needs root to run its own cupsd; without root, or
# without cups and cups-pdf, it is skipped (exit 77).
set -u
bin=$1
runner=$bin/printjob_runner
[[ $(id -u) -eq 0 ]] || { echo "not root: skipped"; exit 77; }
for tool in /usr/sbin/cupsd lpadmin lpstat pdfinfo; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
[[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]] || { echo "no cups-pdf: skipped"; exit 77; }

work=$(mktemp -d)
cupsd_pid=
cleanup() {
    lpadmin -x OndulorTest 2>/dev/null
    [[ -n $cupsd_pid ]] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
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
if lpstat -r 2>/dev/null | grep -q "is running"; then
    echo "a scheduler is already running: its queues are not ours to change: skipped"; exit 77
fi
mkdir -p /run/cups
/usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
cupsd_pid=$!
for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.25; done
lpadmin -p OndulorTest -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o TitlePref=1 2>/dev/null \
    && lpadmin -d OndulorTest || { echo "cannot add the cups-pdf queue"; exit 1; }
printf '[windows]\nSystemDirectory=%s\n' "$bin" > "$windir/win.ini"
outdir=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
mkdir -p "$outdir"
touch "$work/started"
"$runner" || { echo "the CUPS job failed"; exit 1; }
for _ in $(seq 1 120); do
    [[ -z $(lpstat -o OndulorTest 2>/dev/null) ]] && break
    sleep 0.25
done
pdf=$(find "$outdir" -newer "$work/started" -name '*.pdf' 2>/dev/null | head -n 1)
[[ -n $pdf && $(pages_of "$pdf") == 2 ]] || { echo "CUPS: expected 2 pages in '$pdf'"; cat "$work/cupsd.log"; exit 1; }
echo "CUPS queue: $(basename "$pdf"), 2 pages"
rm -f "$pdf"
