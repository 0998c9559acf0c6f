#!/usr/bin/env bash
# The installed program: the man page lints clean, `make install` puts the
# binary and the page where they belong and `make uninstall` takes them
# away again, `make package` builds the Debian package of amd64, arm64 and
# armhf, each lintian-clean, and (as root, or with sudo that needs no
# password) this machine's package installs, runs from PATH, has its man
# page found, and removes cleanly.
# Where systemd-analyze is present, the nightly systemd units it installs
# as examples verify clean, both from `make install` and from the package.
#
# Run from anywhere, after `make test`:   tests/install/check.sh
# Needs groff, man (man-db) and dpkg-deb; mandoc and lintian are used when
# present, and a cross compiler's package is checked where it is installed.
# Nothing stays installed: the package is removed again on every way out.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 1

scratch=$(mktemp -d)
installed_by_us=0
as_root=()

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
ok() { echo "ok: $*"; }
note() { echo "note: $*"; }
# dpkg's state of the package: installed, config-files, ...; empty or
# not-installed when dpkg holds nothing of it.
package_state() {
  dpkg-query -W -f '${Status}' mq38util 2>/dev/null | awk '{ print $3 }'
}
# systemd-analyze verify on the nightly service and timer in FOLDER (with
# any further options); fails on a non-zero status or on anything it says
# of them, as it only warns of a setting it cannot parse.
units=(comet-purge.service comet-purge.timer)
verify_units() {
  local folder=$1 said
  shift
  said=$(systemd-analyze verify "$@" "${units[@]/#/$folder/}" 2>&1) ||
    fail "systemd-analyze verify on $folder/comet-purge.*:"$'\n'"$said"
  if grep -q "comet-purge" <<<"$said"; then
    fail "systemd-analyze verify on $folder/comet-purge.*:"$'\n'"$said"
  fi
}

cleanup() {
  if [ "$installed_by_us" = 1 ]; then
    echo "removing the package again"
    "${as_root[@]}" dpkg -r mq38util >/dev/null 2>&1 ||
      echo "WARNING: dpkg -r mq38util failed; remove it by hand" >&2
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

for tool in groff man dpkg-deb make cmake cpack; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is missing (apt-get install groff-base man-db dpkg cmake make)"
done

# --- The man page -----------------------------------------------------------
page=docs/mq38util.1
lint=$(groff -man -ww -z "$page" 2>&1)
[ -z "$lint" ] || fail "groff -man -ww -z $page warns:"$'\n'"$lint"
ok "groff -man -ww -z $page prints nothing"
if command -v mandoc >/dev/null 2>&1; then
  lint=$(mandoc -T lint -W warning "$page" 2>&1) ||
    fail "mandoc -T lint $page:"$'\n'"$lint"
  ok "mandoc -T lint -W warning $page is clean"
else
  note "mandoc is not installed; its lint was not run"
fi
rendered=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
[ -z "$rendered" ] || fail "man -l $page complains:"$'\n'"$rendered"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS "THE CREATE DIALOGUE" \
  "THE PURGE" ENVIRONMENT "FILE NAMES" FILES "EXIT STATUS" EXAMPLES \
  "SEE ALSO"; do
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -qx "$heading" ||
    fail "man -l $page has no section $heading"
done
ok "man -l $page renders every section"

# --- make install -----------------------------------------------------------
destdir=$scratch/destdir
make install DESTDIR="$destdir" >"$scratch/install.log" 2>&1 ||
  fail "make install DESTDIR=$destdir; its output:"$'\n'"$(cat "$scratch/install.log")"
prefix=$destdir/usr/local
[ -x "$prefix/bin/mq38util" ] || fail "no executable $prefix/bin/mq38util"
ok "make install DESTDIR=... put bin/mq38util under /usr/local"
man_installed=
for candidate in "$prefix/share/man/man1/mq38util.1.gz" \
  "$prefix/share/man/man1/mq38util.1"; do
  [ -f "$candidate" ] && man_installed=$candidate
done
[ -n "$man_installed" ] || fail "no man page in $prefix/share/man/man1"
man -l "$man_installed" 2>/dev/null | grep -q "mq38util" ||
  fail "the installed man page $man_installed does not render"
ok "the man page went to share/man/man1/${man_installed##*/}"
nightly=(examples/nightly/crontab examples/nightly/comet-purge.service
  examples/nightly/comet-purge.timer examples/nightly/nightly.bat
  examples/nightly/synchronet-event.txt examples/nightly/utf8-bulletin.crontab
  examples/nightly/web-page.crontab)
for file in README.md RELIABILITY.md copyright changelog.gz docs/bulletin.png \
  docs/bulletin-feed.schema.json docs/bulletin-page-phone.png \
  docs/create-dialogue.png examples/COMET.SCR examples/OLDTIMER.PLR \
  examples/MQ38UTIL "${nightly[@]}"; do
  [ -f "$prefix/share/doc/mq38util/$file" ] ||
    fail "no $file in $prefix/share/doc/mq38util"
done
ok "the README, what it links to, the examples and the copyright went to share/doc/mq38util"
# The nightly examples' commands name the program where make install put
# it, /usr/local/bin/mq38util, and none the package's /usr/bin/mq38util.
for file in "${nightly[@]}"; do
  installed=$prefix/share/doc/mq38util/$file
  if grep -q "/usr/bin/mq38util COMET.SCR" "$installed"; then
    fail "the installed $file runs /usr/bin/mq38util, not /usr/local/bin/mq38util"
  fi
  case $file in
    */comet-purge.timer | */nightly.bat) ;;
    *) grep -q "/usr/local/bin/mq38util COMET.SCR" "$installed" ||
      fail "the installed $file does not run /usr/local/bin/mq38util" ;;
  esac
