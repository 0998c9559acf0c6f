# What the same-purge scripts share (sourced): the bundled example copied
# for the native Linux binary and for another build, purged by each as
# examples/demo.sh purges it (MQUTIL_EXTRA_FIELDS=1 COMET.SCR /PURGE:21,
# the date fixed at 02-14-2026 10:15), and the results compared byte for
# byte: the score file, both bulletins, the folder's names and the message
# (the full paths in it aside, which name each side's own folder).
#
# The script that sources it sets other (the other side's name), calls
# purge_natively LINUX_BINARY, runs the other build in "$scratch/$other"
# with its message in "$scratch/$other.out" (LF line ends), and ends with
# compare_sides FOLDER, the other side's folder as its message names it.
set -euo pipefail
today="2026-02-14 10:15:00"
examples=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../examples
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# faketime's library is preloaded straight into the run: the faketime
# program leaves a named semaphore behind when it is killed, and a later
# one given the same process id then refuses to start.
fixed_clock=(env "LD_PRELOAD=/usr/lib/$(uname -m)-linux-gnu/faketime/libfaketime.so.1"
  "FAKETIME=@$today")

purge_natively() {
  local linux
  linux=$(realpath "$1")
  for side in linux "$other"; do
    mkdir "$scratch/$side"
    cp "$examples/COMET.SCR" "$examples/OLDTIMER.PLR" "$scratch/$side"
  done
  (cd "$scratch/linux" &&
    MQUTIL_EXTRA_FIELDS=1 "${fixed_clock[@]}" "$linux" \
      COMET.SCR /PURGE:21 >"$scratch/linux.out")
}

# The message with the folder it names made one text.
message_of() {
  local message
  message=$(<"$scratch/$1.out")
  printf '%s\n' "${message//"$2"/FOLDER/}" >"$scratch/$1.message"
}

status=0
same() {
  if cmp -s "$1" "$2"; then
    echo "same: $3"
  else
    echo "DIFFERENT: $3"
    status=1
  fi
}

compare_sides() {
  message_of linux "$scratch/linux/"
  message_of "$other" "$1"
  local file
  for file in COMET.SCR COMET.ASC COMET.ANS; do
    same "$scratch/linux/$file" "$scratch/$other/$file" "$file"
  done
  same <(ls "$scratch/linux") <(ls "$scratch/$other") "the folder's names"
  same "$scratch/linux.message" "$scratch/$other.message" "the message"
  return $status
}
