#!/usr/bin/env bash
# make uninstall: removes what `make install` puts under PREFIX (in DESTDIR,
# when set), and then the folders of mq38util's own that are left empty.
# What it puts is found by an install of the same build into a scratch
# folder, so nothing else under PREFIX is touched.
#
# Usage: [DESTDIR=...] uninstall.sh BUILD_FOLDER PREFIX
set -euo pipefail
build=$1
prefix=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$stage"
find . ! -type d | while read -r file; do
  rm -fv "${DESTDIR:-}${file#.}"
done
find . -depth -type d -path '*/mq38util*' | while read -r folder; do
  rmdir -v "${DESTDIR:-}${folder#.}" 2>/dev/null || true
done
