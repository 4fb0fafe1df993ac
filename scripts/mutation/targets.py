"""Which sources belong to which page, and which tests judge a mutant of a source: the test
programs of tests/pages that include the page's header, and the rows of the two sweeps that open
the page (their names start with the page's window title, written as the sweeps write it)."""

import os
import re
from dataclasses import dataclass, field

SWEEPS = ("roundtrip_test", "refusal_sweep_test")
_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
_CONTROL = re.compile(r"^\s*(?:Q|Vx)\w+\s*\*\s*(\w+)\s*;", re.M)
_ROW_PAGE = re.compile(r'\.Page\s*=\s*("(?:\\.|[^"\\])*")')


@dataclass
class Target:
    path: str  # relative to the tree's root
    page: str  # the header stem of the page ("Admin"), or the file's own stem
    titles: list = field(default_factory=list)  # window titles of the sweep rows that open it
    tests: list = field(default_factory=list)  # test programs of its own ("test_pages_admin_test")
    controls: list = field(default_factory=list)  # the page's control members


def row_prefix(title):
    """The start of a sweep row's test name for a page, as RowName in the sweeps writes it."""
    out = ""
    for ch in title:
        if ch.isascii() and ch.isalnum():
            out += ch
        elif ch in "_ ":
            out += "" if not out or out.endswith("_") else "_"
    return out.rstrip("_") + "_"


class Tree:
    def __init__(self, root):
        self.root = root
        self.sources = sorted(
            _rel(root, p)
            for d in ("pages", "mib")
            for p in _walk(os.path.join(root, d))
            if p.endswith((".cpp", ".h")) and "/graphs/" not in p
        )
        self.text = {p: _read(os.path.join(root, p)) for p in self.sources}
        self.includes = {p: _INCLUDE.findall(t) for p, t in self.text.items()}
        self._targets = {}
        self.tests = sorted(
            _rel(root, p) for p in _walk(os.path.join(root, "tests", "pages")) if p.endswith("_test.cpp")
        )
        support = {
            os.path.basename(p): _INCLUDE.findall(_read(p))
            for p in _walk(os.path.join(root, "tests", "pages"))
            if p.endswith(".h") and "/sweep/" not in p
        }
        self.test_includes = {}
        for t in self.tests:
            seen, todo = set(), _INCLUDE.findall(_read(os.path.join(root, t)))
            while todo:  # through the support headers beside the tests
                inc = todo.pop()
                if inc not in seen:
                    seen.add(inc)
                    todo += support.get(inc, [])
            self.test_includes[t] = seen
        rows = os.path.join(root, "tests", "pages", "sweep", "SweepRows.cpp")
        titles = _ROW_PAGE.findall(_read(rows)) if os.path.exists(rows) else []
        self.row_titles = list(dict.fromkeys(titles))

    # ---- what may be mutated --------------------------------------------------------------------

    def mutable(self):
        """Sources whose code pages run on Apply and binding: every page source and the page tables."""
        return [
            p
            for p in self.sources
            if p.endswith(".cpp") and (p.startswith("pages/") or os.path.basename(p).startswith("PageTables"))
        ]

    def with_apply(self):
        """Sources of the pages that the sweeps drive (the pages with Apply), and what they share."""
        return [p for p in self.mutable() if self.target(p).titles]

    def resolve(self, wanted):
        """Sources for a path, a page name (Admin, TFM_Admin) or a window title's words."""
        if os.path.exists(os.path.join(self.root, wanted)):
            rel = _rel(self.root, os.path.join(self.root, wanted))
            if rel in self.mutable():
                return [rel]
            raise SystemExit("mutate: %s is not a page source or page table" % wanted)
        key = wanted.lower().removeprefix("tfm_").removeprefix("t")
        found = [
            p
            for p in self.mutable()
            if self.own_header(p).lower().endswith("/" + wanted.lower() + ".h")
            or os.path.splitext(os.path.basename(self.own_header(p)))[0].lower() in (wanted.lower(), key)
        ]
        if not found:
            found = [p for p in self.mutable() if any(wanted.lower() in t.lower() for t in self.target(p).titles)]
        if not found:
            raise SystemExit("mutate: no page source for '%s'" % wanted)
        return found

    # ---- pages and their tests ------------------------------------------------------------------

    def own_header(self, path):
        """The header a source implements: its first include, looked up beside it."""
        m = _INCLUDE.search(self.text[path])
        if not m:
            return path
        beside = os.path.normpath(os.path.join(os.path.dirname(path), m.group(1)))
        return beside if beside in self.text else path

    def includers(self, header):
        """Sources of pages/ and mib/ that include the header, directly or through other headers."""
        seen, todo = {header}, [header]
        while todo:
            h = todo.pop()
            for p, includes in self.includes.items():
                if p not in seen and any(_names(inc, h) for inc in includes):
                    seen.add(p)
                    todo.append(p)
        return seen

    def target(self, path):
        if path not in self._targets:
            self._targets[path] = self._target(path)
        return self._targets[path]

    def _target(self, path):
        header = self.own_header(path)
        group = self.includers(header) | {path}
        # The sources of the pages in the group: each header with the sources that implement it.
        sources = {p for p in self.sources if p.endswith(".cpp") and (p in group or self.own_header(p) in group)}
        titles = [t for t in self.row_titles if any(t in self.text[p] for p in sources)]
        headers = {h for h in group if h.endswith(".h")} | {header} | {self.own_header(p) for p in sources}
        tests = [
            "test_pages_" + os.path.basename(t)[: -len(".cpp")]
            for t in self.tests
            if os.path.basename(t)[: -len(".cpp")] not in SWEEPS
            and any(_names(inc, h) for inc in self.test_includes[t] for h in headers)
        ]
        controls = _CONTROL.findall(self.text.get(header, "")) if header.endswith(".h") else []
        stem = os.path.splitext(os.path.basename(header))[0]
        return Target(path, stem, [_unquote(t) for t in titles], tests, controls)


def _names(include, header):
    """Whether an include line's path names the header (pages include by their path below pages/)."""
    return header == include or header.endswith("/" + include)


def _unquote(literal):
    return literal[1:-1].encode().decode("unicode_escape")


def _walk(top):
    for d, _, files in os.walk(top):
        for f in files:
            yield os.path.join(d, f)


def _rel(root, p):
    return os.path.relpath(os.path.abspath(p), os.path.abspath(root))


def _read(p):
    with open(p, encoding="utf-8") as f:
        return f.read()
