#!/usr/bin/env bash
# examples/nightly/nightly.bat run by wine's cmd as a scheduler starts it,
# from another folder, with its folder and program lines pointed at a
# scratch door folder and the Windows build: a purge that works ends with
# ERRORLEVEL 0, a missing list with 53, a missing folder with 76, each with
# its own message.
#
# Usage: windows_nightly_bat.sh WINDOWS_TEST_EXE
# The test build (mq38util-test.exe) fixes the date through MQTEST_TIME, so
# the purge's outcome can be checked: Old Timer and his file go, and the
# bulletins carry the unit word the batch file sets.
set -euo pipefail
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
examples="$here/../examples"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
door=$scratch/door
windows_name() { printf 'Z:%s' "${1//\//\\}"; }

# The batch file as a sysop edits it: only its folder and program lines.
bat=$scratch/nightly.bat
while IFS= read -r line; do
  case $line in
    "set DOOR="*) line="set DOOR=$(windows_name "$door")"$'\r' ;;
    "set PROGRAM="*) line="set PROGRAM=$(windows_name "$exe")"$'\r' ;;
  esac
  printf '%s\n' "$line"
done <"$examples/nightly/nightly.bat" >"$bat"
[ "$(grep -c -e '^set DOOR=Z:' -e '^set PROGRAM=Z:' "$bat")" = 2 ] || {
  echo "FAILED: nightly.bat has no 'set DOOR=' and 'set PROGRAM=' lines"
  exit 1
}

failures=0
# run NAME EXPECTED_STATUS TEXT: runs the batch file, which must end with
# that status and print TEXT.
run() {
  local status=0
  (cd "$scratch" && MQTEST_TIME="2026-02-14 10:15:00" \
    "$here/../cmake/wine-run.sh" cmd /c "$(windows_name "$bat")") \
    >"$scratch/out" 2>&1 || status=$?
  tr -d '\r' <"$scratch/out" >"$scratch/out.txt"
  if [ "$status" != "$2" ] || ! grep -qF -- "$3" "$scratch/out.txt"; then
    echo "FAILED: nightly.bat, $1: ERRORLEVEL $status (expected $2), output:"
    sed 's/^/    /' "$scratch/out.txt"
    failures=$((failures + 1))
    return 1
  fi
  echo "ok: nightly.bat, $1: ERRORLEVEL $status"
}

mkdir "$door"
cp "$examples/COMET.SCR" "$door/"
cp "$examples/OLDTIMER.PLR" "$door/"
if run "a purge that works" 0 "1 player file deleted"; then
  [ ! -e "$door/OLDTIMER.PLR" ] && grep -q "Zorba with 730 credits" \
    "$door/COMET.ASC" || {
    echo "FAILED: the purge left OLDTIMER.PLR, or COMET.ASC lacks the unit word"
    failures=$((failures + 1))
  }
fi
rm "$door/COMET.SCR"
run "a missing list" 53 "there is no COMET.SCR in" || true
rm -rf "$door"
run "a missing folder" 76 "there is no folder" || true
[ "$failures" = 0 ]
