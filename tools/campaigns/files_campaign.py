#!/usr/bin/env python3
"""Tries the real `vaj` the way users and their tools treat files, and reads the outcome from its
database.

Run it under a display of its own, e.g.

    xvfb-run -a python3 tools/campaigns/files_campaign.py [--runs N] [--cases swaps,away,kills]

Every run has a home, data folder and runtime folder of its own under a temporary folder (on a
file system with extended attributes; kept with --keep). Cases:

  swaps  files with labels and flags swapped through a temporary name and rotated (2, 3 and 5
         files, 0-20 ms between renames), while vaj runs, while it is stopped, and while it runs
         with a SIGKILL 0-500 ms after the last rename and a new start; afterwards every
         file's document must carry its own id, labels and flag, with one live document per path
         and no file without one, also after a stop and a start.
  away   the watched folder taken away for about 10 s while the engine analyses its documents,
         then back: renamed and renamed back, deleted and put back from a copy (marks kept), or
         its disk unmounted and mounted again (a loop-mounted ext4 image; needs root), while
         vaj runs or after vaj was killed and started again while the folder is away. No
         document may end failed while its file is there, all are analysed, and every file keeps
         the document it had, one per path.
  kills  vaj killed with SIGKILL during the scan, during the analysis, during the start after a
         kill, and while it starts the engine (as soon as it has a child process), with a stray
         process holding its lock left running that never answers: the next start must come up
         (its window shown), nothing it started may be left behind, and the database must hold.
         The stray holds the lock alone, or the lock and a socket at the place of vaj's that
         never accepts (as a copy of vaj stopped between fork and exec holds both).

A start that shows no window, a kill case whose next start adds no documents, and a stop that
does not end after SIGTERM first have every thread's stack of vaj and its engine taken (gdb, and
the kernel's view of each thread) into stacks-<start>-<n>.txt in the sandbox, which is then kept.

It prints a table of the runs and the count of runs that held and that failed, and exits 1 when a
run failed.
"""

import argparse
import glob
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROGRAM = os.path.normpath(os.path.join(HERE, "..", "..", "build", "out", "vaj"))
FAILURE = 2
SUCCESS = 1
LABEL_TYPE = 4


def log(text):
    print(text, flush=True)


