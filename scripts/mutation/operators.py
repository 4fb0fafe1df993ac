"""The mutation operators. Each looks at the code that Apply handlers, completions and bindings
run (functions chosen by name, see IN_SCOPE) and proposes one-line faults of one kind:

  swap-ternary   the branches of a ?: change places
  negate-if      the condition of an if that guards a write is negated
  constant       an index, an instance, a position or a bit weight becomes another number
  delete-call    one setCurrentIndex / setChecked / setText / Write... / Set... / Bind... call, or
                 one change of a definition's access flags, is left out; a write whose answer is
                 used reads as done
  swap-controls  two controls (or two objects) of the same page trade places in a binding table,
                 in two binding calls or in two writes of the same kind
"""

import re
from dataclasses import dataclass, field

OPERATORS = ("swap-ternary", "negate-if", "constant", "delete-call", "swap-controls")

# Functions whose code writes settings, moves values between controls and requests, or binds them.
IN_SCOPE = re.compile(
    r"Apply|Click|Change|Write|^[sS]et(?!Status$|Busy$)|Check|Prepare|Done$|FormCreate|BuildRequest|CreateRequest"
    r"|CreateTableRequest|CreateRadioRequests|BuildSsidList|^Read|Reload|Refresh|Copy|Fill|Select|Load|Choose|Plan"
    r"|Reconcile|Reset|Send|Include|Mirrors|Adjust|^Keys|Save|AddRow|DoValueReceived|Offer"
)
# Calls that move a value into a control or out to the device, or bind one.
WRITE_CALL = re.compile(
    r"^(setCurrentIndex|setChecked|setText|setCurrentItem|setCurrentText|setPlainText|setValue|SetItemIndex|clear"
    r"|Set(?!Status$|Enabled$|Shown$|Busy$)[A-Z]\w*|Write\w*|Bind\w*)$"
)
# Calls that may write two controls the wrong way round.
SWAPPABLE_CALL = re.compile(
    r"^(setCurrentIndex|setChecked|setText|setCurrentItem|setCurrentText|SetItemIndex|Set(?!Status$|Enabled$|Shown$)[A-Z]\w*"
    r"|Write\w*|Bind\w*)$"
)
DELETABLE_CALL = re.compile(
    r"^(setCurrentIndex|setChecked|setText|setCurrentItem|setCurrentText|setPlainText|Set[A-Z]\w*|Write\w*|Bind\w*)$"
)
# Calls whose boolean answer says whether the device took a write.
ANSWERING_WRITE = re.compile(r"^(Write\w*|SetFromControls|SetAndWait)$")
BIT_NEIGHBOURS = {"<<", ">>", "&", "|", "^", "&=", "|=", "^=", "<<=", ">>="}


@dataclass
class Mutant:
    path: str
    line: int
    operator: str
    function: str
    edits: list = field(default_factory=list)  # (start, end, replacement), offsets into the text

    def apply(self, text):
        for start, end, new in sorted(self.edits, reverse=True):
            text = text[:start] + new + text[end:]
        return text

    def describe(self, text):
        """What the mutant changes, readable on one line."""
        squeeze = lambda s, n=150: (lambda t: t if len(t) <= n else t[: n - 3] + "...")(" ".join(s.split()))
        if len(self.edits) == 2 and self.edits[0][2] == text[self.edits[1][0] : self.edits[1][1]]:
            (s1, e1, _), (s2, e2, _) = sorted(self.edits)
            return "%s <-> %s" % (squeeze(text[s1:e1], 70), squeeze(text[s2:e2], 70))
        (start, end, new), = self.edits
        lo = text.rfind("\n", 0, start) + 1
        hi = text.find("\n", end)
        hi = len(text) if hi < 0 else hi
        return "%s  =>  %s" % (squeeze(text[lo:hi]), squeeze(text[lo:start] + new + text[end:hi]))


def in_scope(function, everything=False):
    parts = function.qualified.split("::")
    if function.name.startswith("~") or (len(parts) >= 2 and parts[-1] == parts[-2]):
        return False  # constructors lay out controls, destructors tear down
    return everything or bool(IN_SCOPE.search(function.name))


