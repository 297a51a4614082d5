# A cups-pdf print queue on a scheduler of the test's own, for the tests that
# print through a real queue. Sourced by bash scripts; needs root (cupsd's
# folders and lpadmin) and Debian's cups and printer-driver-cups-pdf. cups-pdf
# writes each job as a PDF into the PDF folder of the submitting user's home
# as the password database gives it, whatever HOME says.
#
#   cups_pdf_unavailable          prints why no queue can be set up (not root, a
#                                 package missing) and gives 0, or gives 1
#   scheduler_running             gives 0 when a scheduler runs already, whose
#                                 queues are not the test's to change
#   start_cups_pdf_queue Q LOG    starts cupsd (its output into LOG) and adds the
#                                 cups-pdf queue Q as the default printer
#   start_private_cups_pdf_queue Q FOLDER [OPTION...]
#                                 starts a scheduler of the test's own, its
#                                 configuration, spool, logs and socket in FOLDER
#                                 and listening on a free port of its own, so
#                                 that it never meets the machine's scheduler or
#                                 another test's; exports CUPS_SERVER (its
#                                 socket) for the tools and the program, and
#                                 adds the cups-pdf queue Q, with the lpadmin
#                                 options "-o OPTION" given, as its default
#                                 printer. It keeps the documents of its jobs.
#                                 Its filters run as lp: the folders above
#                                 FOLDER must let others through.
#   stop_cups_pdf_queue           removes the queue and stops the scheduler
#   wait_for_empty_queue Q        waits (up to 30 s) until Q holds no job
#   cups_pdf_output_folder        the folder the jobs land in (made if missing)
#   wait_for_printed_pdf Q F M    prints the PDF that cups-pdf wrote into folder F
#                                 after the file M was touched, once Q is empty
#                                 (up to 30 s), for a job that may not have
#                                 reached the queue yet

CupsPdfQueue=
CupsdPid=

cups_pdf_unavailable() {
    if [[ $(id -u) -ne 0 ]]; then echo "not root"; return 0; fi
    local tool
    for tool in /usr/sbin/cupsd lpadmin lpstat; do
        command -v "$tool" >/dev/null || { echo "no $tool"; return 0; }
    done
    [[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]] || { echo "no cups-pdf"; return 0; }
    return 1
}

scheduler_running() {
    lpstat -r 2>/dev/null | grep -q "is running"
}

start_cups_pdf_queue() {
    local queue=$1 log=$2
    mkdir -p /run/cups
    /usr/sbin/cupsd -f >"$log" 2>&1 &
    CupsdPid=$!
    local _
    for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.25; done
    lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o TitlePref=1 2>/dev/null \
        && lpadmin -d "$queue" || return 1
    CupsPdfQueue=$queue
}

start_private_cups_pdf_queue() {
    local queue=$1 folder=$2 port option options=() _
    shift 2
    for option; do options+=(-o "$option"); done
    # The filters run as lp and must reach the spool: the folders above FOLDER
    # are the caller's to open.
    mkdir -p "$folder"/{spool/tmp,cache,state,log,ppd}
    chmod 755 "$folder"
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    printf '%s\n' "ServerRoot $folder" "RequestRoot $folder/spool" "TempDir $folder/spool/tmp" \
        "CacheDir $folder/cache" "StateDir $folder/state" "AccessLog $folder/log/access_log" \
        "ErrorLog $folder/log/error_log" "PageLog $folder/log/page_log" "SystemGroup root" \
        "Printcap $folder/printcap" >"$folder/cups-files.conf"
    printf '%s\n' "Listen $folder/cups.sock" "Listen 127.0.0.1:$port" "LogLevel info" "WebInterface No" \
        "Browsing No" "BrowseLocalProtocols none" "DefaultAuthType None" "PreserveJobFiles Yes" \
        "<Location />" "  Order allow,deny" "  Allow all" "</Location>" \
        "<Policy default>" "  <Limit All>" "    Order deny,allow" "  </Limit>" "</Policy>" >"$folder/cupsd.conf"
    export CUPS_SERVER=$folder/cups.sock
    /usr/sbin/cupsd -f -c "$folder/cupsd.conf" -s "$folder/cups-files.conf" >"$folder/log/cupsd.out" 2>&1 &
    CupsdPid=$!
    for _ in $(seq 1 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
    lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o TitlePref=1 "${options[@]}" \
        2>/dev/null && lpadmin -d "$queue" || return 1
    CupsPdfQueue=$queue
}

stop_cups_pdf_queue() {
    # A stopped scheduler ends only once it goes on.
    [[ -n $CupsdPid ]] && kill -CONT "$CupsdPid" 2>/dev/null
    [[ -n $CupsPdfQueue ]] && lpadmin -x "$CupsPdfQueue" 2>/dev/null
    CupsPdfQueue=
    if [[ -n $CupsdPid ]]; then
        kill "$CupsdPid" 2>/dev/null && wait "$CupsdPid" 2>/dev/null
    fi
    CupsdPid=
    return 0
}

wait_for_empty_queue() {
    local _
    for _ in $(seq 1 120); do
        [[ -z $(lpstat -o "$1" 2>/dev/null) ]] && return 0
        sleep 0.25
    done
    return 1
}

cups_pdf_output_folder() {
    local folder
    folder=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
    mkdir -p "$folder"
    echo "$folder"
}

wait_for_printed_pdf() {
    local queue=$1 folder=$2 marker=$3 pdf _
    for _ in $(seq 1 120); do
        pdf=$(find "$folder" -newer "$marker" -name '*.pdf' 2>/dev/null | head -n 1)
        if [[ -n $pdf && -z $(lpstat -o "$queue" 2>/dev/null) ]]; then
            echo "$pdf"
            return 0
        fi
        sleep 0.25
    done
    return 1
}
