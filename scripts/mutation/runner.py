"""Runs mutants one at a time: the file is changed, only the test programs that judge it are
rebuilt (in a build directory of the tool's own), the page's tests and the sweep rows of its page
run, each bounded in time, and the file is put back whatever happens."""

import fcntl
import os
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

from .targets import SWEEPS, row_prefix

BACKUP = "mutate-backup"  # below the build directory: the originals of files being mutated


class Interrupted(Exception):
    pass


@dataclass
class Judge:
    program: str  # test program below <build>/tests
    filter: str = ""  # --gtest_filter, empty for the whole program
    seconds: float = 0  # how long the unmutated code takes


@dataclass
class Outcome:
    verdict: str  # KILLED, SURVIVED, BUILD-FAIL
    by: str = ""  # the judge that failed, and how


class Runner:
    def __init__(self, root, build, log=print, only_sweeps=False):
        self.root = root
        self.build = os.path.join(root, build)
        self.log = log
        self.only_sweeps = only_sweeps
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ZAV_SIM=os.path.join(self.build, "zav-sim"))
        for k, v in (("CCACHE_BASEDIR", os.path.dirname(os.path.abspath(root))), ("CCACHE_NOHASHDIR", "1")):
            self.env.setdefault(k, v)

    # ---- set-up ---------------------------------------------------------------------------------

    def lock(self):
        """One run at a time mutates a tree: False when another holds it."""
        path = subprocess.run(
            ["git", "rev-parse", "--git-path", "mutate.lock"], cwd=self.root, capture_output=True, text=True
        ).stdout.strip()
        self._lock = open(os.path.join(self.root, path or ".mutate.lock"), "w")
        try:
            fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except OSError:
            return False

    def originals(self):
        """The originals of the files a run is mutating (or a run killed outright left mutated)."""
        top = os.path.join(self.build, BACKUP)
        out = {}
        for d, _, files in os.walk(top):
            for f in files:
                with open(os.path.join(d, f), encoding="utf-8") as src:
                    out[os.path.relpath(os.path.join(d, f), top)] = src.read()
        return out

    def recover(self):
        """Puts back the originals a run that was killed outright left behind."""
        for rel, text in self.originals().items():
            with open(os.path.join(self.root, rel), "w", encoding="utf-8") as dst:
                dst.write(text)
            os.remove(os.path.join(self.build, BACKUP, rel))
            self.log("mutate: restored %s from an interrupted run" % rel)

    def configure(self):
        if os.path.exists(os.path.join(self.build, "CMakeCache.txt")):
            return
        args = ["cmake", "-S", self.root, "-B", self.build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
        if subprocess.run(["which", "ccache"], capture_output=True).returncode == 0:
            args += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
        self._run(args, "configuring " + self.build)

    def build_programs(self, programs):
        args = ["cmake", "--build", self.build, "-j2", "--target", "zav-sim", *sorted(set(programs))]
        return subprocess.run(args, cwd=self.root, env=self.env, capture_output=True, text=True)

    def judges(self, target):
        """The page's own test programs, then the sweep rows of its page."""
        out = [] if self.only_sweeps else [Judge(t) for t in target.tests]
        for sweep in SWEEPS:
            program = "test_pages_" + sweep
            listed = self._list(program)
            for title in target.titles:
                prefix = row_prefix(title)
                # Parameterised tests are named Suite/Test/Row: the row's name follows the last "/".
                if any(name.rsplit("/", 1)[-1].startswith(prefix) for name in listed):
                    out.append(Judge(program, "*/" + prefix + "*"))
                else:
                    self.log("mutate: %s has no row named %s*" % (program, prefix))
        return out

    def baseline(self, judges):
        """Every judge passes on the unmutated code; their times bound the mutants' runs."""
        for j in judges:
            started = time.monotonic()
            ok, how = self._judge(j, timeout=3600)
            j.seconds = time.monotonic() - started
            if not ok:
                raise SystemExit("mutate: %s fails without any mutant (%s); fix that first" % (self._name(j), how))
            self.log("  baseline %-60s %6.1f s" % (self._name(j), j.seconds))

    # ---- one mutant -----------------------------------------------------------------------------

    def run(self, mutant, original, judges):
        path = os.path.join(self.root, mutant.path)
        saved = os.path.join(self.build, BACKUP, mutant.path)
        os.makedirs(os.path.dirname(saved), exist_ok=True)
        with open(saved, "w", encoding="utf-8") as f:
            f.write(original)
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(mutant.apply(original))
            built = self.build_programs(j.program for j in judges)
            if built.returncode != 0:
                return Outcome("BUILD-FAIL", _first_error(built.stdout + built.stderr))
            for j in judges:
                ok, how = self._judge(j, timeout=max(60.0, 3 * j.seconds))
                if not ok:
                    return Outcome("KILLED", "%s: %s" % (self._name(j), how))
            return Outcome("SURVIVED")
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
            with open(path, encoding="utf-8") as f:
                if f.read() != original:
                    raise SystemExit("mutate: could not restore %s; its original is in %s" % (mutant.path, saved))
            os.remove(saved)

    # ---- helpers --------------------------------------------------------------------------------

    def _judge(self, judge, timeout):
        args = [os.path.join(self.build, "tests", judge.program)]
        if judge.filter:
            args.append("--gtest_filter=" + judge.filter)
        p = subprocess.Popen(
            args, cwd=self.build, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True
        )
        try:
            out, _ = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            _kill_group(p)
            return False, "time-out after %.0f s" % timeout
        except BaseException:
            _kill_group(p)
            raise
        if p.returncode == 0:
            return True, ""
        if p.returncode < 0:
            return False, "crashed (signal %d)" % -p.returncode
        failed = [l.split("]", 1)[1].strip() for l in out.decode(errors="replace").splitlines() if l.startswith("[  FAILED  ]")]
        return False, "failed " + (failed[0] if failed else "(exit %d)" % p.returncode)

    def _list(self, program):
        exe = os.path.join(self.build, "tests", program)
        if not os.path.exists(exe):
            return []
        out = subprocess.run([exe, "--gtest_list_tests"], env=self.env, capture_output=True, text=True).stdout
        return [l.strip().split()[0] for l in out.splitlines() if l.startswith("  ")]

    @staticmethod
    def _name(judge):
        return judge.program + (" " + judge.filter if judge.filter else "")

    def _run(self, args, what):
        self.log("mutate: " + what)
        r = subprocess.run(args, cwd=self.root, env=self.env, capture_output=True, text=True)
        if r.returncode != 0:
            sys.stderr.write(r.stdout + r.stderr)
            raise SystemExit("mutate: %s failed" % what)


def _kill_group(p):
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    p.wait()


def _first_error(output):
    for line in output.splitlines():
        if "error:" in line:
            return line.strip()[:200]
    return "the build failed"


def raise_on_signals():
    """A terminating signal becomes an exception, so that the file being mutated is put back."""

    def handler(signum, _frame):
        raise Interrupted("signal %d" % signum)

    for s in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, handler)
    # Also when started with SIGINT ignored (in the background of a shell without job control).
    signal.signal(signal.SIGINT, signal.default_int_handler)