def generate(src, controls=(), everything=False):
    """Every mutant of one source file, in the order of the file."""
    scope = [f for f in src.functions if in_scope(f, everything)]
    out = []
    for f in scope:
        out += _ternaries(src, f)
        out += _negated_ifs(src, f, scope)
        out += _constants(src, f)
        out += _deleted_calls(src, f)
        out += _swapped_controls(src, f, set(controls))
    out += _file_constants(src, scope)
    out += _table_swaps(src)
    out.sort(key=lambda m: (min(e[0] for e in m.edits), OPERATORS.index(m.operator)))
    return out


def _mutant(src, f, operator, anchor, edits):
    return Mutant(src.path, src.tokens[anchor].line, operator, f.qualified if f else "", edits)


def _body(f):
    return range(f.open + 1, f.close)


# ---- swap-ternary -------------------------------------------------------------------------------------


def _branch_end(src, f, j):
    """The token that ends a ?: branch starting at token j: the ":" of the first branch, or what
    ends the second (",", ";", a closing bracket, an outer ":"); None when none does."""
    nested = 0
    while j < f.close:
        t = src.tokens[j].text
        if t in ("(", "[", "{"):
            j = src.match[j] + 1
            continue
        if t == "?":
            nested += 1
        elif t == ":" and nested:
            nested -= 1
        elif t in (",", ";", ")", "]", "}", ":"):
            return j
        j += 1
    return None


def _ternaries(src, f):
    toks = src.tokens
    out = []
    for q in _body(f):
        if toks[q].text != "?":
            continue
        colon = _branch_end(src, f, q + 1)
        if colon is None or toks[colon].text != ":" or colon == q + 1:
            continue
        end = _branch_end(src, f, colon + 1)
        if end is None or end == colon + 1:
            continue
        yes, no = src.text_of(q + 1, colon - 1), src.text_of(colon + 1, end - 1)
        if yes.strip() == no.strip():
            continue
        edits = [(toks[q + 1].start, toks[colon - 1].end, no), (toks[colon + 1].start, toks[end - 1].end, yes)]
        out.append(_mutant(src, f, "swap-ternary", q, edits))
    return out


# ---- negate-if ----------------------------------------------------------------------------------------


def _writes(src, first, last, scope_names):
    for k in range(first, last + 1):
        t = src.tokens[k]
        if t.kind != "ident":
            continue
        nxt = src.tokens[k + 1].text if k + 1 < len(src.tokens) else ""
        if nxt == "(" and (WRITE_CALL.match(t.text) or t.text in scope_names):
            return True
        if t.text == "Access" and nxt == "=":
            return True
    return False


def _negated_ifs(src, f, scope):
    toks = src.tokens
    names = {g.name for g in scope}
    out = []
    for i in _body(f):
        if toks[i].text != "if" or toks[i + 1].text != "(":
            continue
        close = src.match[i + 1]
        first, last = src.controlled(close)
        guarded = _writes(src, first, last, names)
        if not guarded and toks[first if toks[first].text != "{" else first + 1].text in ("return", "continue", "break", "throw"):
            # An early way out guards what follows, and in a check what its caller writes.
            guarded = "Check" in f.name or _writes(src, last + 1, f.close - 1, names)
        if not guarded:
            continue
        cond = src.text_of(i + 2, close - 1)
        negated = cond[1:] if re.fullmatch(r"!\w+(?:(?:\.|->)\w+)*", cond) else "!(%s)" % cond
        out.append(_mutant(src, f, "negate-if", i, [(toks[i + 2].start, toks[close - 1].end, negated)]))
    return out


# ---- constant -----------------------------------------------------------------------------------------


def _int_value(text):
    body = text.replace("'", "").rstrip("uUlL")
    try:
        return int(body, 16) if body.lower().startswith("0x") else int(body, 10), body.lower().startswith("0x")
    except ValueError:
        return None, False


def _other_number(value, hexa, bit, shift):
    if shift:
        return value + 1
    if bit or hexa:
        return value * 2 if value else 1
    return {0: 1, 1: 2, 2: 1}.get(value, value + 1)


