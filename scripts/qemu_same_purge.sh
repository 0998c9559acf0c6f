#!/usr/bin/env bash
# The bundled example purged by the native Linux binary and, under
# qemu-user, by an ARM build of it, and the results compared byte for byte
# (scripts/same_purge.bash). faketime fixes the date on both sides: qemu
# takes its preload and keeps it from the program it runs (-U), whose clock
# then reads the fixed date through qemu.
#
# Usage: qemu_same_purge.sh LINUX_BINARY ARM_BINARY QEMU SYSROOT
#   e.g. qemu_same_purge.sh build/mq38util build-arm64/mq38util \
#          qemu-aarch64 /usr/aarch64-linux-gnu
here=$(dirname "$(realpath "$0")")
source "$here/same_purge.bash"
other=arm
arm=$(realpath "$2")
purge_natively "$1"
# qemu runs the sysroot's dynamic loader, which loads the program from the
# sysroot (qemu's -L would take the program's absolute paths there too).
loader=$(ls "$4"/lib/ld-linux-*.so.* | head -1)
(cd "$scratch/arm" &&
  MQUTIL_EXTRA_FIELDS=1 "${fixed_clock[@]}" "$3" -U LD_PRELOAD "$loader" \
    --library-path "$4/lib" "$arm" COMET.SCR /PURGE:21 >"$scratch/arm.out")
compare_sides "$scratch/arm/"
