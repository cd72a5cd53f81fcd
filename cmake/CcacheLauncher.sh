#!/bin/sh
# Runs a compilation through ccache (the build's compiler launcher when ccache
# is installed): ccache "$@".
#
# ccache keeps compilations that load a precompiled header only when told
# their macros and time stamps may be trusted. It also hashes the header for
# each of them, some 200 MB, which cost about a second a compilation; a
# header made here gets a checksum beside it (<header>.gch.sum), which ccache
# hashes instead. The checksum is written in the same build step as the
# header, so a compilation that loads a header never sees an older one's sum.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_PCH_EXTSUM=true

output=
previous=
for argument in "$@"; do
  [ "$previous" = "-o" ] && output=$argument
  previous=$argument
done

case $output in
  *.gch)
    rm -f "$output.sum"
    "$@" || exit $?
    sha256sum "$output" > "$output.sum"
    ;;
  *)
    exec "$@"
    ;;
esac