def _format_number(original, value, hexa):
    suffix = original[len(original.rstrip("uUlL")) :]
    return ("0x%X" % value if hexa else str(value)) + suffix


# Calls whose numeric arguments are indexes, positions or instances.
INDEX_CALL = re.compile(
    r"^(setCurrentIndex|SetItemIndex|setCurrentRow|topLevelItem|text|item|itemText|setItemText|at|value|widget"
    r"|setTabEnabled|setTabVisible|tabText|removeItem|insertItem|child|Item|Var|Over|VxSNMPVarList|arg"
    r"|setCurrentWidget|Cell|Row|Column)$"
)
# Names of what is compared with, or given, an index.
INDEX_NAME = re.compile(
    r"Index|Row|Column|Count|Item|Tab|Mode|State|Band|Radio|Slot|Key|Entry|Pos|Idx|Page|Level|Type|Channel"
    r"|index|row|column|count|item|tab|mode|state|band|radio|slot|key|entry|^[ijkn]$"
)
COMPARISON = {"==", "!=", "<", ">", "<=", ">=", "="}


def _operand_name(src, k, step):
    """The name of the operand next to token k: leftwards (step -1) or rightwards (step 1)."""
    t = src.tokens[k]
    if step < 0 and t.text == ")":
        k = src.match[k] - 1
        t = src.tokens[k]
    if t.kind != "ident":
        return ""
    while step > 0 and src.tokens[k + 1].text in ("->", ".", "::") and src.tokens[k + 2].kind == "ident":
        k += 2  # x->y(...): the last name of the chain
    return src.tokens[k].text


def _enclosing(src, i, f):
    """The token index of the "(" or "{" that holds token i directly, or None."""
    j = i - 1
    while j > f.open:
        t = src.tokens[j].text
        if t in (")", "]", "}"):
            j = src.match[j] - 1
            continue
        if t in ("(", "{"):
            return j
        if t == ";":
            return None
        j -= 1
    return None


def _binding_row(src, brace):
    """Whether the braces at token index brace hold a binding row: {position, "object", instance,
    "Control", format}."""
    if src.tokens[brace].text != "{":
        return False
    elems = _elements(src, brace)
    return (
        len(elems) == 5
        and src.tokens[elems[0][0]].kind == "number"
        and src.tokens[elems[1][0]].kind == "string"
        and src.tokens[elems[3][0]].kind == "string"
    )


def _in_binding_row(src, i, f):
    j = _enclosing(src, i, f)
    return j is not None and _binding_row(src, j)


def _index_context(src, i, f):
    toks = src.tokens
    prev, nxt = toks[i - 1].text, toks[i + 1].text
    if prev in BIT_NEIGHBOURS or nxt in BIT_NEIGHBOURS or toks[i].text.lower().startswith("0x"):
        return True
    if prev == "[" and nxt == "]" and toks[i + 2].text in ("=", ";", "{"):
        return False  # the size of an array being declared
    if prev in ("[", "case", "return") or (prev in ("?", ":") and nxt in (",", ")", ";", ":", "}")):
        return True
    if prev in COMPARISON and INDEX_NAME.search(_operand_name(src, i - 2, -1)):
        return True
    if nxt in COMPARISON - {"="} and INDEX_NAME.search(_operand_name(src, i + 2, 1)):
        return True
    if prev == "=" and toks[i - 4].text == "(" and toks[i - 5].text == "for":
        return True  # for (int i = N; ...
    j = _enclosing(src, i, f)
    return j is not None and (toks[j].text == "{" or bool(INDEX_CALL.match(toks[j - 1].text)))


