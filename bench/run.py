#!/usr/bin/env python3
"""Benchmark of a whole purge run: mq38util SCORES.SCR /PURGE:21 with both
bulletins, on lists of 10, 1,000 and 30,000 entries (bulletinLimit equal to
the entry count), against copying the same bytes with cp and syncing them.

Usage: bench/run.py LAUNCHER BINARY [RUNS]. LAUNCHER (bench/launch.cc)
measures each run; prints the median time and the peak resident memory.
"""
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SIZES = (10, 1000, 30000)


def score_file(entries):
    today = datetime.date.today()
    lines = [" 99, %d, %d, 1, 1, 0, 1, 0, 0,%s,%s,%s" % (
        entries, entries, "12-31-2999", "01-31-2026", "01-01-2026"),
        "SCORES.ASC", "SCORES.ANS", "0,No Name,0,,,0,,,,01-20-2026",
        "=====[ COMET RALLY SCOREBOARD ]" + "=" * 27 + "[ BULLETIN # 7 ]=====",
        " " * 12 + "No. Names" + " " * 29 + "Scores" + " " * 6 + "Kills",
        " " * 12 + "-" * 55]
    for i in range(entries):
        # One entry in ten is old enough to go; the rest played lately.
        age = 40 if i % 10 == 9 else i % 20
        played = (today - datetime.timedelta(days=age)).strftime("%m-%d-%Y")
        lines.append("%d,Player %05d,%d,,,0,,,,%s" % (100000 - i, i, i % 500,
                                                      played))
    lines.append("")
    return "".join(line + "\r\n" for line in lines).encode()


def timed(launcher, argv, cwd, env=None):
    """Runs argv through the launcher; returns (seconds, peak resident KiB)."""
    done = subprocess.run([launcher] + argv, cwd=cwd, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit("%s failed with status %d" % (argv, done.returncode))
    seconds, kib = done.stderr.split()[-2:]
    return float(seconds), int(kib)


def main():
    launcher = os.path.realpath(sys.argv[1])
    binary = os.path.realpath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "MQUTIL_EXTRA_FIELDS": "1"}
    print("%8s %12s %12s %10s %14s %8s" % ("entries", "bytes out", "purge ms",
                                          "peak KiB", "cp+sync ms", "ratio"))
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as scratch:
        for entries in SIZES:
            source = score_file(entries)
            purge_times, peaks, copy_times = [], [], []
            for _ in range(runs):
                work = os.path.join(scratch, "run")
                shutil.rmtree(work, ignore_errors=True)
                os.mkdir(work)
                with open(os.path.join(work, "SCORES.SCR"), "wb") as f:
                    f.write(source)
                seconds, peak = timed(launcher,
                                      [binary, "SCORES.SCR", "/PURGE:21"],
                                      work, env)
                purge_times.append(seconds)
                peaks.append(peak)
                # The same bytes the run wrote (the score file twice and the
                # two bulletins), copied and synced.
                copies = os.path.join(scratch, "copies")
                shutil.rmtree(copies, ignore_errors=True)
                os.mkdir(copies)
                names = ["SCORES.SCR", "SCORES.SCR", "SCORES.ASC", "SCORES.ANS"]
                sources = [os.path.join(work, n) for n in names]
                targets = [os.path.join(copies, "%d.%s" % (i, n))
                           for i, n in enumerate(names)]
                script = "cp %s && sync %s" % (
                    " && cp ".join("%s %s" % st for st in zip(sources, targets)),
                    " ".join(targets))
                seconds, _ = timed(launcher, ["/bin/sh", "-c", script], work)
                copy_times.append(seconds)
            written = sum(os.path.getsize(s) for s in sources)
            purge = statistics.median(purge_times) * 1000
            copy = statistics.median(copy_times) * 1000
            print("%8d %12d %12.1f %10d %14.1f %8.2f" % (
                entries, written, purge, max(peaks), copy, purge / copy))


if __name__ == "__main__":
    main()
