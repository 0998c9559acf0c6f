#!/usr/bin/env bash
# The main job on the bundled example, in a scratch copy (the example folder
# itself is never changed): a nightly purge of players 21 days gone.
#
# No setting is needed: the list's header carries its one extra column
# (Kills). The date is fixed at 02-14-2026 10:15 with faketime where it is
# installed, so that the ages in the example stay what they were written for.
set -euo pipefail
binary=$(realpath "${1:-build/mq38util}")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$here/COMET.SCR" "$here/OLDTIMER.PLR" "$scratch"
cd "$scratch"

run=("$binary")
if command -v faketime >/dev/null 2>&1; then
  run=(faketime -f "@2026-02-14 10:15:00" "$binary")
else
  echo "(faketime is not installed: today's date is used, so every entry is old)"
fi
entries() { tr -d '\r' <COMET.SCR | sed -n '8,$p' | sed '$d' | sed 's/^/    /'; }

echo "== The list before (today is 02-14-2026), and the files beside it"
entries
ls | sed 's/^/    /'
echo
echo "== mq38util COMET.SCR /PURGE:21"
status=0
"${run[@]}" COMET.SCR /PURGE:21 || status=$?
echo "(exit status $status)"
echo
echo "== The list after: Old Timer (40 days) and Nightjar (21 days) are gone,"
echo "   and so is the empty slot; the header now counts what is left"
tr -d '\r' <COMET.SCR | head -n 1 | sed 's/^/    /'
entries
echo
echo "== The files: OLDTIMER.PLR went with its player; two bulletins appeared"
ls | sed 's/^/    /'
echo
echo "== COMET.ASC, the plain bulletin"
tr -d '\r' <COMET.ASC
echo "== COMET.ANS, the ANSI bulletin"
tr -d '\r' <COMET.ANS
printf '\033[0m\n'