class Sandbox:
    """A user of vaj: home, settings, data folder, runtime folder and a watched folder."""

    def __init__(self, base, program, keep):
        self.path = tempfile.mkdtemp(prefix="vajc-", dir=base)
        self.program = program
        self.keep = keep
        self.home = os.path.join(self.path, "home")
        self.run_dir = os.path.join(self.path, "run")
        self.root = os.path.join(self.home, "watched")
        self.data = os.path.join(self.home, ".local", "share", "vaj", "vaj")
        self.database = os.path.join(self.data, "vaj.sqlite")
        self.process = None
        self.starts = 0
        for folder in (self.root, self.run_dir, os.path.join(self.home, ".config", "vaj", "vaj")):
            os.makedirs(folder, exist_ok=True)
        os.chmod(self.run_dir, 0o700)
        config = os.path.join(self.home, ".config", "vaj", "vaj")
        # No update check that leaves the machine; the welcome is done, so the window opens.
        with open(os.path.join(config, "vaj.ini"), "w") as ini:
            ini.write("[updateCheck]\nserver=https://127.0.0.1:9\n")
        with open(os.path.join(config, "vaj.ui.welcome.ini"), "w") as ini:
            ini.write("[General]\ndone=true\n")

    def environment(self):
        env = dict(os.environ)
        env.update({
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.run_dir,
        })
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def start(self):
        self.starts += 1
        out = open(os.path.join(self.path, "out-%d.txt" % self.starts), "w")
        self.process = subprocess.Popen([self.program], env=self.environment(), stdout=out,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        out.close()
        return self.process

    def stop(self, timeout=60):
        """SIGTERM and wait; the exit code, or None if it had to be killed."""
        if not self.process or self.process.poll() is not None:
            return self.process.returncode if self.process else 0
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.take_stacks("no end within %d s of SIGTERM" % timeout)
            self.process.kill()
            self.process.wait()
            return None

    def kill(self):
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def log_text(self):
        text = ""
        for name in sorted(glob.glob(os.path.join(self.data, "logs", "*.log"))):
            with open(name, errors="replace") as f:
                text += f.read()
        return text

    def output_tail(self, lines=3):
        """The last lines the current start wrote to its standard output and error."""
        try:
            with open(os.path.join(self.path, "out-%d.txt" % self.starts), errors="replace") as f:
                return " | ".join(line.strip() for line in f.read().splitlines()[-lines:])
        except OSError:
            return ""

    def came_up(self, timeout=60):
        """Seconds until the program's window is shown, or None (with why) if it is not."""
        began = time.monotonic()
        while time.monotonic() - began < timeout:
            if self.process.poll() is not None:
                return None, "ended with %s (%s)" % (self.process.returncode, self.output_tail())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid)], capture_output=True, text=True)
            if found.stdout.strip():
                return time.monotonic() - began, ""
            time.sleep(0.2)
        self.take_stacks("no window within %d s" % timeout)
        return None, "no window within %d s" % timeout

    def take_stacks(self, why):
        """Before a hung start is killed: every thread's stack of each of the sandbox's processes
        (vaj and its engine), with the kernel's view of each thread, kept with the sandbox."""
        self.keep = True
        self.stack_files = getattr(self, "stack_files", 0) + 1
        name = os.path.join(self.path, "stacks-%d-%d.txt" % (self.starts, self.stack_files))
        with open(name, "w") as out:
            out.write("%s, start %d, at %s\n" % (why, self.starts, time.strftime("%H:%M:%S")))
            for pid in process_ids_of(self):
                out.write("\n===== %s(%d)\n" % (command_name(pid), pid))
                for task in sorted(glob.glob("/proc/%d/task/*" % pid)):
                    out.write("--- task %s %s: %s wchan %s\n" % (
                        os.path.basename(task), read_text(task + "/comm").strip(),
                        " ".join(read_text(task + "/stat").split(") ")[-1].split()[:1]),
                        read_text(task + "/wchan").strip()))
                    out.write(read_text(task + "/stack"))
                out.flush()
                try:
                    traced = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex",
                                             "thread apply all bt"], capture_output=True,
                                            text=True, timeout=180, stdin=subprocess.DEVNULL)
                    out.write(traced.stdout + traced.stderr[-2000:])
                except subprocess.TimeoutExpired:
                    out.write("gdb took over 180 s\n")
        log("    %s: stacks in %s" % (why, name))

    def connect(self, write=False):
        if write:
            db = sqlite3.connect(self.database, timeout=30)
        else:
            db = sqlite3.connect("file:%s?mode=ro" % self.database, uri=True, timeout=10)
        # The program's own collation; its order does not matter here.
        db.create_collation("WINLOCALE", lambda a, b: (a > b) - (a < b))
        return db

    def query(self, sql, args=()):
        for attempt in range(20):
            try:
                db = self.connect()
                try:
                    return db.execute(sql, args).fetchall()
                finally:
                    db.close()
            except sqlite3.OperationalError:
                time.sleep(0.1)
        return None

    def lock_files(self):
        return glob.glob(os.path.join(self.run_dir, "vaj", "*.lock"))

    def cleanup(self):
        if self.process and self.process.poll() is None:
            self.kill()
        if not self.keep:
            shutil.rmtree(self.path, ignore_errors=True)


def wait_for(condition, timeout, step=0.1):
    began = time.monotonic()
    while True:
        value = condition()
        if value or time.monotonic() - began >= timeout:
            return value
        time.sleep(step)