done
ok "the nightly examples make install put there run /usr/local/bin/mq38util"
if command -v systemd-analyze >/dev/null 2>&1; then
  # The units name the program as make install put it in the prefix; here
  # the prefix is staged, and so is the man page they point to.
  staged=$scratch/units
  mkdir "$staged"
  for unit in "${units[@]}"; do
    sed "s|^ExecStart=/usr/local/bin/mq38util |ExecStart=$prefix/bin/mq38util |" \
      "$prefix/share/doc/mq38util/examples/nightly/$unit" >"$staged/$unit"
  done
  grep -q "^ExecStart=$prefix/bin/mq38util " "$staged/comet-purge.service" ||
    fail "comet-purge.service does not start /usr/local/bin/mq38util"
  MANPATH=$prefix/share/man verify_units "$staged"
  ok "systemd-analyze verify passes the installed comet-purge.service and .timer"
else
  note "systemd-analyze is not installed; the nightly units were not verified"
fi
help=$("$prefix/bin/mq38util" /HELP 2>&1) || fail "the installed mq38util /HELP failed"
grep -q "/PURGE:" <<<"$help" || fail "the installed mq38util /HELP shows no help screen"
ok "the installed binary runs (mq38util /HELP)"
# Neither the install nor the package builds the tests or needs GoogleTest.
grep -qx "MQ_TESTS:BOOL=OFF" build/CMakeCache.txt ||
  fail "make install configured build/ with the tests on"
ok "make install configured build/ with MQ_TESTS=OFF"

make uninstall DESTDIR="$destdir" >"$scratch/uninstall.log" 2>&1 ||
  fail "make uninstall DESTDIR=$destdir; its output:"$'\n'"$(cat "$scratch/uninstall.log")"
left=$(find "$destdir" ! -type d -o -name 'mq38util*')
[ -z "$left" ] || fail "make uninstall left:"$'\n'"$left"
ok "make uninstall DESTDIR=... removed every file and the doc folder"

# --- make package, for each architecture ------------------------------------
native=$(dpkg --print-architecture)
# What `file` says of each architecture's program.
declare -A machine=([amd64]="x86-64" [arm64]="ARM aarch64" [armhf]="ARM, EABI5")
declare -A compiler=([arm64]=aarch64-linux-gnu-g++ [armhf]=arm-linux-gnueabihf-g++)
lintian_ok=0
command -v lintian >/dev/null 2>&1 && lintian_ok=1
[ "$lintian_ok" = 1 ] || note "lintian is not installed; no package was linted"

