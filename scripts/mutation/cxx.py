"""Just enough C++ for the mutation tool: tokens with their places, the functions of a file with
their bodies, matching brackets and statement bounds. No preprocessing: the pages' sources have
no macros in the code that is mutated."""

import re
from dataclasses import dataclass

_TOKEN = re.compile(
    r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<preproc>\#[^\n]*(?:\\\n[^\n]*)*)
  | (?P<string>(?:u8|[uUL])?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
              |(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"
              |(?:u8|[uUL])?'(?:\\.|[^'\\\n])+')
  | (?P<number>0[xX][0-9a-fA-F']+[uUlL]*|\d[\d']*(?:\.\d+)?(?:[eE][+-]?\d+)?[uUlLfF]*|\.\d+[fF]?)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<punct>::|->\*?|\.\.\.|<<=|>>=|<=>|[-+*/%&|^!=<>]=|&&|\|\||\+\+|--|<<|>>|[{}()\[\];,.?:~!%^&*+\-/<>=|])
    """,
    re.VERBOSE | re.DOTALL,
)


@dataclass
class Token:
    kind: str  # ident, number, string, punct
    text: str
    start: int  # offsets into the file's text
    end: int
    line: int  # 1-based


@dataclass
class Function:
    name: str  # unqualified: "OKClick", "TFM_Admin" for a constructor
    qualified: str  # as written: "TFM_Admin::OKClick"
    open: int  # token index of the body's "{"
    close: int  # token index of its "}"


class Source:
    def __init__(self, path, text):
        self.path = path
        self.text = text
        self.tokens = _tokenize(text)
        self.match = _matching(self.tokens)
        self.functions = self._functions()

    # ---- brackets and statements -----------------------------------------------------------------

    def statement_start(self, i, lo=0):
        """Index of the first token of the statement holding token i (not before lo)."""
        depth = 0
        j = i - 1
        while j >= lo:
            t = self.tokens[j].text
            if t in (")", "]"):
                opener = self.match[j]
                # The closing parenthesis of a control header ends the statement before.
                if t == ")" and depth == 0 and opener > 0 and self.tokens[opener - 1].text in ("if", "for", "while", "switch"):
                    return j + 1
                j = opener - 1
                continue
            if t in ("(", "["):
                return j + 1  # inside an argument list: the statement is the expression
            if depth == 0 and t in (";", "{", "}", "else", "do"):
                return j + 1
            if depth == 0 and t == ":" and j > lo and (self.tokens[j - 1].text == "default" or self._case_label(j)):
                return j + 1
            j -= 1
        return lo

    def _case_label(self, colon):
        j = colon - 1
        while j >= 0 and self.tokens[j].text not in (";", "{", "}"):
            if self.tokens[j].text == "case":
                return True
            j -= 1
        return False

    def statement_end(self, i, hi=None):
        """Index of the ";" (or closing "}" of a block) that ends the statement starting at token i."""
        hi = len(self.tokens) if hi is None else hi
        j = i
        while j < hi:
            t = self.tokens[j]
            if t.text in ("(", "[", "{"):
                if t.text == "{" and j == i:
                    return self.match[j]
                j = self.match[j] + 1
                continue
            if t.text == ";":
                return j
            if t.text == "}":
                return j - 1
            j += 1
        return hi - 1

    def controlled(self, header_close):
        """(first, last) token indices of the statement an if/for/while header controls."""
        first = header_close + 1
        if self.tokens[first].text == "{":
            return first, self.match[first]
        last = self.statement_end(first)
        # if (...) x; else y;  and nested ifs: the controlled statement is only the first one
        if self.tokens[first].text in ("if", "for", "while"):
            inner_close = self.match[first + 1]
            _, last = self.controlled(inner_close)
            if self.tokens[first].text == "if" and last + 1 < len(self.tokens) and self.tokens[last + 1].text == "else":
                _, last = self.controlled(last)  # "else" behaves as a header ending at itself
        return first, last

    def text_of(self, first, last):
        return self.text[self.tokens[first].start : self.tokens[last].end]

    def function_at(self, i):
        for f in self.functions:
            if f.open < i < f.close:
                return f
        return None

    # ---- functions -------------------------------------------------------------------------------

    def _functions(self):
        out = []
        toks = self.tokens
        i = 0
        head = 0  # first token of the current top-level declaration
        while i < len(toks):
            t = toks[i].text
            if t in (";", "}"):
                head = i + 1
                i += 1
                continue
            if t == "{":
                words = [x.text for x in toks[head:i]]
                if words[:1] == ["namespace"] or (words[:2] == ["extern", '"C"']) or not words:
                    head = i + 1
                    i += 1
                    continue  # the namespace's declarations are top-level ones
                f = self._function_head(head, i)
                if f:
                    out.append(Function(f[0], f[1], i, self.match[i]))
                i = self.match[i] + 1
                head = i
                continue
            i += 1
        return out

    def _function_head(self, head, brace):
        toks = self.tokens[head:brace]
        words = [t.text for t in toks]
        if not words or words[0] in ("class", "struct", "enum", "union", "template") or "=" in words:
            return None
        # The name is the identifier (with its qualifiers) before the first top-level "(".
        for k, t in enumerate(toks):
            if t.text == "(":
                j = k - 1
                if j < 0 or toks[j].kind != "ident":
                    return None
                name = toks[j].text
                q = j
                while q >= 2 and toks[q - 1].text == "::" and toks[q - 2].kind in ("ident",):
                    q -= 2
                if q >= 1 and toks[q - 1].text == "~":
                    name = "~" + name
                    q -= 1
                return name, "".join(x.text for x in toks[q : j + 1])
        return None


def _tokenize(text):
    out = []
    line = 1
    pos = 0
    for m in _TOKEN.finditer(text):
        if m.start() != pos:
            raise ValueError("cannot read C++ at offset %d: %r" % (pos, text[pos : pos + 20]))
        kind = m.lastgroup
        if kind == "delim":
            kind = "string"
        piece = m.group()
        if kind in ("string", "number", "ident", "punct"):
            out.append(Token(kind, piece, m.start(), m.end(), line))
        line += piece.count("\n")
        pos = m.end()
    if pos != len(text):
        raise ValueError("cannot read C++ at offset %d" % pos)
    return out


def _matching(tokens):
    pairs = {")": "(", "]": "[", "}": "{"}
    match = {}
    stack = []
    for i, t in enumerate(tokens):
        if t.kind != "punct":
            continue
        if t.text in ("(", "[", "{"):
            stack.append(i)
        elif t.text in pairs:
            if not stack or tokens[stack[-1]].text != pairs[t.text]:
                raise ValueError("unbalanced %r at line %d" % (t.text, t.line))
            j = stack.pop()
            match[i] = j
            match[j] = i
    if stack:
        raise ValueError("unclosed %r at line %d" % (tokens[stack[-1]].text, tokens[stack[-1]].line))
    return match
