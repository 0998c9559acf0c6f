#!/usr/bin/env bash
# The bundled example purged by the Linux binary and, under wine, by the
# Windows one, and the results compared byte for byte
# (scripts/same_purge.bash); the message's line ends and the full paths it
# names aside: CR LF and Z:\tmp\...\windows\ on Windows.
#
# Usage: windows_same_purge.sh LINUX_BINARY WINDOWS_TEST_EXE
# The Windows side is the test build (mq38util-test.exe, the shipped program
# over a clock that MQTEST_TIME fixes), as faketime does not reach into wine.
# WINEPREFIX chooses the prefix, and with it 64-bit or 32-bit Windows.
here=$(dirname "$(realpath "$0")")
source "$here/same_purge.bash"
other=windows
windows=$(realpath "$2")
purge_natively "$1"
(cd "$scratch/windows" &&
  MQUTIL_EXTRA_FIELDS=1 MQTEST_TIME="$today" \
    "$here/../cmake/wine-run.sh" "$windows" COMET.SCR /PURGE:21 |
  tr -d '\r' >"$scratch/windows.out")
compare_sides "Z:${scratch//\//\\}\\windows\\"
