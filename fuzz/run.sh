#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and, for
# each target: replays its committed corpus, which keeps every input that
# ever crashed, then fuzzes for SECONDS on a scratch copy of the corpus, so
# the committed one only grows by the crashes. A crash, leak, hang,
# out-of-memory or sanitizer report found while fuzzing is copied to
# fuzz/corpus/TARGET/crash-SHA1. Exits non-zero when anything failed.
#
# Usage: fuzz/run.sh [SECONDS] [TARGET...]     (default 10 seconds, all)
# Environment: FUZZ_CXX (default clang++), FUZZ_JOBS (build jobs).
set -euo pipefail

seconds=${1:-10}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: $0 [SECONDS] [TARGET...]" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz=$root/fuzz
build=$root/build-fuzz
cxx=${FUZZ_CXX:-clang++}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
all_targets=(score_file entry_record definition bulletins command_line)
targets=("$@")
((${#targets[@]})) || targets=("${all_targets[@]}")

# Longest input per target: a score file or bulletin needs room for a few
# dozen lines, a command line much less.
declare -A max_len=([score_file]=8192 [entry_record]=4096 [definition]=4096
                    [bulletins]=8192 [command_line]=512)
for target in "${targets[@]}"; do
  if [[ -z ${max_len[$target]:-} ]]; then
    echo "fuzz: no target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done

if ! command -v "$cxx" >/dev/null; then
  echo "fuzz: $cxx not found; the fuzz targets need clang" >&2
  exit 2
fi

# -O1 keeps the fuzzing fast and the stacks readable; no NDEBUG.
echo "fuzz: building in build-fuzz"
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DMQ_FUZZ=ON \
  -DMQ_TESTS=OFF -DMQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
build_targets=()
for target in "${targets[@]}"; do build_targets+=(--target "fuzz_$target"); done
cmake --build "$build" -j "$jobs" "${build_targets[@]}" >"$build/build.log" 2>&1 || {
  tail -n 60 "$build/build.log" >&2
  exit 1
}

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:symbolize=1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/mq-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
logs=$build/logs
mkdir -p "$logs"

# Options common to replay and fuzzing: one input running longer than 10 s
# is a hang; more than 2 GiB in use, or a single allocation of 1 GiB, is
# running out of memory.
common=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)

# What went wrong in a log: the report's first lines and the frames of the
# program's own code.
excerpt() {
  grep -m4 -E 'ERROR|runtime error|fuzz property broken|unexpected failure|terminate called|what\(\)|ALARM|SUMMARY' \
    "$1" || tail -n 20 "$1"
  grep -E '^ +#[0-9]+ .* (/[^ ]*)?/(src|fuzz)/' "$1" | head -n 12 || true
}

failed=0
summary=()
for target in "${targets[@]}"; do
  binary=$build/fuzz/fuzz_$target
  corpus=$fuzz/corpus/$target
  mkdir -p "$corpus"
  inputs=("$corpus"/*)
  [[ -e ${inputs[0]} ]] || inputs=()

  # Replay: every committed input, each on its own.
  replay_log=$logs/$target.replay.log
  : >"$replay_log"
  broken=()
  for input in "${inputs[@]}"; do
    one_log=$scratch/replay.log
    if ! "$binary" "${common[@]}" "$input" >"$one_log" 2>&1; then
      broken+=("${input#"$root"/}")
      echo "== ${input#"$root"/}" >&2
      excerpt "$one_log" >&2
    fi
    cat "$one_log" >>"$replay_log"
  done
  if ((${#broken[@]})); then
    failed=1
    summary+=("$target: REPLAY FAILED on ${#broken[@]} of ${#inputs[@]} corpus inputs: ${broken[*]} (log: ${replay_log#"$root"/}); not fuzzed")
    continue
  fi

  # Fuzzing, on a scratch copy of the corpus.
  work=$scratch/$target/corpus
  artifacts=$scratch/$target/artifacts/
  mkdir -p "$work" "$artifacts"
  # The inputs that once broke a target are replayed above; as seeds they
  # would only slow the fuzzing down (some are meant to be large).
  for input in "${inputs[@]}"; do
    [[ ${input##*/} == crash-* ]] || cp "$input" "$work"/
  done
  fuzz_log=$logs/$target.fuzz.log
  status=0
  started=$SECONDS
  "$binary" "${common[@]}" -max_total_time="$seconds" \
    -max_len="${max_len[$target]}" -dict="$fuzz/dict/$target.dict" \
    -artifact_prefix="$artifacts" -print_final_stats=1 \
    "$work" >"$fuzz_log" 2>&1 || status=$?
  elapsed=$((SECONDS - started))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz_log" |
    tail -n 1)
  if [[ -z $runs ]]; then
    runs=$(grep -o '^#[0-9]*' "$fuzz_log" | tail -n 1 | tr -d '#')
  fi
  found=()
  for artifact in "$artifacts"*; do
    [[ -f $artifact ]] || continue
    case ${artifact##*/} in
      slow-unit-*) continue ;;  # slow, not failed
    esac
    kind=${artifact##*/}
    kind=${kind%%-*}
    sha=$(sha1sum "$artifact" | cut -d' ' -f1)
    cp "$artifact" "$corpus/crash-$sha"
    found+=("$kind: ${corpus#"$root"/}/crash-$sha")
  done
  if ((status != 0 || ${#found[@]})); then
    failed=1
    summary+=("$target: FAILED after ${runs:-?} runs in ${elapsed} s (exit $status) ${found[*]:-} (log: ${fuzz_log#"$root"/})")
    excerpt "$fuzz_log" >&2
  else
    summary+=("$target: ok, replayed ${#inputs[@]} corpus inputs, ${runs:-?} runs in ${elapsed} s")
  fi
done

echo
printf '%s\n' "${summary[@]}"
if ((failed)); then
  echo "fuzz: FAILED"
  exit 1
fi
echo "fuzz: all targets ok"
