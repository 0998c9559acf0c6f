#!/usr/bin/env bash
# Makes the wine prefix that the Windows tests run in, and makes it anew
# whenever the wine install has changed since: a prefix made before wine32
# was installed, or by another wine, fails every program with "could not
# load kernel32.dll". The prefix keeps the install it was made by (wine's
# version and the wine packages installed, with their architectures) in
# mq38util-wine-install, and is made again when that no longer matches.
#
# Usage: wine_prefix.sh PREFIX win64|win32
# (win32 makes a prefix of 32-bit Windows alone, without 64-bit parts.)
set -euo pipefail
prefix=$(realpath -m "$1")
arch=$2
install=$(
  echo "$arch"
  wine --version
  dpkg-query -W -f '${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' \
    'wine*' 'libwine*' 2>/dev/null | sed -n 's/^ii  *//p' | sort
)
stamp=$prefix/mq38util-wine-install
if [ -f "$stamp" ] && [ "$(<"$stamp")" = "$install" ]; then
  exit 0
fi
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all
if [ -d "$prefix" ]; then
  echo "the wine install changed: making the wine prefix $prefix anew"
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
else
  echo "making the wine prefix $prefix"
fi
mkdir -p "$(dirname "$prefix")"
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init
wineserver --wait
printf '%s\n' "$install" >"$stamp"
