#!/usr/bin/env python3
"""Regenerates the plug-in's translation tables from the code.

Collects the translation ids of the C++ sources under src/: every string literal passed
as the first argument of TranslateText or of the marker TextId, and the texts of the constant definition tables
(the literals given to a member `.description`, `.prompt` or one of the delete
texts' members, and those in the list given to `.purposes`). Writes
src/plugin/i18n/resources/<locale>.all.json:
en_US maps each id to itself; the other locales keep their existing translations
and get the English text for new ids. Ids no longer in the code are dropped.
Files are rewritten only when their contents change.

It also looks for texts that would reach TranslateText without an id: a string literal
given to a helper, in the argument place where another call of the same helper in the
same file gives a TextId-marked literal, is a text of that helper's too and must be
marked. Each one found is named with its file and line, and the run ends with status 1.

Usage: scripts/collect_translation_ids.py [--check | --self-test]
  --check      write nothing; exit 1 when a table is out of date.
  --self-test  check the scanner on small samples.
"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
RESOURCES = os.path.join(SRC, "plugin", "i18n", "resources")
LOCALES = ["de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"]
FUNCTIONS = ("TranslateText", "TextId")  # TextId("id") marks a literal translated later
# .description = "id", .prompt = "id", and the messages of a delete command's texts
TEXT_MEMBERS = ("description", "prompt", "confirm", "deleting", "deleted", "deleted_many", "failed")
TEXT_LISTS = ("purposes",)  # .purposes = {"id", "id"}

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?",
                  "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
STRING_PREFIX = re.compile(r'(?:u8|u|U|L)?(R?)"')


def unescape(body):
    """The text of an ordinary C++ string literal's body."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += SIMPLE_ESCAPES[e].encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


def tokens(text):
    """Yields ("id", name), ("str", escaped body), ("raw", text), ("punct", char); comments are skipped."""
    return (tok for tok, _ in tokens_at(text))


