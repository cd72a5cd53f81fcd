#!/usr/bin/env bash
# The tests' own print service: a CUPS server (cupsd) with its own
# configuration, spool, logs and socket in one folder, and a PDF printer whose
# device is a file. It never touches the machine's printers or their server.
#
#   scripts/print-queue.sh start DIR   starts it (one running there already is stopped first)
#   scripts/print-queue.sh stop DIR    stops it
#
# Once started, DIR/server holds what CUPS_SERVER must say to reach it (its
# socket, which only the user who started it can reach), and the printer
# "tolbrane-pdf" takes PDF documents: each job's document is kept as it was
# received (the spool keeps the files of finished jobs, so that the tests read
# them back) and the last one is written to DIR/out/tolbrane-pdf.pdf.
# DIR/tolbrane-pdf.ppd describes that printer (papers A4, A5, Letter and
# Legal, two-sided printing), for more queues of the same kind. What cannot
# live in DIR (a socket whose path would be too long; the filters and spool,
# when DIR lies where the server's filter user cannot reach) lives in one
# folder under the temporary folder, named in DIR/outside and removed by stop.
#
# When the server cannot start, start says why and still ends with status 0:
# the tests that need it then skip, saying so. With TOLBRANE_PRINT_QUEUE_REQUIRED
# set (./test.sh, and so CI, which install the server first) it ends with
# status 1 instead, and ctest runs none of the test programs.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
(($# == 2)) || usage
action=$1
mkdir -p "$2"
dir=$(cd "$2" && pwd)

stop() {
  local pidfile="$dir/state/cupsd.pid" pid
  if [[ -f $pidfile ]]; then
    pid=$(<"$pidfile")
    if [[ $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null &&
      [[ $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) == *"$dir/conf/cupsd.conf"* ]]; then
      kill -TERM "$pid"
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    rm -f "$pidfile"
  fi
  rm -f "$dir/server" "$dir/socket/cups.sock"
  # What the server kept outside DIR goes with it.
  if [[ -f $dir/outside ]]; then
    local outside
    outside=$(<"$dir/outside")
    [[ $outside == */tolbrane-print.* && -d $outside ]] && rm -rf "$outside"
    rm -f "$dir/outside"
  fi
}

# A folder of the server's own under the temporary folder, for what cannot
# be kept in DIR; made once per start and named in DIR/outside.
outside=""
make_outside() {
  if [[ -z $outside ]]; then
    outside=$(mktemp -d "${TMPDIR:-/tmp}/tolbrane-print.XXXXXX")
    chmod 755 "$outside"
    printf '%s\n' "$outside" >"$dir/outside"
  fi
}

# Started by root, the server runs its filters as its own user (lp), who
# must reach them and the documents spooled for them; started by anyone
# else, as that user.
filter_user_reaches() {
  (($(id -u) != 0)) && return 0
  runuser -u lp -- test -x "$1" 2>/dev/null
}

cannot_start() {
  echo "The tests' print queue cannot start: $*" >&2
  if [[ -n ${TOLBRANE_PRINT_QUEUE_REQUIRED:-} ]]; then
    echo "./test.sh needs it: no test runs without it." >&2
    exit 1
  fi
  echo "The tests that print to it will be skipped." >&2
  exit 0
}

write_ppd() {
  cat >"$1" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TOLBRANE.PPD"
*Manufacturer: "Tolbrane"
*Product: "(Tolbrane Test PDF Printer)"
*ModelName: "Tolbrane Test PDF Printer"
*ShortNickName: "Tolbrane Test PDF"
*NickName: "Tolbrane Test PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 tolbrane-keep-pdf"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageSize Legal/US Legal: "<</PageSize[612 1008]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageRegion Legal/US Legal: "<</PageSize[612 1008]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea A5/A5: "0 0 420 595"
*ImageableArea Letter/US Letter: "0 0 612 792"
*ImageableArea Legal/US Legal: "0 0 612 1008"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension Legal/US Legal: "612 1008"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
EOF
}

start() {
  stop
  local cupsd
  cupsd=$(command -v cupsd || true)
  [[ -n $cupsd ]] || cupsd=/usr/sbin/cupsd
  [[ -x $cupsd ]] || cannot_start "cupsd is not installed (scripts/ensure-deps.sh installs cups-daemon)"

  rm -rf "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/bin" "$dir/socket"
  mkdir -p "$dir/conf/ppd" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"

  # The filters and the spool where the filters' user reaches them: in DIR,
  # unless DIR lies in a folder closed to that user (a home folder).
  local bin=$dir/bin spool=$dir/spool
  if ! filter_user_reaches "$dir"; then
    make_outside
    bin=$outside/bin
    spool=$outside/spool
  fi
  mkdir -p "$spool/tmp" "$bin/filter" "$bin/backend" "$bin/daemon"
  # The server's helper that starts filters, from the installed server.
  ln -s /usr/lib/cups/daemon/cups-exec "$bin/daemon/cups-exec"

  # Only the user who started the server reaches its socket. A socket's path
  # is short (about 100 characters): a long DIR keeps it outside.
  local socket="$dir/socket/cups.sock"
  if ((${#socket} > 100)); then
    make_outside
    socket=$outside/socket/cups.sock
  fi
  mkdir -p "$(dirname "$socket")"
  chmod 700 "$(dirname "$socket")"

  # The printer's only filter hands the PDF document on as it was received.
  cat >"$bin/filter/tolbrane-keep-pdf" <<'EOF'
#!/bin/sh
# The tests' PDF printer: its device gets the document as the queue received it.
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
EOF
  chmod 755 "$bin/filter/tolbrane-keep-pdf"
  write_ppd "$dir/tolbrane-pdf.ppd"
  cp "$dir/tolbrane-pdf.ppd" "$dir/conf/ppd/tolbrane-pdf.ppd"

  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
ServerBin $bin
RequestRoot $spool
TempDir $spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
SystemGroup root
FileDevice Yes
EOF
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
# Finished jobs keep their documents: the tests read them back.
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobs 10000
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
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/conf/printers.conf" <<EOF
<Printer tolbrane-pdf>
Info The tests' PDF printer
MakeModel Tolbrane Test PDF Printer
DeviceURI file://$dir/out/tolbrane-pdf.pdf
State Idle
Accepting Yes
Shared No
</Printer>
EOF

  # Without -f the server answers once it listens.
  if ! "$cupsd" -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" 2>"$dir/log/start_log"; then
    cannot_start "cupsd did not start: $(cat "$dir/log/start_log" "$dir/log/error_log" 2>/dev/null | tail -5)"
  fi
  for _ in $(seq 50); do
    [[ -S $socket ]] && break
    sleep 0.1
  done
  [[ -S $socket ]] || cannot_start "cupsd does not listen on $socket: $(tail -5 "$dir/log/error_log" 2>/dev/null)"
  printf '%s\n' "$socket" >"$dir/server"
  echo "The tests' print queue listens on $socket (CUPS_SERVER)."
}

case $action in
start) start ;;
stop) stop ;;
*) usage ;;
esac
