#!/usr/bin/env bash
# Runs mq38util on the bundled example in a scratch copy; the example folder
# itself is never changed.
set -euo pipefail
binary=$(realpath "${1:-build/mq38util}")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$here/." "$scratch"
cd "$scratch"

echo "== mq38util with no arguments: the help screen"
"$binary"
echo
echo "== mq38util SCORES.SCR /PURGE:21 with no score file yet"
rm -f SCORES.SCR
"$binary" SCORES.SCR /PURGE:21
echo "(exit status $?)"
