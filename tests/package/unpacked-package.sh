#!/usr/bin/env bash
# The Debian package of the build the tests ran, unpacked into a scratch root
# (never installed): it holds what an installed workstation needs, its
# dependencies come from the libraries the programs link, and its programs
# run from there: tolbrane-db makes the demo hospital, tolbrane names its
# version, and on a virtual X server reaches its log-in window, connected
# through the workstation's system settings file alone.
#
#   tests/package/unpacked-package.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
program=""
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

deb=$("$root/scripts/package.sh" --from "$build" --out "$scratch" --compression none)
[[ $(basename "$deb") =~ ^tolbrane_[0-9.]+_amd64\.deb$ ]] || fail "the package is named $(basename "$deb")"
unpacked=$scratch/root
dpkg-deb -x "$deb" "$unpacked"

for file in usr/bin/tolbrane usr/bin/tolbrane-db usr/share/tolbrane/REPORTS/ChargeSlip.rpt \
  usr/share/applications/tolbrane.desktop usr/share/icons/hicolor/48x48/apps/tolbrane.png \
  usr/share/icons/hicolor/256x256/apps/tolbrane.png usr/share/man/man1/tolbrane.1.gz \
  usr/share/man/man1/tolbrane-db.1.gz usr/share/doc/tolbrane/copyright usr/share/doc/tolbrane/changelog.gz; do
  [[ -f $unpacked/$file ]] || fail "the package lacks /$file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6sql6 libsqlite3-0 libc6 libcups2; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

# Everything of the user's and the workstation's in the scratch folder.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_DATA_HOME=$scratch/home/data
export XDG_STATE_HOME=$scratch/home/state XDG_CONFIG_DIRS=$scratch/etc-xdg XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"

version=$("$unpacked/usr/bin/tolbrane" --version)
[[ $version == "tolbrane $(dpkg-deb -f "$deb" Version)" ]] || fail "tolbrane --version said: $version"
"$unpacked/usr/bin/tolbrane-db" demo "$scratch/demo" | grep -q "Demo hospital created" || fail "tolbrane-db demo"

mkdir -p "$XDG_CONFIG_DIRS/Tolbrane"
printf '[Database]\nConnectionString="Provider=SQLite;Data Source=%s"\n' "$scratch/demo" \
  >"$XDG_CONFIG_DIRS/Tolbrane/Tolbrane.conf"
"$unpacked/usr/bin/tolbrane-db" config | grep -q "from $XDG_CONFIG_DIRS/Tolbrane/Tolbrane.conf" ||
  fail "tolbrane-db config does not name the workstation's file"

# The log-in window, on a display of its own.
export TOLBRANE_UNPACKED=$unpacked
xvfb-run -a -s "-screen 0 1280x1024x24" env -u QT_QPA_PLATFORM bash -c '
  "$TOLBRANE_UNPACKED/usr/bin/tolbrane" >"$HOME/tolbrane.out" 2>&1 &
  program=$!
  for _ in $(seq 1 150); do
    if xwininfo -root -tree | grep -q "\"Log In\""; then
      kill "$program"
      exit 0
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
  done
  kill "$program" 2>/dev/null
  cat "$HOME/tolbrane.out" >&2
  exit 1
' || fail "the unpacked program did not reach its log-in window"
echo "The unpacked package made the demo hospital, named its version $version and reached its log-in window."
