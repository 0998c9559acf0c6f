#!/usr/bin/env python3
"""Benchmark of whole purge runs against a crash-safe floor.

Usage: bench/run.py LAUNCHER BINARY FLOOR [PAIRS]

Each case runs mq38util SCORES.SCR /PURGE:21 (both bulletins, bulletinLimit
equal to the entry count, one entry in ten old enough to go) and the floor
(bench/floor.c) in turn on the same input, PAIRS times (default 201; the
largest list and the player-file case take a third and a fifth of that),
and takes the ratio purge time / floor time pair by pair. The two take
turns at going first in a pair. The floor writes the bytes the purge wrote
to the same three files, each through a temporary file that is flushed and
renamed over it, and flushes the folder once after the score file and once
after the bulletins: the least a crash-safe writer of that output does.

LAUNCHER (bench/launch.cc) times each run from outside and gives its peak
resident memory. Before every run, the floor's too, the score file is laid
anew and flushed, so that no run pays for another's unwritten data.

The player-file case: 10,000 entries, 1,000 of them purged, each entry
naming its own file in one folder of 10,000 lower-case files. A run whose
entries name the files in upper case is paired with one whose entries name
them as they are on disk; the ratio is upper case / same case. The player
files are empty: deleting a file that holds data costs far more and varies
far more with the disk (about 0.3 ms a file on an ext4 disk mounted with
discard), and would hide what finding the names costs.

Prints each figure's minimum, median and maximum, then the goals, each
marked met or not.
"""
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile

SIZES = (10, 1000, 30000)
NAMES = ("SCORES.SCR", "SCORES.ASC", "SCORES.ANS")
PLAYER_ENTRIES = 10000
PLAYER_FOLDER = "players"

RATIO_GOAL = 1.3
MEMORY_GOAL_KIB = 8 * 1024
CASE_GOAL = 1.5


def score_file(entries, player_file=None):
    """A list of entries whose one entry in ten is old enough to purge;
    player_file(i), when given, names entry i's own file."""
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
        own = player_file(i) if player_file else ""
        lines.append("%d,Player %05d,%d,,,0,,,%s,%s" % (100000 - i, i, i % 500,
                                                        own, played))
    lines.append("")
    return "".join(line + "\r\n" for line in lines).encode()