def prepare(sandbox, files):
    """Lets the program make its database, then stores the watched folder as a user's would be."""
    sandbox.start()
    wait_for(lambda: sandbox.query("SELECT 1 FROM sqlite_master WHERE name = 'Folders'"), 60)
    sandbox.came_up(60)
    sandbox.stop()
    db = sandbox.connect(write=True)
    db.execute("INSERT INTO [Folders] ([name], [fullPath]) VALUES (?, ?)", ("watched", sandbox.root))
    db.commit()
    db.close()
    for name, content in files.items():
        path = os.path.join(sandbox.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(content)


def path_of(url):
    from urllib.parse import unquote, urlparse
    return unquote(urlparse(url).path)


def live_documents(sandbox, with_status=False):
    rows = sandbox.query("SELECT [id], [blobUrl], [flag], [keloKitStatus] FROM [Documents] WHERE "
                         "[deletedAt] IS NULL AND [trashed] = 0 AND [folderId] IS NOT NULL")
    if rows is None:
        return None
    if with_status:
        return [(i, path_of(u or ""), f, k) for i, u, f, k in rows]
    return [(i, path_of(u or ""), f) for i, u, f, _ in rows]


def labels_of(sandbox):
    rows = sandbox.query("SELECT [DocumentsTags].[documentId], [Tags].[name] FROM [DocumentsTags] "
                         "JOIN [Tags] ON [Tags].[id] = [DocumentsTags].[tagId]") or []
    found = {}
    for document, name in rows:
        found.setdefault(document, set()).add(name)
    return found


def files_on_disk(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(".md"):
                path = os.path.join(folder, name)
                with open(path) as f:
                    found[path] = f.read()
    return found


# ---------------------------------------------------------------------------------------------
# swaps and rotations

def identity_faults(sandbox, expected):
    """What does not hold: each file's document is its own, one per path, none without a file,
    and none failed while its file is there."""
    documents = live_documents(sandbox, with_status=True)
    if documents is None:
        return ["database not readable"]
    labels = labels_of(sandbox)
    by_path = {}
    failed = set()
    for document, path, flag, status in documents:
        by_path.setdefault(path, []).append((document, flag))
        if status == FAILURE:
            failed.add(document)
    faults = []
    disk = files_on_disk(sandbox.root)
    for path, content in sorted(disk.items()):
        name = os.path.basename(path)
        here = by_path.get(path, [])
        if not here:
            faults.append("%s has no document" % name)
            continue
        if len(here) > 1:
            faults.append("%s has %d live documents" % (name, len(here)))
        want = expected[content]
        document, flag = here[0]
        if document in failed:
            faults.append("%s: document %d failed while its file is there" % (name, document))
        if document != want["id"]:
            faults.append("%s: document %d, wanted %d" % (name, document, want["id"]))
        elif flag != want["flag"] or labels.get(document, set()) != want["labels"]:
            faults.append("%s: flag %s labels %s, wanted %s %s" % (name, flag, sorted(labels.get(
                document, set())), want["flag"], sorted(want["labels"])))
    for path in sorted(set(by_path) - set(disk)):
        faults.append("document %s at %s without a file" % (
            ",".join(str(d) for d, _ in by_path[path]), os.path.basename(path)))
    return faults


def settle(sandbox, expected, timeout):
    """Waits until the database holds (the faults then are empty) or the time is up."""
    began = time.monotonic()
    faults = identity_faults(sandbox, expected)
    while faults and time.monotonic() - began < timeout:
        time.sleep(0.25)
        faults = identity_faults(sandbox, expected)
    return faults, time.monotonic() - began


def rotate(root, names, gap_ms, temporary_name):
    """mv names[0] tmp; mv names[1] names[0]; ...; mv tmp names[-1]."""
    temporary = os.path.join(root, temporary_name)

    def pause():
        if gap_ms:
            time.sleep(gap_ms / 1000.0)

    os.rename(os.path.join(root, names[0]), temporary)
    for before, after in zip(names, names[1:]):
        pause()
        os.rename(os.path.join(root, after), os.path.join(root, before))
    pause()
    os.rename(temporary, os.path.join(root, names[-1]))


def label_everything(sandbox, names):
    """Gives each file's document a label of its own and a flag (while the program is stopped)."""
    db = sandbox.connect(write=True)
    expected = {}
    rows = db.execute("SELECT [id], [blobUrl] FROM [Documents] WHERE [deletedAt] IS NULL").fetchall()
    by_name = {os.path.basename(path_of(u)): i for i, u in rows}
    for index, name in enumerate(names):
        document = by_name[name]
        label = "label-" + name
        cursor = db.execute("INSERT INTO [Tags] ([name], [type], [createdAt], [editable]) "
                            "VALUES (?, ?, ?, 1)", (label, LABEL_TYPE, int(time.time() * 1000)))
        db.execute("INSERT INTO [DocumentsTags] ([documentId], [tagId], [tagger]) VALUES (?, ?, 'user')",
                   (document, cursor.lastrowid))
        flag = index % 7 + 1
        db.execute("UPDATE [Documents] SET [flag] = ? WHERE [id] = ?", (flag, document))
        with open(os.path.join(sandbox.root, name)) as f:
            expected[f.read()] = {"id": document, "flag": flag, "labels": {label}}
    db.commit()
    db.close()
    return expected


def case_swaps(args, table):
    names = ["f%d.md" % i for i in range(8)]
    # live: vaj runs through the renames; stopped: it is closed; killed: it runs and is killed
    # with SIGKILL 0-500 ms after the last rename, before it may have written what it saw.
    variants = [(size, mode) for mode in args.swap_modes.split(",") for size in (2, 3, 5)]
    for size, mode in variants:
        live = mode != "stopped"
        sandbox = Sandbox(args.base, args.program, args.keep)
        try:
            prepare(sandbox, {name: "content of %s\n" % name for name in names})
            sandbox.start()
            up, why = sandbox.came_up()
            if not wait_for(lambda: len(live_documents(sandbox) or []) == len(names), 60):
                table.append(("swaps", "%d files %s" % (size, mode), False,
                              "first scan incomplete " + why))
                continue
            sandbox.stop()
            expected = label_everything(sandbox, names)
            if live:
                sandbox.start()
                sandbox.came_up()
            for run in range(args.runs):
                chosen = random.sample(names, size)
                gap = random.choice([0, 0, 5, 10, 20])
                # As scripts, editors (a hidden name) and other tools (another type) do.
                temporary = random.choice(["tmp.md", ".tmp.md", "tmp.swp"])
                what = "%s %d files via %s, gap %d ms" % (mode, size, temporary, gap)
                rotate(sandbox.root, chosen, gap, temporary)
                if mode == "killed":
                    time.sleep(random.uniform(0, 0.5))
                    sandbox.kill()
                    sandbox.start()
                    sandbox.came_up()
                if not live:
                    sandbox.start()
                    sandbox.came_up()
                faults, took = settle(sandbox, expected, 30)
                # Still so after a stop and the next start.
                code = sandbox.stop()
                after = identity_faults(sandbox, expected)
                sandbox.start()
                sandbox.came_up()
                again, _ = settle(sandbox, expected, 20)
                if not live:
                    sandbox.stop()
                problems = faults + ["after stop: " + f for f in after] + \
                    ["after restart: " + f for f in again]
                if code != 0:
                    problems.append("stop ended with %s" % code)
                table.append(("swaps", what, not problems,
                              "; ".join(problems[:4]) or "held in %.1f s" % took))
                log("  swaps: %s: %s" % (what, table[-1][3]))
            sandbox.stop()
        finally:
            sandbox.cleanup()


# ---------------------------------------------------------------------------------------------
# a watched folder taken away during the analysis

class Disk:
    """An ext4 image mounted on a folder: a disk that can be unmounted and mounted again."""

    def __init__(self, image, mount_point, megabytes=256):
        self.image = image
        self.mount_point = mount_point
        self.mounted = False
        with open(image, "wb") as f:
            f.truncate(megabytes * 1024 * 1024)
        subprocess.run(["mkfs.ext4", "-q", "-F", image], check=True)
        self.mount()

    def mount(self):
        subprocess.run(["mount", "-o", "loop", self.image, self.mount_point], check=True)
        self.mounted = True

    def unmount(self):
        """As a disk pulled out: at once if nothing holds it, else lazily. How it went."""
        began = time.monotonic()
        while time.monotonic() - began < 5:
            if subprocess.run(["umount", self.mount_point], capture_output=True).returncode == 0:
                self.mounted = False
                return "unmounted"
            time.sleep(0.1)
        subprocess.run(["umount", "-l", self.mount_point], check=True)
        self.mounted = False
        return "unmounted lazily"

    def release(self):
        if self.mounted:
            subprocess.run(["umount", "-l", self.mount_point], capture_output=True)
            self.mounted = False


def take_away(sandbox, way, disk):
    """Takes the watched folder away as the way says; returns the function that brings it back."""
    if way == "renamed":
        away = sandbox.root + "-away"
        os.rename(sandbox.root, away)
        return lambda: os.rename(away, sandbox.root)
    if way == "deleted":
        # A copy keeps the extended attributes (the marks), as a restore from a backup or the
        # trash does.
        copy = os.path.join(sandbox.path, "backup")
        shutil.copytree(sandbox.root, copy, symlinks=True)
        shutil.rmtree(sandbox.root)
        return lambda: shutil.copytree(copy, sandbox.root, symlinks=True)
    if way == "unmounted":
        how = disk.unmount()
        log("    " + how)
        return disk.mount
    raise ValueError(way)


def case_away(args, table):
    count = args.away_files
    ways = args.away_ways.split(",")
    for run in range(args.runs):
        for way in ways:
            run_away(args, table, count, way)


def run_away(args, table, count, way):
    sandbox = Sandbox(args.base, args.program, args.keep)
    disk = None
    try:
        if way.startswith("unmounted"):
            disk = Disk(os.path.join(sandbox.path, "disk.img"), sandbox.root)
        prepare(sandbox, {"d%d/note-%d.md" % (i // 100, i):
                          "Rechnung Nr. %d der Muster Handel GmbH aus Berlin über %d Euro.\n" %
                          (i, 100 + i) for i in range(count)})
        sandbox.start()
        sandbox.came_up()

        def analysed():
            rows = sandbox.query("SELECT COUNT(*) FROM [Documents] WHERE [keloKitStatus] <> 0 "
                                 "AND [deletedAt] IS NULL")
            return rows[0][0] if rows else 0

        def documents():
            rows = sandbox.query("SELECT COUNT(*) FROM [Documents] WHERE [deletedAt] IS NULL")
            return rows[0][0] if rows else 0

        wait_for(lambda: documents() >= count and analysed() > 0, 120, 0.05)
        before = {path: document for document, path, _ in live_documents(sandbox) or []}
        at_rename = analysed()
        how, _, killed = way.partition("-")
        if killed:
            # Killed during the analysis; the next start finds the folder away.
            sandbox.kill()
        bring_back = take_away(sandbox, how, disk)
        if killed:
            sandbox.start()
            up, why = sandbox.came_up()
            if up is None:
                log("    the start with the folder away did not come up: " + why)
        time.sleep(args.away_seconds)
        during = analysed()
        bring_back()
        wait_for(lambda: analysed() >= count, 300, 0.5)

        def outcome():
            rows = sandbox.query(
                "SELECT [id], [blobUrl], [keloKitStatus] FROM [Documents] WHERE [deletedAt] IS NULL")
            failed_present = [i for i, u, s in rows if s == FAILURE and os.path.exists(path_of(u))]
            waiting = [i for i, u, s in rows if s not in (SUCCESS, FAILURE)]
            return len(rows), failed_present, waiting

        total, failed, waiting = outcome()
        # Every file keeps the document it had before, one live document per path.
        after = {}
        for document, path, _ in live_documents(sandbox) or []:
            after.setdefault(path, []).append(document)
        disk_files = set(files_on_disk(sandbox.root))
        lost = [p for p in disk_files if p not in after]
        doubled = [p for p in disk_files if len(after.get(p, [])) > 1]
        changed = [p for p in disk_files if p in before and after.get(p, [None])[0] != before[p]]
        code = sandbox.stop()
        problems = []
        if total != count:
            problems.append("%d documents for %d files" % (total, count))
        if failed:
            problems.append("%d failed while their file is there" % len(failed))
        if waiting:
            problems.append("%d not analysed" % len(waiting))
        if lost:
            problems.append("%d files without a document" % len(lost))
        if doubled:
            problems.append("%d files with two live documents" % len(doubled))
        if changed:
            problems.append("%d files with another document than before" % len(changed))
        if code != 0:
            problems.append("stop ended with %s" % code)
        detail = "analysed %d at the start, %d after %d s away; " % (at_rename, during,
                                                                     args.away_seconds)
        table.append(("away", "%s, %d documents, %d s" % (way, count, args.away_seconds),
                      not problems, detail + ("; ".join(problems) or "all analysed")))
        log("  away: %s: %s" % (way, table[-1][3]))
    finally:
        if sandbox.process and sandbox.process.poll() is None:
            sandbox.kill()
        if disk:
            disk.release()
        sandbox.cleanup()


# ---------------------------------------------------------------------------------------------
# kills at every moment, with a stray lock holder left running

def children(pid):
    found = []
    for task in glob.glob("/proc/%d/task/*/children" % pid):
        try:
            with open(task) as f:
                found += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def command_name(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return ""


def read_text(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def process_ids_of(sandbox):
    """Processes running with the sandbox's home: vaj, its engine and what a killed vaj left."""
    found = []
    needle = ("HOME=" + sandbox.home + "\0").encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if needle in f.read() + b"\0":
                    found.append(int(entry))
        except OSError:
            pass
    return found


def processes_of(sandbox):
    """Processes still running with the sandbox's home: what a killed vaj may have left."""
    return ["%s(%d)" % (command_name(pid), pid) for pid in process_ids_of(sandbox)
            if command_name(pid)]


# Holds the lock and listens on the socket beside it without ever accepting, as a copy of vaj
# stopped between fork and exec does with the descriptors it inherited.
SILENT_LISTENER = """
import fcntl, os, socket, sys, time
lock = open(sys.argv[1], "a")
fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
path = sys.argv[1][:-len(".lock")] + ".socket"
try:
    os.unlink(path)
except OSError:
    pass
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(1)
print("ready", flush=True)
time.sleep(3600)
"""


def stray_holder(sandbox, kind):
    """A process that holds the lock and never answers, started outside the sandbox's home:
    the lock alone, or the lock and a socket that never accepts."""
    locks = sandbox.lock_files()
    if not locks:
        return None
    if kind == "lock":
        command = ["flock", "-n", locks[0], "sleep", "3600"]
    else:
        command = [sys.executable, "-c", SILENT_LISTENER, locks[0]]
    # A group of its own: flock's child (sleep) holds the lock too and must end with it.
    holder = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, start_new_session=True)
    if kind == "lock":
        time.sleep(0.3)
    else:
        # Only once it holds both, or the next start may come first and the stray give up.
        holder.stdout.readline()
    return holder if holder.poll() is None else None


def document_count(sandbox):
    rows = sandbox.query("SELECT COUNT(*) FROM [Documents] WHERE [deletedAt] IS NULL")
    return rows[0][0] if rows else -1


def analysed_count(sandbox):
    rows = sandbox.query("SELECT COUNT(*) FROM [Documents] WHERE [keloKitStatus] <> 0 AND "
                         "[deletedAt] IS NULL")
    return rows[0][0] if rows else -1


def kill_at(sandbox, moment, files):
    """Starts vaj and kills it at the moment; what the database held then."""
    process = sandbox.start()
    caught = ""
    if moment == "engine start":
        # As soon as the engine's child is seen: still a copy of vaj between fork and exec (named
        # after the thread that forked it), or its launcher just after. Other children (a helper
        # the desktop libraries start) do not count.
        began = time.monotonic()
        while process.poll() is None and time.monotonic() - began < 60 and not caught:
            for child in children(process.pid):
                name = command_name(child)
                if name.startswith("vaj::kelo") or name.startswith("dizez"):
                    caught = name
            if not caught:
                time.sleep(0.0002)
        time.sleep(random.choice([0, 0, 0, 0.001, 0.003]))
    elif moment == "scan":
        target = random.randint(1, files - 1)
        wait_for(lambda: document_count(sandbox) >= target, 60, 0.01)
    elif moment == "analysis":
        wait_for(lambda: document_count(sandbox) >= files, 120, 0.05)
        target = analysed_count(sandbox) + random.randint(1, 200)
        wait_for(lambda: analysed_count(sandbox) >= target, 120, 0.02)
    elif moment == "recovery":
        time.sleep(random.uniform(0.2, 2.0))
    sandbox.kill()
    return "%d documents, %d analysed%s" % (max(document_count(sandbox), 0), max(analysed_count(sandbox), 0),
                                           ", engine child " + caught if caught else "")


def case_kills(args, table):
    moments = args.moments.split(",")
    files = args.kill_files
    for run in range(args.runs):
        for moment in moments:
            sandbox = Sandbox(args.base, args.program, args.keep)
            holders = []
            try:
                prepare(sandbox, {"d%d/n%d.md" % (i // 200, i): "note %d of Muster GmbH, Berlin\n" % i
                                  for i in range(files)})
                problems = []
                if moment in ("analysis", "recovery"):
                    # A start that was killed during its scan comes first: the next one recovers.
                    kill_at(sandbox, "scan", files)
                at = kill_at(sandbox, moment, files)
                time.sleep(0.5)
                left = processes_of(sandbox)
                if left:
                    problems.append("left running: " + " ".join(left))
                kind = random.choice(["lock", "lock and socket"])
                holder = stray_holder(sandbox, kind)
                if holder:
                    holders.append(holder)
                sandbox.start()
                up, why = sandbox.came_up(60)
                if up is None:
                    problems.append("next start did not come up: " + why)
                complete = wait_for(lambda: document_count(sandbox) >= files, 120, 0.25)
                if not complete:
                    problems.append("%d documents for %d files" % (document_count(sandbox), files))
                    if sandbox.process.poll() is None:
                        sandbox.take_stacks("%d documents for %d files after 120 s" % (
                            document_count(sandbox), files))
                check = sandbox.query("PRAGMA quick_check")
                if not check or check[0][0] != "ok":
                    problems.append("database: %s" % (check[0][0] if check else "unreadable"))
                taken = "taking it over" in sandbox.log_text()
                code = sandbox.stop()
                if code != 0:
                    problems.append("stop ended with %s" % code)
                detail = "killed at %s; %s" % (at, "up in %.1f s" % up if up is not None else "not up")
                if holder:
                    detail += ", stray holder of the %s %s" % (kind, "taken over" if taken else
                                                                "not noticed")
                table.append(("kills", moment, not problems,
                              detail + ("; " + "; ".join(problems) if problems else "")))
                log("  kills: %s: %s" % (moment, table[-1][3]))
            finally:
                for holder in holders:
                    os.killpg(holder.pid, signal.SIGKILL)
                    holder.wait()
                sandbox.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--runs", type=int, default=3, help="runs of each kind (default 3)")
    parser.add_argument("--cases", default="swaps,away,kills")
    parser.add_argument("--base", default=tempfile.gettempdir(),
                        help="where the sandboxes are made (extended attributes must work there)")
    parser.add_argument("--keep", action="store_true", help="keep the sandboxes and logs")
    parser.add_argument("--swap-modes", default="live,stopped,killed",
                        help="how vaj goes through the swaps: live, stopped, killed")
    parser.add_argument("--away-files", type=int, default=2000)
    parser.add_argument("--away-seconds", type=int, default=10)
    parser.add_argument("--away-ways", default="renamed,deleted,unmounted,renamed-killed,"
                        "deleted-killed,unmounted-killed",
                        help="how the watched folder is taken away (unmounted needs root); with "
                        "-killed, vaj is killed first and started again while it is away")
    parser.add_argument("--kill-files", type=int, default=2000)
    parser.add_argument("--moments", default="engine start,scan,analysis,recovery",
                        help="when the kills come")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("needs a display: run it under xvfb-run -a")
    seed = args.seed if args.seed is not None else int(time.time())
    random.seed(seed)
    log("files campaign with %s, seed %d" % (args.program, seed))
    table = []
    cases = {"swaps": case_swaps, "away": case_away, "kills": case_kills}
    for name in args.cases.split(","):
        log("case %s" % name)
        cases[name](args, table)
    log("\n%-4s %-6s %-40s %-5s %s" % ("run", "case", "what", "held", "outcome"))
    for index, (case, what, held, detail) in enumerate(table, 1):
        log("%-4d %-6s %-40s %-5s %s" % (index, case, what, "yes" if held else "NO", detail))
    held = sum(1 for row in table if row[2])
    log("\n%d runs, %d held, %d failed" % (len(table), held, len(table) - held))
    for case in cases:
        rows = [row for row in table if row[0] == case]
        if rows:
            log("  %s: %d runs, %d held" % (case, len(rows), sum(1 for row in rows if row[2])))
    return 0 if held == len(table) else 1


if __name__ == "__main__":
    sys.exit(main())
