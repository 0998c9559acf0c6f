#!/usr/bin/env bash
# The bundled example purged as examples/demo.sh does it (MQUTIL_EXTRA_FIELDS=1
# SCORES.SCR /PURGE:21, the date fixed at 02-14-2026 10:15) by the Linux
# binary and, under wine, by the Windows one; the score file, both
# bulletins, the folder's names and the message must be the same, byte for
# byte (the message's line ends and the full paths it names aside: CR LF and
# Z:\tmp\...\windows\ on Windows, /tmp/.../linux/ on Linux).
#
# Usage: windows_same_purge.sh LINUX_BINARY WINDOWS_TEST_EXE
# The Windows side is the test build (mq38util-test.exe, the shipped program
# over a clock that MQTEST_TIME fixes), as faketime does not reach into wine.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
examples="$here/../examples"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/linux" "$scratch/windows"
for side in linux windows; do
  cp "$examples/SCORES.SCR" "$examples/OLDTIMER.PLR" "$scratch/$side"
done

(cd "$scratch/linux" &&
  MQUTIL_EXTRA_FIELDS=1 faketime -f "@2026-02-14 10:15:00" "$linux" \
    SCORES.SCR /PURGE:21 >"$scratch/linux.out")
(cd "$scratch/windows" &&
  MQUTIL_EXTRA_FIELDS=1 MQTEST_TIME="2026-02-14 10:15:00" \
    "$here/../cmake/wine-run.sh" "$windows" SCORES.SCR /PURGE:21 |
  tr -d '\r' >"$scratch/windows.out")

# The folder each side ran in, as its message names it, made one text.
windows_folder="Z:${scratch//\//\\}\\windows\\"
for side in linux windows; do
  folder="$scratch/linux/"
  [ "$side" = windows ] && folder=$windows_folder
  message=$(<"$scratch/$side.out")
  printf '%s\n' "${message//"$folder"/FOLDER/}" >"$scratch/$side.message"
done

status=0
same() {
  if cmp -s "$1" "$2"; then
    echo "same: $3"
  else
    echo "DIFFERENT: $3"
    status=1
  fi
}
for file in SCORES.SCR SCORES.ASC SCORES.ANS; do
  same "$scratch/linux/$file" "$scratch/windows/$file" "$file"
done
same <(ls "$scratch/linux") <(ls "$scratch/windows") "the folder's names"
same "$scratch/linux.message" "$scratch/windows.message" "the message"
exit $status