def _constants(src, f):
    toks = src.tokens
    out = []
    for i in _body(f):
        t = toks[i]
        if t.kind == "number":
            value, hexa = _int_value(t.text)
            if value is None or _in_binding_row(src, i, f) or not _index_context(src, i, f):
                continue  # the binding layer itself refuses a row whose position does not fit
            prev, nxt = toks[i - 1].text, toks[i + 1].text
            bit = prev in BIT_NEIGHBOURS or nxt in BIT_NEIGHBOURS
            if prev == "-" and toks[i - 2].kind not in ("ident", "number") and toks[i - 2].text not in (")", "]"):
                continue  # a negative number: -1 stands for "none"
            if value >= 100 and not (hexa or bit):
                continue
            new = _format_number(t.text, _other_number(value, hexa, bit, prev in ("<<", "<<=")), hexa)
            out.append(_mutant(src, f, "constant", i, [(t.start, t.end, new)]))
        elif t.kind == "string" and re.fullmatch(r'"\d{1,2}"', t.text):
            j = _enclosing(src, i, f)
            if j is None or toks[j].text != "{" or _binding_row(src, j):
                continue
            value = int(t.text[1:-1])  # an instance: Var({name, instance})
            new = '"%d"' % _other_number(value, False, False, False)
            out.append(_mutant(src, f, "constant", i, [(t.start, t.end, new)]))
    return out


def _file_constants(src, scope):
    """Named constants of the file (constexpr int kWds = 2) that the scope's code uses."""
    toks = src.tokens
    used = {toks[k].text for f in scope for k in _body(f) if toks[k].kind == "ident"}
    out = []
    for i, t in enumerate(toks):
        if t.kind != "number" or src.function_at(i) or toks[i - 1].text != "=" or toks[i + 1].text != ";":
            continue
        name = toks[i - 2]
        if name.kind != "ident" or name.text not in used or not any(
            toks[k].text in ("constexpr", "const") for k in range(max(0, i - 6), i - 2)
        ):
            continue
        value, hexa = _int_value(t.text)
        if value is None:
            continue
        new = _format_number(t.text, _other_number(value, hexa, False, False), hexa)
        out.append(Mutant(src.path, t.line, "constant", name.text, [(t.start, t.end, new)]))
    return out


# ---- delete-call --------------------------------------------------------------------------------------


def _receiver_start(src, name):
    """First token of `a->b(c).name` ending in the call named at token index name."""
    j = name
    while j >= 2 and src.tokens[j - 1].text in ("->", ".", "::"):
        k = j - 2
        if src.tokens[k].text in (")", "]"):
            k = src.match[k] - 1
            if k >= 0 and src.tokens[k].kind != "ident":
                return k + 1
        if src.tokens[k].kind != "ident":
            break
        j = k
    return j


def _deleted_calls(src, f):
    toks = src.tokens
    out = []
    for i in _body(f):
        t = toks[i]
        if t.kind == "ident" and t.text == "Access" and toks[i + 1].text == "=" and toks[i - 1].text in (".", "->"):
            start = src.statement_start(i, f.open + 1)
            end = src.statement_end(start, f.close)
            # An access flag given (a request made and kept in a member called Access is no flag).
            if toks[end].text == ";" and not any(toks[k].text == "(" for k in range(i + 2, end)):
                out.append(_mutant(src, f, "delete-call", i, [(toks[start].start, toks[end].end, "{}")]))
            continue
        if t.kind != "ident" or toks[i + 1].text != "(" or not DELETABLE_CALL.match(t.text):
            continue
        if toks[i - 1].text in ("void", "bool", "auto") or toks[i - 1].kind == "ident" and toks[i - 2].text != "::":
            continue  # a declaration, not a call
        close = src.match[i + 1]
        first = _receiver_start(src, i)
        start = src.statement_start(i, f.open + 1)
        end = src.statement_end(start, f.close)
        if start == first and toks[end].text == ";" and end == close + 1:
            out.append(_mutant(src, f, "delete-call", i, [(toks[start].start, toks[end].end, "{}")]))
        elif ANSWERING_WRITE.match(t.text) and start != first:
            out.append(_mutant(src, f, "delete-call", i, [(toks[first].start, toks[close].end, "true")]))
    return out


# ---- swap-controls ------------------------------------------------------------------------------------


def _elements(src, brace):
    """(first, last) token indices of the comma-separated elements inside the braces at brace."""
    close = src.match[brace]
    elems, k, begin = [], brace + 1, brace + 1
    while k <= close:
        if k == close or src.tokens[k].text == ",":
            if k > begin:
                elems.append((begin, k - 1))
            begin = k + 1
        elif src.tokens[k].text in ("(", "[", "{"):
            k = src.match[k]
        k += 1
    return elems


