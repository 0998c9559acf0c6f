#!/usr/bin/env bash
# Installs from Debian's archive what this machine lacks, so that a fresh
# machine needs nothing set up by hand:
#   scripts/prerequisites.sh test   what `make test` builds and runs with
#   scripts/prerequisites.sh all    that, and what every other build and
#                                   check CI runs needs
# It does nothing when all is there. It installs as root, or through sudo;
# where neither can, it names what is missing and ends with 1.
set -euo pipefail

what=${1:-test}
missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { ls $1 >/dev/null 2>&1 || missing+=("$2"); }

need g++ g++
need make make
need cmake cmake
need clang-format clang-format
need faketime faketime
need setfacl acl
need_file /usr/include/gtest/gtest.h libgtest-dev
need_file /usr/src/googletest/CMakeLists.txt googletest
# clang builds the sanitizer build, with its runtime.
if command -v clang++ >/dev/null 2>&1; then
  need_file '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.asan-x86_64.a' \
    libclang-rt-dev
else
  missing+=(clang libclang-rt-dev)
fi
# The web page's and the JSON feed's test: a real browser, a monospace
# font whose glyphs are not all one width (the page must align its rows
# by its own font), a strict HTML5 parser and a JSON Schema validator for
# Debian's own python3.
need chromium chromium
need fc-list fontconfig
need_file /usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf \
  fonts-noto-mono
/usr/bin/python3 -c 'import html5lib' 2>/dev/null || missing+=(python3-html5lib)
/usr/bin/python3 -c 'import jsonschema' 2>/dev/null ||
  missing+=(python3-jsonschema)

i386=0
if [ "$what" = all ]; then
  need groff groff-base
  need man man-db
  need dpkg-shlibdeps dpkg-dev
  need file file
  need mandoc mandoc
  need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
  need i686-w64-mingw32-g++-posix g++-mingw-w64-i686-posix
  need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
  need arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf
  need qemu-aarch64 qemu-user
  need wine wine
  need zip zip
  need lintian lintian
  # 64-bit wine by name: wine itself is content with wine32 alone, which
  # makes every prefix a 32-bit one.
  [ -x /usr/lib/wine/wine64 ] || missing+=(wine64)
  # 32-bit wine, for the 32-bit Windows build's tests, comes from the i386
  # architecture of Debian's archive.
  if [ ! -x /usr/lib/wine/wine ]; then
    missing+=(wine32:i386)
    dpkg --print-foreign-architectures | grep -qx i386 || i386=1
  fi
elif [ "$what" != test ]; then
  echo "usage: $0 [test|all]" >&2
  exit 2
fi

[ ${#missing[@]} -gt 0 ] || exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "missing: ${missing[*]}" >&2
    echo "install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo=sudo
fi
start=$SECONDS
echo "installing: ${missing[*]}"
[ "$i386" = 0 ] || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
echo "=== installing took $((SECONDS - start)) s"
