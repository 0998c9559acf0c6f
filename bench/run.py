#!/usr/bin/env python3
"""Benchmark of whole runs of mq38util against crash-safe floors.

Usage: bench/run.py BUILD [PAIRS]

BUILD is the build folder that holds mq38util, bench_launch and
bench_floor. Each pair of runs is repeated PAIRS times (default 201); the
30,000-entry purge takes a third of that and the player-file case a fifth.

Every case runs in two places: in memory, in a scratch folder on a tmpfs
(the folder MQ_BENCH_DIR names, else /dev/shm), where a flush costs nothing
and a ratio measures the program alone; and on disk, in a scratch folder in
BUILD, where a flush costs far more and its cost swings from minute to
minute. The goals are judged on the figures in memory; the disk figures
stand beside them. The output says plainly when the folder for memory is
not a tmpfs.

The benchmark runs as whoever starts it. Run as root, it makes nothing
that another user can write (umask 022), and it first checks that no one
but root can write the folders above each scratch folder, up to the first
sticky one, as a root run of the program does before it trusts a list;
the disk's scratch folder then goes to /var/tmp when BUILD's folders fail
that check, and a folder for memory that fails it ends the benchmark with
a note that says why.

The floor (bench/floor.c) does the least work that leaves the same files
in the same state crash-safely: it reads the file the run must read, once,
into a buffer of its size; it writes each file the paired run wrote, byte
for byte, through a temporary file that is flushed and renamed over it
(the kernel copies the bytes from a saved copy, so the floor pays for
writing them and not for making them); it flushes the folder where the run
does, and deletes what the run deletes. It is C, built with the program's
hardening (position-independent, -z relro -z now, _FORTIFY_SOURCE=2, a
stack protector) and linked to the shared C library, as the program is.
The runs of a pair take turns at going first. Before every run, the
floor's too, the files it reads or replaces are laid anew and flushed, so
that no run pays for another's unwritten data. bench/launch.cc times each
run from outside and gives its peak resident memory and its minor page
faults.

Purge: mq38util SCORES.SCR /PURGE:21 at 10, 1,000 and 30,000 entries, with
both bulletins, bulletinLimit equal to the entry count and one entry in ten
old enough to go. Its floor reads the list, writes the score file, flushes
the folder, writes both bulletins and flushes the folder again: five
flushes, as many as the purge makes. The figure is purge time / floor
time, pair by pair. The peak memory goal at 30,000 entries is judged on the
highest peak of any run in either place.

Create: mq38util SCORES.SCR /CREATE with its answers piped in, in a folder
that holds the door's definition file and no list. Its floor reads the
definition file, writes the list the create wrote, flushes the folder and
deletes the definition file, as the create does; the answers it leaves
unread in the pipe. The figure is create time / floor time, pair by pair.

Player files: 10,000 entries, each naming its own file in upper case (as a
DOS door writes it) in one folder of 10,000 lower-case files; 1,000 of the
entries are purged. A round is four runs, taking turns at going first:
  A  that purge, which deletes the 1,000 files;
  B  the same purge, its 1,000 purged entries naming no file (it writes the
     same bytes as A and deletes nothing);
  C  the floor reading the folder's names once and deleting the same 1,000
     files by their names on disk;
  D  the floor with nothing to do.
Before each run the 1,000 files are there again. What the deletions add to
a purge is A - B, what they add to the floor C - D, each taken within a
round; the figure is (A - B) / (C - D), round by round. (Its median and the
ratio of the two medians came out within 0.2 of each other in six trials.)
The player files are empty: deleting a file that holds data costs far more
and varies far more with the disk (about 0.3 ms a file on an ext4 disk
mounted with discard), and would hide what finding the names costs.
The peak with player files: the same kind of purge at 30,000 entries in a
folder of 30,000 files, 3,000 of them deleted, run a tenth of PAIRS times
(at least 3) in each place; its goal is judged on the highest peak.

Instructions: where valgrind is installed, the purge of 1,000 and of
30,000 entries runs once each under callgrind; (I(30,000) - I(1,000)) /
29,000, I being all instructions the run executed (Ir), is what one entry
costs, the start and the work done once left out. The callgrind output of
the 30,000-entry run stays in BUILD/bench for callgrind_annotate.

Page faults and system calls, beside the floor's and with no goal: the
minor page faults of every run as bench/launch.cc reads them (the purge's
at 30,000 entries beside its floor's); where strace is installed, the
system calls of one purge of 30,000 entries, one create and each one's
floor, in memory, counted by strace -c -f, whose summaries stay in
BUILD/bench (strace.*.txt).

Prints each figure's minimum, median and maximum, then each goal beside its
figure, marked met or not: a ratio's goal is judged on its median, a peak's
on its maximum.
"""
import datetime
import os
import platform
import shutil
import stat
import statistics
import subprocess
import sys
import tempfile
import time