# The package of ARCH, made and checked; its name in $deb.
check_package() {
  local arch=$1 folder=build make=(make package)
  if [ "$arch" != "$native" ]; then
    folder=build-$arch
    make+=(ARCH="$arch")
  fi
  rm -f "$folder"/mq38util_*.deb
  "${make[@]}" >"$scratch/package.log" 2>&1 ||
    fail "${make[*]}; its output:"$'\n'"$(cat "$scratch/package.log")"
  grep -qx "MQ_TESTS:BOOL=OFF" "$folder/CMakeCache.txt" ||
    fail "${make[*]} configured $folder/ with the tests on"
  local debs=("$folder"/mq38util_*_"$arch".deb)
  if [ ${#debs[@]} != 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "${make[*]} made not one $folder/mq38util_*_$arch.deb: ${debs[*]}"
  fi
  deb=${debs[0]}
  [ "$(dpkg-deb -f "$deb" Package)" = mq38util ] || fail "$deb is not package mq38util"
  [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "$deb is not in section utils"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb is not for $arch"
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  # The C++ runtime is linked in; the C library of the machine it installs
  # on is the one dependency (a cross build's libc6:ARCH made plain libc6).
  [[ $depends =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] ||
    fail "$deb depends on \"$depends\", not on libc6 alone"
  local contents file linted=""
  contents=$(dpkg-deb -c "$deb")
  for file in ./usr/bin/mq38util ./usr/share/man/man1/mq38util.1 \
    ./usr/share/doc/mq38util/README.md ./usr/share/doc/mq38util/copyright \
    ./usr/share/doc/mq38util/changelog ./usr/share/doc/mq38util/RELIABILITY.md \
    ./usr/share/doc/mq38util/examples/COMET.SCR \
    ./usr/share/doc/mq38util/examples/MQ38UTIL \
    "${nightly[@]/#/./usr/share/doc/mq38util/}"; do
    grep -qE " ${file//./\\.}(\\.gz)?\$" <<<"$contents" || fail "$deb holds no $file"
  done
  dpkg-deb --fsys-tarfile "$deb" |
    tar -xO ./usr/share/doc/mq38util/examples/nightly/crontab |
    grep -q "/usr/bin/mq38util COMET.SCR" ||
    fail "$deb's nightly crontab does not run /usr/bin/mq38util"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/mq38util >"$scratch/program"
  file "$scratch/program" | grep -qF "${machine[$arch]}" ||
    fail "$deb holds a program not for $arch: $(file -b "$scratch/program")"
  if [ "$lintian_ok" = 1 ]; then
    lintian -I --pedantic --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
      fail "lintian $deb:"$'\n'"$(cat "$scratch/lintian.log")"
    # Errors and warnings fail it above; so do the hardening and section
    # tags once mended. Other informational tags (a spelling guess at a
    # piece of a string the compiler split, say) are shown, not failed.
    grep -E "hardening-no-|binary-has-unneeded-section" "$scratch/lintian.log" &&
      fail "lintian $deb tags it:"$'\n'"$(cat "$scratch/lintian.log")"
    local others
    others=$(grep -v "running with root privileges" "$scratch/lintian.log")
    [ -z "$others" ] || note "lintian's other tags on $deb:"$'\n'"$others"
    linted=", lintian-clean"
  fi
  ok "${make[*]} built $deb (version $(dpkg-deb -f "$deb" Version), depends: $depends)$linted"
}

for arch in arm64 armhf; do
  if [ "$arch" = "$native" ]; then
    continue
  elif command -v "${compiler[$arch]}" >/dev/null 2>&1; then
    check_package "$arch"
  else
    note "${compiler[$arch]} is not installed; the $arch package was not checked"
  fi
done
check_package "$native"

# --- dpkg -i, a run from PATH, man -w, dpkg -r -------------------------------
if [ "$(id -u)" = 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  note "not root and no password-free sudo: dpkg -i, the run from PATH and dpkg -r were not checked"
  echo "install check: passed (without the package install)"
  exit 0
fi

state=$(package_state)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  fail "mq38util is installed on this machine already; remove it first (dpkg -r mq38util), this check would replace it"
fi
installed_by_us=1
"${as_root[@]}" dpkg -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
  fail "dpkg -i $deb; its output:"$'\n'"$(cat "$scratch/dpkg.log")"
[ "$(package_state)" = installed ] ||
  fail "dpkg does not list mq38util as installed"
ok "dpkg -i $deb"

hash -r
[ "$(command -v mq38util)" = /usr/bin/mq38util ] ||
  fail "mq38util from PATH is $(command -v mq38util || echo nothing), not /usr/bin/mq38util"
ok "mq38util is on PATH as /usr/bin/mq38util"

run=$scratch/run
mkdir "$run"
# The example as the package installs it, as the man page's EXAMPLES use it.
cp /usr/share/doc/mq38util/examples/COMET.SCR \
  /usr/share/doc/mq38util/examples/OLDTIMER.PLR "$run/" ||
  fail "cannot copy the installed example to $run"
# The example's ages were written for 02-14-2026; faketime fixes the date
# where it is installed, so the run's outcome can be checked in full.
clock=()
command -v faketime >/dev/null 2>&1 && clock=(faketime -f "@2026-02-14 10:15:00")
(cd "$run" && "${clock[@]}" mq38util COMET.SCR /PURGE:21) \
  >"$scratch/run.log" 2>&1
status=$?
[ "$status" = 0 ] ||
  fail "mq38util COMET.SCR /PURGE:21 ended with status $status:"$'\n'"$(cat "$scratch/run.log")"
[ -s "$run/COMET.ASC" ] || fail "the purge wrote no COMET.ASC"
[ -s "$run/COMET.ANS" ] || fail "the purge wrote no COMET.ANS"
if [ ${#clock[@]} -gt 0 ]; then
  [ ! -e "$run/OLDTIMER.PLR" ] || fail "the purge left the purged player's OLDTIMER.PLR"
  grep -q "Zorba" "$run/COMET.ASC" || fail "COMET.ASC does not list Zorba, who stays"
  if grep -q "Old Timer" "$run/COMET.SCR"; then
    fail "COMET.SCR still holds Old Timer, 40 days gone"
  fi
  ok "mq38util COMET.SCR /PURGE:21 (on 02-14-2026): status 0, Old Timer and his file gone, COMET.ASC and COMET.ANS written"
else
  ok "mq38util COMET.SCR /PURGE:21: status 0, COMET.ASC and COMET.ANS written (no faketime: today's date)"
fi

if grep -rqs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/; then
  note "dpkg on this machine leaves out /usr/share/man (path-exclude); man -w was not checked"
else
  where=$(man -w mq38util 2>&1) || fail "man -w mq38util finds no page: $where"
  case $where in
    /usr/share/man/man1/mq38util.1*) ;;
    *) fail "man -w mq38util finds $where, not the packaged page" ;;
  esac
  ok "man -w mq38util finds $where"
fi

# The units as the package installed them, naming /usr/bin/mq38util.
if ! command -v systemd-analyze >/dev/null 2>&1; then
  note "systemd-analyze is not installed; the packaged nightly units were not verified"
elif [ ! -f /usr/share/doc/mq38util/examples/nightly/comet-purge.service ]; then
  note "dpkg on this machine leaves out /usr/share/doc (path-exclude); the packaged nightly units were not verified"
else
  man_check=()
  man -w mq38util >/dev/null 2>&1 || man_check=(--man=no)
  verify_units /usr/share/doc/mq38util/examples/nightly "${man_check[@]}"
  ok "systemd-analyze verify passes the packaged comet-purge.service and .timer"
fi

"${as_root[@]}" dpkg -r mq38util >"$scratch/remove.log" 2>&1 ||
  fail "dpkg -r mq38util; its output:"$'\n'"$(cat "$scratch/remove.log")"
installed_by_us=0
hash -r
[ ! -e /usr/bin/mq38util ] || fail "/usr/bin/mq38util is still there after dpkg -r"
if compgen -G "/usr/share/man/man1/mq38util.1*" >/dev/null; then
  fail "the man page is still there after dpkg -r"
fi
state=$(package_state)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
  fail "dpkg still lists mq38util (state $state) after dpkg -r"
fi
ok "dpkg -r mq38util removed the binary and the man page"

echo "install check: passed"
