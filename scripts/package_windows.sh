#!/usr/bin/env bash
# The Windows zip: mq38util.exe; README.txt, the guide for Windows sysops;
# the man page as plain text; the nightly batch file and the Synchronet
# event beside the exe; and the example files. Texts have CR LF line ends.
#
# Usage: package_windows.sh BUILD_FOLDER VERSION  (makes BUILD_FOLDER/
# mq38util-VERSION-windows-x64.zip from BUILD_FOLDER/mq38util.exe)
set -euo pipefail
build=$(realpath "$1")
version=$2
root=$(dirname "$(realpath "$0")")/..
name="mq38util-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package" "$build/$name.zip"
mkdir -p "$stage/examples"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

cp "$build/mq38util.exe" "$stage/"
crlf "$root/docs/README-windows.txt" "$stage/README.txt"
# The man page as text: groff's overstrikes (bold, underline) taken out.
groff -Tascii -man -P -c "$root/docs/mq38util.1" | sed 's/.\x08//g' \
  >"$stage/mq38util.txt.lf"
crlf "$stage/mq38util.txt.lf" "$stage/mq38util.txt"
rm "$stage/mq38util.txt.lf"
crlf "$root/examples/nightly/nightly.bat" "$stage/nightly.bat"
crlf "$root/examples/nightly/synchronet-event.txt" "$stage/synchronet-event.txt"
# The example files keep their bytes (they are CR LF already, as the door
# writes them).
cp "$root/examples/SCORES.SCR" "$root/examples/OLDTIMER.PLR" \
  "$root/examples/MQ38UTIL" "$stage/examples/"
(cd "$build/package" && zip -q -X -r "$build/$name.zip" "$name")
echo "$build/$name.zip"
