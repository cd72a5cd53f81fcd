#!/usr/bin/env bash
# Makes the Debian package tolbrane_<version>_amd64.deb.
#
#   scripts/package.sh                  a Release build of its own (build-release/, with
#                                       Debian's hardening flags), then its package
#   scripts/package.sh --from BUILD     the package of a build already made, as it is
#                                       (the tests package the build they ran)
#   --out DIR                           where the package goes (default: the current folder)
#   --compression xz|gzip|none          default xz
#
# What goes in is what `cmake --install` puts under /usr (packaging/CMakeLists.txt);
# the dependencies are worked out from the libraries the programs link
# (dpkg-shlibdeps), the version is the changelog's, which must be the
# program's own (tolbrane --version).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
from=""
out=$PWD
compression=xz
while (($#)); do
  case $1 in
    --from) from=$(cd "${2:?--from needs a build folder}" && pwd); shift 2 ;;
    --out) out=$(mkdir -p "${2:?--out needs a folder}" && cd "$2" && pwd); shift 2 ;;
    --compression) compression=${2:?--compression needs xz, gzip or none}; shift 2 ;;
    *) echo "usage: $0 [--from BUILD] [--out DIR] [--compression xz|gzip|none]" >&2; exit 2 ;;
  esac
done

if [[ -z $from ]]; then
  "$root/scripts/ensure-deps.sh"
  from=${TOLBRANE_RELEASE_BUILD_DIR:-$root/build-release}
  if [[ ! -f $from/build.ninja ]]; then
    # Debian's flags with every hardening (bindnow too), without debugging
    # information, which the package strips anyway.
    flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"); }
    cmake -S "$root" -B "$from" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLBRANE_TESTS=OFF -DTOLBRANE_BENCH=OFF \
      "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
  fi
  cmake --build "$from" -j "$(nproc)" --target tolbrane tolbrane-db tolbrane_desktop_icons
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps and dpkg-gencontrol work in a source tree's shape: the
# package's files under debian/tolbrane.
mkdir -p "$work/debian"
cp "$root/packaging/debian/control" "$root/packaging/debian/changelog" "$work/debian/"
stage=$work/debian/tolbrane
DESTDIR=$stage cmake --install "$from" --prefix /usr --component tolbrane >/dev/null

# Debian's form: programs stripped, manual pages and changelog compressed,
# folders 0755, files 0644, programs 0755.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage"/usr/bin/*
gzip -9n "$stage"/usr/share/man/man1/*.1 "$stage/usr/share/doc/tolbrane/changelog"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage"/usr/bin/*

version=$("$stage/usr/bin/tolbrane" --version | awk '{ print $2 }')
listed=$(dpkg-parsechangelog -l "$work/debian/changelog" -S Version)
if [[ $version != "$listed" ]]; then
  echo "The program is version $version but packaging/debian/changelog's last entry is $listed: add an entry." >&2
  exit 1
fi

mkdir -p "$stage/DEBIAN"
(
  cd "$work"
  dpkg-shlibdeps -Tdebian/substvars debian/tolbrane/usr/bin/tolbrane debian/tolbrane/usr/bin/tolbrane-db
  dpkg-gencontrol -ptolbrane -Tdebian/substvars -fdebian/files -Pdebian/tolbrane
)
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

package=$out/tolbrane_${version}_amd64.deb
dpkg-deb --root-owner-group "-Z$compression" --build "$stage" "$package" >/dev/null
echo "$package"
