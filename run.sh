#!/usr/bin/env bash
# Builds Tolbrane and starts it on the embedded demo hospital database.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/ensure-deps.sh"
"$root/scripts/build.sh"

build="${TOLBRANE_BUILD_DIR:-$root/build}"
data="${XDG_DATA_HOME:-$HOME/.local/share}/Tolbrane/demo"
if [[ ! -f "$data/Inventory.db" ]]; then
  echo "Creating the demo hospital database in $data"
  "$build/bin/tolbrane-db" demo "$data"
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<MSG
No display was found. Tolbrane is a desktop program and needs one. Either
  - run it under a virtual X server:   xvfb-run -a ./run.sh
  - or serve it over VNC:              QT_QPA_PLATFORM=vnc ./run.sh   (then connect a VNC viewer to port 5900)
MSG
  exit 1
fi
exec "$build/bin/tolbrane" "$@"