SIZES = (10, 1000, 30000)
NAMES = ("SCORES.SCR", "SCORES.ASC", "SCORES.ANS")
PLAYER_ENTRIES = 10000
PLAYER_PEAK_ENTRIES = 30000
PLAYER_FOLDER = "players"
DEFINITION = "MQ38UTIL"
DEFINITION_TEXT = b"Comet Rally\r\n1\r\n1\r\nKills\r\n1\r\npoints\r\n"
ANSWERS = b"Y\nF\n20\n30\nY\nN\n\n\n"

RATIO_GOAL = 1.2
CREATE_GOAL = 1.2
PLAYER_GOAL = 1.25
INSTRUCTIONS_GOAL = 600
PEAK_GOAL_KIB = 4.5 * 1024
PLAYER_PEAK_GOAL_KIB = 6 * 1024


class Tools:
    """The programs the benchmark runs, and the environment they run in."""

    def __init__(self, build, keep):
        self.launcher = os.path.join(build, "bench_launch")
        self.binary = os.path.join(build, "mq38util")
        self.floor = os.path.join(build, "bench_floor")
        self.strace = shutil.which("strace")
        self.keep = keep
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "MQUTIL_EXTRA_FIELDS": "1"}

    def timed(self, argv, cwd, answers=None):
        """Runs argv through the launcher; returns (seconds, peak KiB,
        minor page faults)."""
        done = subprocess.run([self.launcher] + argv, cwd=cwd, env=self.env,
                              input=answers, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit("%s failed with status %d: %s" % (
                argv, done.returncode, done.stderr.decode(errors="replace")))
        seconds, kib, faults = done.stderr.split()[-3:]
        return float(seconds), int(kib), int(faults)

    def traced(self, argv, cwd, name, answers=None):
        """Runs argv under strace -c -f, keeping its summary as
        strace.NAME.txt; returns the system calls it counted, or None
        without strace."""
        if not self.strace:
            return None
        summary = os.path.join(self.keep, "strace.%s.txt" % name)
        done = subprocess.run([self.strace, "-c", "-f", "-o", summary] + argv,
                              cwd=cwd, env=self.env, input=answers,
                              stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit("%s under strace failed with status %d: %s" % (
                argv, done.returncode, done.stderr.decode(errors="replace")))
        with open(summary) as f:
            total = [line.split() for line in f if line.rstrip().endswith(
                " total")]
        return int(total[-1][3])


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
        age = 40 if purged(i) else i % 20
        played = (today - datetime.timedelta(days=age)).strftime("%m-%d-%Y")
        own = player_file(i) if player_file else ""
        lines.append("%d,Player %05d,%d,,,0,,,%s,%s" % (100000 - i, i, i % 500,
                                                        own, played))
    lines.append("")
    return "".join(line + "\r\n" for line in lines).encode()


def purged(i):
    """Whether entry i is old enough to go."""
    return i % 10 == 9


def flush_folder(path):
    folder = os.open(path, os.O_RDONLY)
    try:
        os.fsync(folder)
    finally:
        os.close(folder)


def flushed(path, data):
    """Writes data to path and flushes it and its folder to disk."""
    with open(path, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    flush_folder(os.path.dirname(path))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def others_can_write(folder):
    """The first folder from folder up that a user other than root can
    write (its owner, a group of another with the write bit, or the world
    write bit on a folder that is not sticky), looking no further than the
    first sticky folder; None when there is none."""
    path = os.path.realpath(folder)
    while True:
        info = os.stat(path)
        sticky = info.st_mode & stat.S_ISVTX
        if (info.st_uid != 0 or
                (info.st_gid != 0 and info.st_mode & stat.S_IWGRP) or
                (not sticky and info.st_mode & stat.S_IWOTH)):
            return path
        parent = os.path.dirname(path)
        if sticky or parent == path:
            return None
        path = parent


def rounds(runs, count):
    """Runs each of runs once a round, count rounds, each round starting one
    further along: the run just after the files are laid pays for more of
    the disk's work, so none always goes first. The results of each run come
    back in a list of their own."""
    results = [[] for _ in runs]
    for r in range(count):
        for k in range(len(runs)):
            i = (r + k) % len(runs)
            results[i].append(runs[i]())
    return results


def spread(values):
    return min(values), statistics.median(values), max(values)


def paired(program, floor):
    """The figures of the program's runs paired with the floor's: each a
    list of (seconds, peak KiB, minor faults), pair by pair."""
    seconds = [s for s, _, _ in program]
    floor_seconds = [s for s, _, _ in floor]
    return {"pairs": len(program), "run": spread(seconds),
            "floor": spread(floor_seconds),
            "ratio": spread([a / b for a, b in zip(seconds, floor_seconds)]),
            "peaks": [peak for _, peak, _ in program],
            "faults": spread([f for _, _, f in program]),
            "floor faults": spread([f for _, _, f in floor])}


def purge_sizes(tools, scratch, pairs, trace):
    """The purge paired with the floor at each size; one row a size. With
    trace, the 30,000-entry purge and its floor also run once under
    strace."""
    rows = []
    for entries in SIZES:
        work = os.path.join(scratch, "run-%d" % entries)
        sources = os.path.join(scratch, "floor-%d" % entries)
        os.mkdir(work)
        os.mkdir(sources)
        source = score_file(entries)
        purge_argv = [tools.binary, "SCORES.SCR", "/PURGE:21"]
        scr, asc, ans = (os.path.join(sources, name) for name in NAMES)
        # In the purge's order: the list read, the score file written, then
        # both bulletins.
        floor_argv = [tools.floor, "read", NAMES[0], "write", scr, NAMES[0],
                      "flush", ".", "write", asc, NAMES[1], "write", ans,
                      NAMES[2], "flush", "."]

        # A first purge, not counted, gives the floor its bytes; its
        # bulletins stand as those of the night before for every later run.
        flushed(os.path.join(work, "SCORES.SCR"), source)
        tools.timed(purge_argv, work)
        for name in NAMES:
            flushed(os.path.join(sources, name), read(os.path.join(work, name)))
        sizes = [os.path.getsize(os.path.join(sources, n)) for n in NAMES]

        def purge():
            flushed(os.path.join(work, "SCORES.SCR"), source)
            figures = tools.timed(purge_argv, work)
            wrote = [os.path.getsize(os.path.join(work, n)) for n in NAMES]
            if wrote != sizes:
                sys.exit("a purge run wrote %s bytes, the floor %s" % (
                    wrote, sizes))
            return figures

        def floor():
            flushed(os.path.join(work, "SCORES.SCR"), source)
            return tools.timed(floor_argv, work)

        count = pairs if entries < 10000 else max(5, pairs // 3)
        row = paired(*rounds([purge, floor], count))
        row.update(entries=entries, bytes=sum(sizes))
        if trace and entries == 30000:
            calls = []
            for argv, name in ((purge_argv, "purge"), (floor_argv, "floor")):
                flushed(os.path.join(work, "SCORES.SCR"), source)
                calls.append(tools.traced(argv, work, "%s-%d" % (name,
                                                                 entries)))
            row["calls"] = calls
        rows.append(row)
    return rows


def create_case(tools, scratch, pairs, trace):
    """The create with piped answers paired with its one-file floor; with
    trace, each also runs once under strace."""
    work = os.path.join(scratch, "create")
    os.mkdir(work)
    score = os.path.join(work, "SCORES.SCR")
    source = os.path.join(scratch, "create-SCORES.SCR")
    create_argv = [tools.binary, "SCORES.SCR", "/CREATE"]
    floor_argv = [tools.floor, "read", DEFINITION, "write", source,
                  "SCORES.SCR", "flush", ".", "remove", DEFINITION]

    def lay():
        """The definition file the door wrote, and no list."""
        if os.path.exists(score):
            os.unlink(score)
        flushed(os.path.join(work, DEFINITION), DEFINITION_TEXT)

    lay()
    tools.timed(create_argv, work, ANSWERS)
    flushed(source, read(score))
    size = os.path.getsize(source)

    def create():
        lay()
        figures = tools.timed(create_argv, work, ANSWERS)
        if os.path.getsize(score) != size or os.listdir(work) != [NAMES[0]]:
            sys.exit("a create run left %s" % os.listdir(work))
        return figures

    def floor():
        lay()
        return tools.timed(floor_argv, work, ANSWERS)  # the same pipe, unread

    row = paired(*rounds([create, floor], pairs))
    row["bytes"] = size
    if trace:
        calls = []
        for argv, name in ((create_argv, "create"), (floor_argv,
                                                     "create-floor")):
            lay()
            calls.append(tools.traced(argv, work, name, ANSWERS))
        row["calls"] = calls
    return row


class PlayerFiles:
    """A folder of empty lower-case player files, one for each of a list's
    entries, which names them in upper case; one in ten of the entries is
    old enough to go."""

    def __init__(self, work, entries):
        self.folder = os.path.join(work, PLAYER_FOLDER)
        os.makedirs(self.folder)
        on_disk = ["p%05d.dat" % i for i in range(entries)]
        for name in on_disk:
            open(os.path.join(self.folder, name), "wb").close()
        self.gone = [name for i, name in enumerate(on_disk) if purged(i)]
        self.named = [(PLAYER_FOLDER + "\\" + name).upper()
                      for name in on_disk]
        self.deleting = score_file(entries, lambda i: self.named[i])

    def lay(self):
        """Every file there again, and the folder flushed."""
        for name in self.gone:
            path = os.path.join(self.folder, name)
            if not os.path.exists(path):
                open(path, "wb").close()
        flush_folder(self.folder)

    def check(self, argv, left):
        """Ends the benchmark unless left files are in the folder."""
        there = len(os.listdir(self.folder))
        if there != left:
            sys.exit("%s left %d player files, not %d" % (argv[:3], there,
                                                          left))


def player_case(tools, scratch, rounds_count):
    """What deleting 1,000 player files adds to a purge and to the floor."""
    work = os.path.join(scratch, "players")
    files = PlayerFiles(work, PLAYER_ENTRIES)
    keeping = score_file(PLAYER_ENTRIES,
                         lambda i: "" if purged(i) else files.named[i])
    purge_argv = [tools.binary, "SCORES.SCR", "/PURGE:21"]
    floor_argv = [tools.floor, "scan", PLAYER_FOLDER]
    for name in files.gone:
        floor_argv += ["remove", os.path.join(PLAYER_FOLDER, name)]

    def runner(argv, source, left):
        def one():
            files.lay()
            flushed(os.path.join(work, "SCORES.SCR"), source)
            figures = tools.timed(argv, work)
            files.check(argv, left)
            return figures
        return one

    after = PLAYER_ENTRIES - len(files.gone)
    runs = [runner(purge_argv, files.deleting, after),
            runner(purge_argv, keeping, PLAYER_ENTRIES),
            runner(floor_argv, files.deleting, after),
            runner([tools.floor], files.deleting, PLAYER_ENTRIES)]
    # Not counted: the first two lay the bulletins of the night before, and
    # show that the purge writes the same bytes with deletions as without.
    written = []
    for one in runs[:2]:
        one()
        written.append([read(os.path.join(work, n)) for n in NAMES])
    if written[0] != written[1]:
        sys.exit("the purge wrote other bytes when it deleted player files")

    a, b, c, d = ([s for s, _, _ in results]
                  for results in rounds(runs, rounds_count))
    purge_adds = [x - y for x, y in zip(a, b)]
    floor_adds = [x - y for x, y in zip(c, d)]
    return {"rounds": rounds_count, "purge": spread(a),
            "purge adds": spread(purge_adds),
            "floor adds": spread(floor_adds),
            "ratio": spread([x / y for x, y in zip(purge_adds, floor_adds)])}


def player_peak(tools, scratch, runs):
    """The peaks of a purge of 30,000 entries that deletes 3,000 of their
    30,000 player files, run runs times."""
    work = os.path.join(scratch, "player-peak")
    files = PlayerFiles(work, PLAYER_PEAK_ENTRIES)
    argv = [tools.binary, "SCORES.SCR", "/PURGE:21"]
    peaks = []
    for _ in range(runs):
        files.lay()
        flushed(os.path.join(work, "SCORES.SCR"), files.deleting)
        peaks.append(tools.timed(argv, work)[1])
        files.check(argv, PLAYER_PEAK_ENTRIES - len(files.gone))
    return peaks


def instructions(tools, scratch, keep):
    """Instructions a purge of 1,000 and of 30,000 entries executes, counted
    by callgrind, or None without valgrind. The 30,000-entry run's output
    is kept in keep."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        return None
    counts = {}
    for entries in (1000, 30000):
        work = os.path.join(scratch, "callgrind-%d" % entries)
        os.mkdir(work)
        out = os.path.join(keep if entries == 30000 else work,
                           "callgrind.out.%d" % entries)
        flushed(os.path.join(work, "SCORES.SCR"), score_file(entries))
        done = subprocess.run(
            [valgrind, "--tool=callgrind", "--callgrind-out-file=" + out,
             tools.binary, "SCORES.SCR", "/PURGE:21"],
            cwd=work, env=tools.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit("callgrind failed: %s" % done.stderr.decode(
                errors="replace"))
        with open(out) as f:
            totals = [line for line in f if line.startswith("totals:")]
        counts[entries] = int(totals[0].split()[1])
    return counts


def file_system(folder):
    done = subprocess.run(["df", "--output=fstype", folder],
                          capture_output=True, text=True)
    return (done.stdout.split() or ["", "unknown"])[-1]


def ms(spread_of_seconds):
    return "%6.1f %6.1f %6.1f" % tuple(s * 1000 for s in spread_of_seconds)


def ratio_text(spread_of_ratios):
    return "%5.2f %5.2f %5.2f" % spread_of_ratios


def mib_text(peaks):
    return "%.2f %.2f %.2f MiB" % tuple(p / 1024 for p in spread(peaks))


def faults_text(row):
    """The medians of the program's minor faults and the floor's."""
    return "%d/%d" % (row["faults"][1], row["floor faults"][1])


def goal(text, figure, met):
    """One goal's line: the goal, its figure, met or not (None: not
    measured)."""
    verdict = "not measured" if met is None else (
        "met" if met else "NOT met")
    print("  %-46s %22s  %s" % (text, figure, verdict))


def scratch_parents(build, memory):
    """The folders the scratch folders go in, for memory and for disk.
    Run as root, each must pass the root run's check of who else can
    write the folders above a list; the disk's goes to /var/tmp when
    BUILD's folders do not pass it."""
    disk = build
    if os.geteuid() != 0:
        return memory, disk
    unsafe = others_can_write(memory)
    if unsafe:
        sys.exit("run as root, mq38util refuses a list below %s, which a "
                 "user other than root can write; name a tmpfs folder that "
                 "only root can write in MQ_BENCH_DIR" % unsafe)
    if others_can_write(disk):
        disk = "/var/tmp"
        unsafe = others_can_write(disk)
        if unsafe:
            sys.exit("run as root, mq38util refuses a list below %s or "
                     "below %s, which a user other than root can write" % (
                         others_can_write(build), unsafe))
    return memory, disk


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: bench/run.py BUILD [PAIRS]")
    build = os.path.realpath(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 201
    memory = os.environ.get("MQ_BENCH_DIR") or "/dev/shm"
    if not os.path.isdir(memory):
        sys.exit("%s is no folder; MQ_BENCH_DIR names one on a tmpfs" % memory)
    # Nothing the benchmark makes is another user's to write.
    os.umask(0o022)
    keep = os.path.join(build, "bench")
    os.makedirs(keep, exist_ok=True)
    tools = Tools(build, keep)
    started = time.monotonic()

    places = []
    for name, parent in zip(("memory", "disk"), scratch_parents(build,
                                                                 memory)):
        trace = name == "memory"
        with tempfile.TemporaryDirectory(dir=parent) as scratch:
            places.append({
                "name": name, "folder": parent,
                "kind": file_system(scratch),
                "sizes": purge_sizes(tools, scratch, pairs, trace),
                "create": create_case(tools, scratch, pairs, trace),
                "players": player_case(tools, scratch, max(5, pairs // 5)),
                "player peaks": player_peak(tools, scratch,
                                            max(3, pairs // 10)),
            })
    with tempfile.TemporaryDirectory(dir=memory) as scratch:
        counts = instructions(tools, scratch, keep)
    report(places, counts, tools, time.monotonic() - started)


def report(places, counts, tools, seconds):
    """Prints the figures of every place, then the goals."""
    in_memory = places[0]
    keep = os.path.relpath(tools.keep)
    print("%s, %d processors; %s; the run took %.0f s" % (
        platform.node() or "this machine", os.cpu_count() or 0,
        datetime.datetime.now().strftime("%Y-%m-%d %H:%M"), seconds))
    for place in places:
        print("%-6s: %s (%s)" % (place["name"], place["folder"],
                                 place["kind"]))
    if in_memory["kind"] != "tmpfs":
        print("NOTE: %s is not a tmpfs: the figures \"in memory\" pay for "
              "its flushes too (MQ_BENCH_DIR names another folder)" %
              in_memory["folder"])
    print()
    print("Purge runs paired with the crash-safe floor, in turn on the same "
          "input; min, median, max; the median minor page faults of the "
          "purge and of the floor")
    print("%-6s %7s %5s %9s  %-20s  %-20s  %-17s %8s %11s" % (
        "place", "entries", "pairs", "bytes out", "purge ms", "floor ms",
        "purge/floor", "peak KiB", "faults"))
    for place in places:
        for row in place["sizes"]:
            print("%-6s %7d %5d %9d  %-20s  %-20s  %-17s %8d %11s" % (
                place["name"], row["entries"], row["pairs"], row["bytes"],
                ms(row["run"]), ms(row["floor"]), ratio_text(row["ratio"]),
                max(row["peaks"]), faults_text(row)))
    print()
    print("Create with piped answers paired with a one-file crash-safe "
          "floor; min, median, max; the median minor page faults of the "
          "create and of the floor")
    print("%-6s %5s %9s  %-20s  %-20s  %-17s %8s %11s" % (
        "place", "pairs", "bytes out", "create ms", "floor ms",
        "create/floor", "peak KiB", "faults"))
    for place in places:
        row = place["create"]
        print("%-6s %5d %9d  %-20s  %-20s  %-17s %8d %11s" % (
            place["name"], row["pairs"], row["bytes"], ms(row["run"]),
            ms(row["floor"]), ratio_text(row["ratio"]), max(row["peaks"]),
            faults_text(row)))
    print()
    print("Player files: %d entries each naming its own file in upper case, "
          "in one folder of %d lower-case files; %d purged" % (
              PLAYER_ENTRIES, PLAYER_ENTRIES, PLAYER_ENTRIES // 10))
    print("What deleting the files adds to the purge and to the floor, round "
          "by round; min, median, max")
    print("%-6s %6s  %-20s  %-20s  %-20s  %-17s" % (
        "place", "rounds", "purge ms", "purge adds ms", "floor adds ms",
        "purge/floor adds"))
    for place in places:
        row = place["players"]
        print("%-6s %6d  %-20s  %-20s  %-20s  %-17s" % (
            place["name"], row["rounds"], ms(row["purge"]),
            ms(row["purge adds"]), ms(row["floor adds"]),
            ratio_text(row["ratio"])))
    print("Peak of a purge of %d entries naming as many player files, %d "
          "of them deleted; min, median, max" % (
              PLAYER_PEAK_ENTRIES, PLAYER_PEAK_ENTRIES // 10))
    for place in places:
        peaks = place["player peaks"]
        print("%-6s %2d runs  %s" % (place["name"], len(peaks),
                                     mib_text(peaks)))
    print()
    if counts is None:
        print("Instructions: valgrind is not installed, so they were not "
              "counted")
        per_entry = None
    else:
        per_entry = (counts[30000] - counts[1000]) / 29000
        print("Instructions (callgrind): %d at 1,000 entries, %d at 30,000; "
              "%.0f an entry" % (counts[1000], counts[30000], per_entry))
        print("  the 30,000-entry profile: callgrind_annotate %s | head -40"
              % os.path.join(keep, "callgrind.out.30000"))
    print()

    largest = in_memory["sizes"][-1]
    create = in_memory["create"]
    print("Beside the floor, in memory (no goal); min, median, max")
    print("  minor page faults, purge of %d entries: %d %d %d, its floor's "
          "%d %d %d" % ((largest["entries"],) + largest["faults"] +
                        largest["floor faults"]))
    print("  minor page faults, create: %d %d %d, its floor's %d %d %d" % (
        create["faults"] + create["floor faults"]))
    if tools.strace is None:
        print("  system calls: strace is not installed, so they were not "
              "counted")
    else:
        print("  system calls (strace -c -f), purge of %d entries: %d, its "
              "floor's %d; create: %d, its floor's %d" % (
                  (largest["entries"],) + tuple(largest["calls"]) +
                  tuple(create["calls"])))
        print("  the summaries: %s" % os.path.join(keep, "strace.*.txt"))
    print()

    print("Goals, in memory (%s); min, median, max" % in_memory["kind"])
    for row in in_memory["sizes"]:
        goal("median purge/floor at %d entries <= %.1f" % (
            row["entries"], RATIO_GOAL), ratio_text(row["ratio"]),
            row["ratio"][1] <= RATIO_GOAL)
    goal("median create/floor <= %.1f" % CREATE_GOAL,
         ratio_text(create["ratio"]), create["ratio"][1] <= CREATE_GOAL)
    player = in_memory["players"]["ratio"]
    goal("median deletions' purge/floor adds <= %.2f" % PLAYER_GOAL,
         ratio_text(player), player[1] <= PLAYER_GOAL)
    if per_entry is None:
        goal("instructions an entry <= %d" % INSTRUCTIONS_GOAL, "-", None)
    else:
        goal("instructions an entry <= %d" % INSTRUCTIONS_GOAL,
             "%.0f" % per_entry, per_entry <= INSTRUCTIONS_GOAL)
    print("Goals, in every place; min, median, max")
    peaks = [peak for place in places for row in place["sizes"]
             if row["entries"] == 30000 for peak in row["peaks"]]
    goal("highest peak at 30000 entries < %.1f MiB" % (PEAK_GOAL_KIB / 1024),
         mib_text(peaks), max(peaks) < PEAK_GOAL_KIB)
    peaks = [peak for place in places for peak in place["player peaks"]]
    goal("highest peak, %d player files < %.0f MiB" % (
        PLAYER_PEAK_ENTRIES, PLAYER_PEAK_GOAL_KIB / 1024),
        mib_text(peaks), max(peaks) < PLAYER_PEAK_GOAL_KIB)


if __name__ == "__main__":
    main()