def _rows(src, brace):
    """The elements of each {...} row of a braced list."""
    return [_elements(src, first) for first, _ in _elements(src, brace) if src.tokens[first].text == "{"]


def _swap(src, f, anchor, a, b, operator="swap-controls"):
    ta, tb = src.tokens[a], src.tokens[b]
    return _mutant(src, f, operator, anchor, [(ta.start, ta.end, tb.text), (tb.start, tb.end, ta.text)])


def _swapped_controls(src, f, controls):
    toks = src.tokens
    out = []
    # Binding tables: {{position, "object", instance, "Control", format}, ...}; controls of one kind
    # (the same format) trade places, so that the binding layer takes both.
    for i in _body(f):
        if toks[i].text != "{" or not _elements(src, i) or not all(
            _binding_row(src, first) for first, _ in _elements(src, i)
        ):
            continue
        rows = _rows(src, i)
        for k, r1 in enumerate(rows):
            r2 = next((r for r in rows[k + 1 :] if src.text_of(*r[4]) == src.text_of(*r1[4])), None)
            if r2 is None:
                continue
            a, b = r1[3][0], r2[3][0]
            if toks[a].text != toks[b].text:
                out.append(_swap(src, f, a, a, b))
    # Two calls of the same kind, the later one after the earlier, with one control each at the same
    # place and something else that differs: WriteDns(*DNS1Request, EDT_DNS1) / (*DNS2Request, EDT_DNS2),
    # CB_A->setCurrentIndex(x) / CB_B->setCurrentIndex(y).
    calls = {}
    for i in _body(f):
        t = toks[i]
        if t.kind != "ident" or toks[i + 1].text != "(" or not SWAPPABLE_CALL.match(t.text):
            continue
        first = _receiver_start(src, i)
        close = src.match[i + 1]
        span = [toks[k].text for k in range(first, close + 1)]
        named = [k - first for k in range(first, close + 1) if toks[k].kind == "ident" and toks[k].text in controls]
        if len(named) != 1:
            continue
        earlier = calls.get(t.text)
        calls[t.text] = (first, span, named[0])
        if not earlier:
            continue
        e_first, e_span, e_at = earlier
        same_place = e_at == named[0] and len(e_span) == len(span)
        rest_differs = [x for n, x in enumerate(span) if n != named[0]] != [
            x for n, x in enumerate(e_span) if n != e_at
        ]
        if same_place and rest_differs and span[named[0]] != e_span[e_at]:
            out.append(_swap(src, f, first + named[0], e_first + e_at, first + named[0]))
    return out


def _table_swaps(src):
    """Definition tables (const VxSNMPVarDefStatic tbl[] = {{R_("oid"), "name", syntax, access, &options}, ...}):
    two rows of the same syntax and options trade their objects, and the instances of one object
    trade places."""
    toks = src.tokens
    out = []
    for i, t in enumerate(toks):
        if t.text != "VxSNMPVarDefStatic" or src.function_at(i):
            continue
        j = i
        while j < len(toks) and toks[j].text not in ("{", ";"):
            j += 1
        if j >= len(toks) or toks[j].text != "{" or toks[j - 1].text != "=":
            continue
        table = toks[i + 1].text
        rows = [r for r in _rows(src, j) if len(r) >= 5 and toks[r[0][0]].text == "R_"]
        kinds, names = {}, {}
        for r in rows:
            oid = r[0][0] + 2  # R_ ( "oid" )
            name = toks[r[1][0]].text
            kind = (src.text_of(*r[2]), src.text_of(*r[4]))
            if name not in names:
                kinds.setdefault(kind, []).append(oid)
            names.setdefault(name, []).append(oid)
        pairs = [("swap-controls", p) for group in kinds.values() for p in zip(group, group[1:])]
        pairs += [("constant", p) for group in names.values() for p in zip(group, group[1:])]
        for operator, (a, b) in pairs:
            m = _swap(src, None, a, a, b, operator)
            m.function = table
            out.append(m)
    return out
