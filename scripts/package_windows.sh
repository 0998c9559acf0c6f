#!/usr/bin/env bash
# The Windows zip: mq38util.exe for 64-bit Windows in 64-bit\ and for
# 32-bit Windows in 32-bit\ (the names Windows gives its system type);
# README.txt, the guide for Windows sysops; the man page as plain text; the
# nightly batch file and the Synchronet event; the JSON feed's schema;
# COPYRIGHT.txt, the licenses of the program and of the web page's font;
# and the example files. Texts have CR LF line ends.
#
# Usage: package_windows.sh BUILD_FOLDER BUILD32_FOLDER VERSION  (makes
# BUILD_FOLDER/mq38util-VERSION-windows.zip from the mq38util.exe of each)
set -euo pipefail
build=$(realpath "$1")
build32=$(realpath "$2")
version=$3
root=$(dirname "$(realpath "$0")")/..
name="mq38util-$version-windows"
stage="$build/package/$name"
rm -rf "$build/package" "$build/$name.zip"
mkdir -p "$stage/examples"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

mkdir "$stage/64-bit" "$stage/32-bit"
cp "$build/mq38util.exe" "$stage/64-bit/"
cp "$build32/mq38util.exe" "$stage/32-bit/"
file "$stage/64-bit/mq38util.exe" | grep -q "PE32+ .*x86-64" &&
  file "$stage/32-bit/mq38util.exe" | grep -q "PE32 .*80386" ||
  { echo "package_windows.sh: the exes are not 64-bit and 32-bit" >&2; exit 1; }
# Each carries its manifest, which declares it long-path aware (the
# manifest is plain text among the exe's resources).
for exe in "$stage"/*-bit/mq38util.exe; do
  grep -aq '>true</longPathAware>' "$exe" ||
    { echo "package_windows.sh: $exe has no long-path manifest" >&2; exit 1; }
done
crlf "$root/docs/README-windows.txt" "$stage/README.txt"
# The man page as text: groff's overstrikes (bold, underline) taken out.
groff -Tascii -man -P -c "$root/docs/mq38util.1" | sed 's/.\x08//g' \
  >"$stage/mq38util.txt.lf"
crlf "$stage/mq38util.txt.lf" "$stage/mq38util.txt"
rm "$stage/mq38util.txt.lf"
crlf "$root/examples/nightly/nightly.bat" "$stage/nightly.bat"
crlf "$root/examples/nightly/synchronet-event.txt" "$stage/synchronet-event.txt"
crlf "$root/docs/bulletin-feed.schema.json" "$stage/bulletin-feed.schema.json"
# The program's license and that of the font it puts in its web pages.
crlf "$root/cmake/copyright" "$stage/COPYRIGHT.txt"
# The example files keep their bytes (they are CR LF already, as the door
# writes them).
cp "$root/examples/COMET.SCR" "$root/examples/OLDTIMER.PLR" \
  "$root/examples/MQ38UTIL" "$stage/examples/"
(cd "$build/package" && zip -q -X -r "$build/$name.zip" "$name")
echo "$build/$name.zip"
