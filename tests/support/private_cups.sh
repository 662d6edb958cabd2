#!/usr/bin/env bash
# A private CUPS print server for tests: its own cupsd with its own configuration, spool, cache and log
# folders under one folder, listening only on a local socket in that folder, with one cups-pdf printer set
# as its default. The machine's own CUPS is not touched (it need not even run), and several private servers
# can run at once.
#
#   tests/support/private_cups.sh start FOLDER   starts the server; FOLDER must be empty or missing
#   tests/support/private_cups.sh stop FOLDER    stops it; the folder with the PDFs and logs stays
#
# After start, point the CUPS clients at the server (libcups reads it, so Qt's printing, lp and lpstat do):
#   export CUPS_SERVER=FOLDER/cups.sock
# Each job printed on the default printer, "pokoperi-pdf", comes out as one PDF file in FOLDER/pdf/, named
# "<title>-job_<job number>.pdf" (the title's non-ASCII bytes as _-separated octal numbers) and written whole
# once the job has completed: wait until `lpstat -W not-completed -o` lists nothing, then read the file.
# The logs are FOLDER/log/error_log (cupsd) and FOLDER/log/cups-pdf*_log (the PDF printer).
#
# Needs Debian's cups and printer-driver-cups-pdf, and root: the cups-pdf backend runs only as root, and
# cupsd runs in a mount namespace of its own (see below). Run by another user, the script runs itself
# through sudo (without asking for a password: where sudo asks for one, `sudo -v` first), and once the
# server is stopped the folder is handed back to that user, who can then read and remove all of it. CUPS's
# filters run as the user lp, so the folders above FOLDER must let others pass (a fresh mktemp -d folder does
# not: chmod o+x it).
set -euo pipefail

usage() {
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
}
# The third argument, the owner the folder goes back to, is the one the script gives itself through sudo.
[ $# -eq 2 ] || [ $# -eq 3 ] || usage
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "$0: needs root, or sudo without a password prompt (run sudo -v first): the cups-pdf backend" \
            "runs only as root" >&2
        exit 1
    fi
    exec sudo -n -- bash "$0" "$1" "$(realpath -m "$2")" "$(id -u):$(id -g)"
fi
command=$1
folder=$(realpath -m "$2")
owner=${3:-}
printer=pokoperi-pdf

stop() {
    if [ -f "$folder/run/cupsd.pid" ]; then
        local pid
        pid=$(cat "$folder/run/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        rm -f "$folder/run/cupsd.pid"
    fi
    if [ -n "$owner" ] && [ -d "$folder" ]; then
        chown -R "$owner" "$folder"
    fi
}

# lpstat -r exits with 0 whether or not the server answers; only its words tell.
scheduler_running() {
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

start() {
    if [ -e "$folder" ] && [ -n "$(ls -A "$folder")" ]; then
        echo "$0: $folder is not empty" >&2
        exit 1
    fi
    mkdir -p "$folder"/{etc/ppd,etc/ssl,spool/tmp,cache,log,run,pdf}
    chmod 0755 "$folder" "$folder/pdf"
    # cups-pdf writes each PDF as the user who printed it: the caller's, when it came through sudo.
    [ -z "$owner" ] || chown "$owner" "$folder/pdf"
    # The filters run as the user lp and write their temporary files into the spool.
    chown root:lp "$folder/spool" "$folder/spool/tmp"
    chmod 0710 "$folder/spool"
    chmod 1770 "$folder/spool/tmp"
    if ! runuser -u lp -- test -x "$folder/spool"; then
        echo "$0: the user lp cannot reach $folder: the folders above it must let others in (chmod o+x)" >&2
        exit 1
    fi

    cat >"$folder/etc/cupsd.conf" <<END
Listen $folder/cups.sock
LogLevel warn
MaxLogSize 0
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
END
    cat >"$folder/etc/cups-files.conf" <<END
ServerRoot $folder/etc
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/run
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
SystemGroup root
END
    # cups-pdf reads its settings only from /etc/cups/cups-pdf.conf. Its spool is outside CUPS's, which the
    # user who printed, as whom it converts each job, cannot enter. The server runs in a mount namespace of
    # its own in which this file stands in for that one, so that the PDFs, cups-pdf's spool and its log stay
    # in the folder while every other process still sees the machine's file.
    cat >"$folder/etc/cups-pdf.conf" <<END
Out $folder/pdf
AnonDirName $folder/pdf
Spool $folder/cups-pdf-spool
Log $folder/log
LogType 3
Label 2
END

    # In the foreground of a session of its own, so that its process id is known for stopping it.
    setsid unshare --mount --propagation private sh -c '
        mount --bind "$1/etc/cups-pdf.conf" /etc/cups/cups-pdf.conf &&
        exec /usr/sbin/cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' _ "$folder" \
        </dev/null >>"$folder/log/cupsd.out" 2>&1 &
    echo $! >"$folder/run/cupsd.pid"

    export CUPS_SERVER=$folder/cups.sock
    for _ in $(seq 300); do
        scheduler_running && break
        kill -0 "$(cat "$folder/run/cupsd.pid")" 2>/dev/null || break
        sleep 0.1
    done
    if ! scheduler_running; then
        echo "$0: cupsd did not start; see $folder/log/cupsd.out and $folder/log/error_log" >&2
        cat "$folder/log/cupsd.out" >&2
        stop
        exit 1
    fi
    # lpadmin warns that printer drivers are deprecated; cups-pdf still needs its PPD. Any other complaint
    # is shown.
    local complaints
    if ! complaints=$(lpadmin -p "$printer" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd 2>&1); then
        echo "$0: the PDF printer could not be set up: $complaints" >&2
        stop
        exit 1
    fi
    grep -v 'Printer drivers are deprecated' <<<"$complaints" >&2 || true
    if ! lpadmin -d "$printer"; then
        stop
        exit 1
    fi
    echo "CUPS_SERVER=$CUPS_SERVER"
}

case $command in
start) start ;;
stop) stop ;;
*) usage ;;
esac