def timed(launcher, argv, cwd, env=None):
    """Runs argv through the launcher; returns (seconds, peak resident KiB)."""
    done = subprocess.run([launcher] + argv, cwd=cwd, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit("%s failed with status %d: %s" % (
            argv, done.returncode, done.stderr.decode(errors="replace")))
    seconds, kib = done.stderr.split()[-2:]
    return float(seconds), int(kib)


def flushed(path, data):
    """Writes data to path and flushes it and its folder to disk."""
    with open(path, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    folder = os.open(os.path.dirname(path) or ".", os.O_RDONLY)
    try:
        os.fsync(folder)
    finally:
        os.close(folder)


def spread(values):
    return min(values), statistics.median(values), max(values)


def paired_sizes(launcher, binary, floor, env, scratch, pairs):
    """The purge paired with the floor at each size; one row a size."""
    rows = []
    for entries in SIZES:
        count = pairs if entries < 10000 else max(5, pairs // 3)
        work = os.path.join(scratch, "run-%d" % entries)
        sources = os.path.join(scratch, "floor-%d" % entries)
        os.mkdir(work)
        os.mkdir(sources)
        source = score_file(entries)
        purge_argv = [binary, "SCORES.SCR", "/PURGE:21"]
        scr, asc, ans = (os.path.join(sources, name) for name in NAMES)
        # In the purge's order: the score file, then both bulletins.
        floor_argv = [floor, "write", scr, NAMES[0], "flush", ".",
                      "write", asc, NAMES[1], "write", ans, NAMES[2],
                      "flush", "."]

        # A first purge, not counted, gives the floor its bytes; its
        # bulletins stand as those of the night before for every later run.
        flushed(os.path.join(work, "SCORES.SCR"), source)
        timed(launcher, purge_argv, work, env)
        for name in NAMES:
            with open(os.path.join(work, name), "rb") as f:
                flushed(os.path.join(sources, name), f.read())
        sizes = [os.path.getsize(os.path.join(sources, n)) for n in NAMES]
        timed(launcher, floor_argv, work)

        def purge():
            flushed(os.path.join(work, "SCORES.SCR"), source)
            seconds, peak = timed(launcher, purge_argv, work, env)
            wrote = [os.path.getsize(os.path.join(work, n)) for n in NAMES]
            if wrote != sizes:
                sys.exit("a purge run wrote %s bytes, the floor %s" % (
                    wrote, sizes))
            return seconds, peak

        def floor_run():
            flushed(os.path.join(work, "SCORES.SCR"), source)
            return timed(launcher, floor_argv, work)[0]

        purge_times, floor_times, ratios, peaks = [], [], [], []
        for pair in range(count):
            # The run just after the score file is laid pays for more of
            # the disk's work than the one after it, so the two take turns
            # at going first.
            if pair % 2 == 0:
                seconds, peak = purge()
                floor_seconds = floor_run()
            else:
                floor_seconds = floor_run()
                seconds, peak = purge()
            purge_times.append(seconds)
            floor_times.append(floor_seconds)
            ratios.append(seconds / floor_seconds)
            peaks.append(peak)
        rows.append({"entries": entries, "pairs": count, "bytes": sum(sizes),
                     "purge": spread(purge_times), "floor": spread(floor_times),
                     "ratio": spread(ratios), "peak": max(peaks)})
    return rows


def player_case(launcher, binary, env, scratch, pairs):
    """Upper-case names of player files paired with names in their case."""
    work = os.path.join(scratch, "players")
    folder = os.path.join(work, PLAYER_FOLDER)
    os.makedirs(folder)
    on_disk = ["p%05d.dat" % i for i in range(PLAYER_ENTRIES)]
    for name in on_disk:
        open(os.path.join(folder, name), "wb").close()
    lists = {
        "upper": score_file(PLAYER_ENTRIES, lambda i: (
            PLAYER_FOLDER + "\\" + on_disk[i]).upper()),
        "same": score_file(PLAYER_ENTRIES, lambda i: (
            PLAYER_FOLDER + "\\" + on_disk[i])),
    }
    purged = [name for i, name in enumerate(on_disk) if i % 10 == 9]
    argv = [binary, "SCORES.SCR", "/PURGE:21"]

    def one(case):
        for name in purged:
            path = os.path.join(folder, name)
            if not os.path.exists(path):
                open(path, "wb").close()
        with open(os.path.join(work, "SCORES.SCR"), "wb") as f:
            f.write(lists[case])
        os.sync()
        seconds, peak = timed(launcher, argv, work, env)
        left = len(os.listdir(folder))
        if left != PLAYER_ENTRIES - len(purged):
            sys.exit("the %s-case run left %d player files" % (case, left))
        return seconds, peak

    one("upper")
    one("same")
    upper_times, same_times, ratios, peaks = [], [], [], []
    for pair in range(pairs):
        if pair % 2 == 0:
            upper, peak_upper = one("upper")
            same, peak_same = one("same")
        else:
            same, peak_same = one("same")
            upper, peak_upper = one("upper")
        upper_times.append(upper)
        same_times.append(same)
        ratios.append(upper / same)
        peaks += [peak_upper, peak_same]
    return {"pairs": pairs, "upper": spread(upper_times),
            "same": spread(same_times), "ratio": spread(ratios),
            "peak": max(peaks)}


def ms(spread_of_seconds):
    return "%6.1f %6.1f %6.1f" % tuple(s * 1000 for s in spread_of_seconds)


def ratio_text(spread_of_ratios):
    return "%5.2f %5.2f %5.2f" % spread_of_ratios


def verdict(met):
    return "met" if met else "NOT met"


def main():
    launcher = os.path.realpath(sys.argv[1])
    binary = os.path.realpath(sys.argv[2])
    floor = os.path.realpath(sys.argv[3])
    pairs = int(sys.argv[4]) if len(sys.argv) > 4 else 201
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "MQUTIL_EXTRA_FIELDS": "1"}
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as scratch:
        rows = paired_sizes(launcher, binary, floor, env, scratch, pairs)
        players = player_case(launcher, binary, env, scratch,
                              max(5, pairs // 5))

    print("%s, %d processors; %s" % (
        platform.node() or "this machine", os.cpu_count() or 0,
        datetime.datetime.now().strftime("%Y-%m-%d %H:%M")))
    print("Purge runs paired with the crash-safe floor, in turn on the same "
          "input; min, median, max")
    print("%7s %5s %9s  %-20s  %-20s  %-17s %8s" % (
        "entries", "pairs", "bytes out", "purge ms", "floor ms",
        "purge/floor", "peak KiB"))
    for row in rows:
        print("%7d %5d %9d  %-20s  %-20s  %-17s %8d" % (
            row["entries"], row["pairs"], row["bytes"], ms(row["purge"]),
            ms(row["floor"]), ratio_text(row["ratio"]), row["peak"]))
    print()
    print("Player files: %d entries, %d purged, each naming its own file in "
          "one folder of %d lower-case files; %d pairs" % (
              PLAYER_ENTRIES, PLAYER_ENTRIES // 10, PLAYER_ENTRIES,
              players["pairs"]))
    print("  named in upper case  %s ms" % ms(players["upper"]))
    print("  named in their case  %s ms" % ms(players["same"]))
    print("  upper / same         %s" % ratio_text(players["ratio"]))
    print()
    print("Goals")
    for row in rows:
        median = row["ratio"][1]
        print("  median purge/floor at %6d entries <= %.1f: %5.2f  %s" % (
            row["entries"], RATIO_GOAL, median,
            verdict(median <= RATIO_GOAL)))
    peak = max([row["peak"] for row in rows] + [players["peak"]])
    print("  peak resident memory < 8 MiB:           %5.1f MiB  %s" % (
        peak / 1024, verdict(peak < MEMORY_GOAL_KIB)))
    case = players["ratio"][1]
    print("  median upper/same case of player files <= %.1f: %5.2f  %s" % (
        CASE_GOAL, case, verdict(case <= CASE_GOAL)))


if __name__ == "__main__":
    main()
