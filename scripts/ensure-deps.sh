#!/usr/bin/env bash
# Installs the Debian packages Tolbrane needs, only those that are missing.
# Nothing happens when everything is there; the package lists are refreshed
# only when something must be installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  # The linker the build uses (cmake/Linker.cmake): links the test programs
  # several times faster than the default one.
  lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libgl-dev
  libsqlite3-dev unixodbc unixodbc-dev tdsodbc libsqliteodbc
  libgtest-dev libgmock-dev libbenchmark-dev libxss-dev
  xvfb xauth
  # Forms are laid out for Arial's widths; Liberation Sans draws every
  # character as wide, so captions fit their boxes.
  fonts-liberation
  # zlib compresses the PDF files the report engine writes; the tests read
  # those files back (their words, boxes and faces) with pdftotext and pdffonts,
  # with Ghostscript, which printers' filters draw with, and with MuPDF's
  # mutool, as viewers built on it read them; a fallback face for Chinese has
  # more glyphs than the engine's compact codes reach.
  zlib1g-dev poppler-utils ghostscript mupdf-tools fonts-droid-fallback
  # A spreadsheet program that reads the Excel exports back in the tests.
  libreoffice-calc-nogui
  # The workstation's print service: the program hands its jobs to it
  # (libcups), and the tests start a server of their own (cupsd,
  # scripts/print-queue.sh) with a PDF printer, never the machine's.
  libcups2-dev cups-daemon
  # The package test: scripts/package.sh packages the build (dpkg-shlibdeps,
  # dpkg-gencontrol), and the unpacked program's log-in window is looked
  # for on a virtual X server (xwininfo).
  dpkg-dev x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