def tokens_at(text):
    """The tokens of `tokens`, each with its offset in the text."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace() or text.startswith("\\\n", i):  # a macro's line continuation too
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            m = STRING_PREFIX.match(text, i)
            if m and (m.start() == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                j = m.end()
                if m.group(1):  # raw string R"delim( ... )delim"
                    k = text.index("(", j)
                    end = ")" + text[j:k] + '"'
                    close = text.index(end, k + 1)
                    yield ("raw", text[k + 1:close]), i
                    i = close + len(end)
                else:
                    k = j
                    while text[k] != '"':
                        k += 2 if text[k] == "\\" else 1
                    yield ("str", text[j:k]), i
                    i = k + 1
                continue
            m = IDENT.match(text, i)
            if m:
                yield ("id", m.group(0)), i
                i = m.end()
            elif c.isdigit():
                m = re.match(r"[0-9A-Za-z_.']+", text[i:])
                i += len(m.group(0))
            else:
                yield ("punct", c), i
                i += 1


def literal_at(toks, j):
    """The joined adjacent literals from toks[j] and the index after them."""
    parts = []
    while j < len(toks) and toks[j][0] in ("str", "raw"):
        kind, body = toks[j]
        parts.append(unescape(body) if kind == "str" else body)
        j += 1
    return ("".join(parts) if parts else None), j


def ids_in(text):
    """The ids of the TranslateText calls whose first argument is a string literal, and
    of the text members of definition tables."""
    found = []
    toks = list(tokens(text))
    for k, (kind, val) in enumerate(toks):
        if kind == "id" and val in FUNCTIONS and k + 2 < len(toks) and toks[k + 1] == ("punct", "("):
            text_id, j = literal_at(toks, k + 2)
            if text_id is not None and j < len(toks) and toks[j] in (("punct", ","), ("punct", ")")):
                found.append(text_id)
        elif kind == "id" and k > 1 and toks[k - 1] == ("punct", ".") and toks[k - 2] in (("punct", "{"), ("punct", ",")) \
                and k + 1 < len(toks) and toks[k + 1] == ("punct", "="):  # a designated initializer
            if val in TEXT_MEMBERS:
                text_id, j = literal_at(toks, k + 2)
                if text_id:
                    found.append(text_id)
            elif val in TEXT_LISTS and k + 2 < len(toks) and toks[k + 2] == ("punct", "{"):
                j = k + 3
                while j < len(toks) and toks[j] != ("punct", "}"):
                    text_id, j2 = literal_at(toks, j)
                    if text_id:
                        found.append(text_id)
                    j = j2 if j2 > j else j + 1
    return found



def call_arguments(toks, k):
    """The top-level arguments (each a list of tokens) of the call whose "(" is toks[k]."""
    args, depth, j = [[]], 0, k + 1
    while j < len(toks):
        tok = toks[j]
        if tok[0] == "punct" and tok[1] in "([{":
            depth += 1
        elif tok[0] == "punct" and tok[1] in ")]}":
            if depth == 0:
                break
            depth -= 1
        if depth == 0 and tok == ("punct", ","):
            args.append([])
        else:
            args[-1].append(tok)
        j += 1
    return args


def unmarked_in(text):
    """The (offset, helper, text) of each literal given to a helper, in an argument place
    that another call of the helper in the same text fills with a TextId-marked literal:
    the helper translates what it gets there, so the literal needs an id."""
    located = list(tokens_at(text))
    toks = [tok for tok, _ in located]
    calls = []
    for k, tok in enumerate(toks):
        if tok == ("punct", "(") and k > 0 and toks[k - 1][0] == "id" and toks[k - 1][1] not in FUNCTIONS:
            calls.append((toks[k - 1][1], k, call_arguments(toks, k)))
    marked = set()
    for helper, _, args in calls:
        for place, arg in enumerate(args):
            if arg[:2] == [("id", "TextId"), ("punct", "(")]:
                marked.add((helper, place))
    found = []
    for helper, k, args in calls:
        for place, arg in enumerate(args):
            if (helper, place) in marked and arg and all(kind in ("str", "raw") for kind, _ in arg):
                literal, _ = literal_at(arg, 0)
                if literal:
                    found.append((located[k + 1][1], helper, literal))
    return found

SELF_TESTS = [
    ('// TranslateText("in a comment")\n/* TranslateText("in a block") */', []),
    ('auto a = TranslateText("Plain {{.Name}}", {{"Name", n}});', ["Plain {{.Name}}"]),
    ('auto b = plugin::TranslateText(\n "Two "\n "parts\\n");', ["Two parts\n"]),
    ('TranslateText(variable); TranslateText("prefix" + suffix);', []),
    ('#define P(x) {.purposes = {"One " \\\n "line."}}', ["One line."]),
    ('Ask(TextId("Name:"), TextId(\n "Two " "parts"));', ["Name:", "Two parts"]),
    ("char q = '\"'; auto e = TranslateText(\"quote \\\" inside\");", ['quote " inside']),
    ('{.name = "get", .description = "View details " "of a region", .flags = kOut}', ["View details of a region"]),
    ('{.command = "qv x", .purposes = {"First.", "Second."}, .when = {}}', ["First.", "Second."]),
    ('{.code = kVPC, .prompt = "Select a vpc:", .list = ListVpcs}', ["Select a vpc:"]),
    ('{.confirm = "Delete?", .deleted = "Gone.", .deleted_many = "All gone.", .id_field = "ID"}',
     ["Delete?", "Gone.", "All gone."]),
    ('x.description = "assigned"; {.description = value}; {.description = ""}', []),
]


UNMARKED_TESTS = [
    ('Say(TextId("One."), TextId("Two.")); Say(TextId("Three."), "Four.");', ["Four."]),
    ('Say(TextId("One."), "x"); Say("Two " "parts.", "y");', ["Two parts."]),
    # another place, another helper, an empty text, a value that is no literal, a marked one
    ('Ask(TextId("Name:"), "eth0", false); Ask(TextId("Other:"), "", true); Ask(prompt, "a", false);', []),
    ('Say(TextId("One.")); Tell("Two."); Say(text); Say(TextId("Three."));', []),
    ('Say(TextId("One.")); Say(TranslateText("Two."));', []),
    # the translating functions themselves take anything
    ('TextId("One."); TranslateText(TextId("Two.")); TranslateText("Three.", {});', []),
]


def self_test():
    failed = 0
    for code, want in SELF_TESTS:
        got = ids_in(code)
        if got != want:
            failed += 1
            print("scanner: %r gave %r, want %r" % (code, got, want))
    for code, want in UNMARKED_TESTS:
        got = [literal for _, _, literal in unmarked_in(code)]
        if got != want:
            failed += 1
            print("unmarked: %r gave %r, want %r" % (code, got, want))
    total = len(SELF_TESTS) + len(UNMARKED_TESTS)
    print("%d of %d scanner samples right" % (total - failed, total))
    return 1 if failed else 0


def collect():
    """The ids of the code, sorted, and the literals that lack a mark as "path:line: text" lines."""
    ids = set()
    unmarked = []
    for dirpath, dirnames, filenames in os.walk(SRC):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith((".cpp", ".hpp", ".h", ".cc")):
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                if any(f in text for f in FUNCTIONS) or any("." + m in text for m in TEXT_MEMBERS + TEXT_LISTS):
                    ids.update(ids_in(text))
                if "TextId" in text:
                    for offset, helper, literal in unmarked_in(text):
                        unmarked.append('%s:%d: "%s" is given to %s without TextId' % (
                            os.path.relpath(path, ROOT), text.count("\n", 0, offset) + 1, literal, helper))
    return sorted(ids), unmarked


def render(records):
    return json.dumps(records, ensure_ascii=False, indent=2) + "\n"


def main(argv):
    if "--self-test" in argv:
        return self_test()
    check = "--check" in argv
    ids, unmarked = collect()
    stale = []
    for locale in LOCALES:
        path = os.path.join(RESOURCES, locale + ".all.json")
        old = ""
        known = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
            if locale != "en_US" and old.strip():
                known = {r["id"]: r.get("translation", "") for r in json.loads(old)}
        records = [{"id": i, "translation": known.get(i) or i} for i in ids]
        new = render(records)
        if new != old:
            stale.append(path)
            if not check:
                os.makedirs(RESOURCES, exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
    verb = "out of date" if check else "written"
    for path in stale:
        print(os.path.relpath(path, ROOT), verb)
    for line in unmarked:
        print(line)
    print(len(ids), "ids")
    return 1 if (check and stale) or unmarked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
