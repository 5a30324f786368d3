#!/usr/bin/env python3
"""Works on one locale's translation table, for the people who translate it.

The tables are src/plugin/i18n/resources/<locale>.all.json (written by
collect_translation_ids.py); each locale's glossary is
src/plugin/i18n/glossary/<locale>.json:

  {"locale": "de_DE",
   "terms": {"instance": "Instanz", ...},          the one rendering of each term
   "kept": ["VPC", "ACL", "ID", ...],               words left in English everywhere
   "same_as_english": {"<id>": "why", ...}}         ids whose text reads as the English one

Usage:
  translations.py todo LOCALE [--all] [--from N] [--count K]
      Prints "N<TAB>"id"" lines (the id as a JSON string), N being the record's place in
      the table: the ids still reading as English (not listed as same_as_english), or
      with --all every id, with its current translation after a second tab.
  translations.py apply LOCALE FILE
      Reads "N<TAB>"translation"" lines (a JSON string each; "#" lines and blank lines
      are skipped; the id itself, as a JSON string, may stand in place of N), checks each against its id and writes the accepted ones into the
      table. Refused lines are listed and change nothing.
  translations.py check LOCALE
      Checks the whole table, the SDK's table of the locale and the glossary; exit 1 on
      any finding.
  translations.py sample LOCALE K [SEED]
      Prints K translated records picked at random (for a second reading):
      "N<TAB>"id"<TAB>"translation"".
"""

import json
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
I18N = os.path.join(ROOT, "src", "plugin", "i18n")
RESOURCES = os.path.join(I18N, "resources")
SDK_RESOURCES = os.path.join(ROOT, "src", "sdk", "i18n", "resources")  # the SDK's 20 texts
GLOSSARIES = os.path.join(I18N, "glossary")

FIELD = re.compile(r"\{\{\s*\.(\w+)\s*\}\}")
VERB = re.compile(r"%[-+#0]*\d*(?:\.\d+)?[a-zA-Z%]")
WORD = re.compile(r"[A-Za-z]{2,}")


def table_path(locale):
    return os.path.join(RESOURCES, locale + ".all.json")


def load(locale):
    with open(table_path(locale), encoding="utf-8") as f:
        return json.load(f)


def save(locale, records):
    text = json.dumps(records, ensure_ascii=False, indent=2) + "\n"
    tmp = table_path(locale) + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, table_path(locale))


def glossary(locale):
    path = os.path.join(GLOSSARIES, locale + ".json")
    if not os.path.exists(path):
        return {"locale": locale, "terms": {}, "kept": [], "same_as_english": {}}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def edges(text):
    """The leading and trailing white space of a text."""
    stripped = text.strip()
    if not stripped:
        return text, ""
    start = text.index(stripped[0])
    return text[:start], text[start + len(stripped):]


def has_words(text):
    """Whether a text has anything to translate once its fields and verbs are gone."""
    return WORD.search(VERB.sub(" ", FIELD.sub(" ", text))) is not None


def problems(id_, tr):
    """What is wrong with a translation of `id_`; [] when nothing is."""
    out = []
    if not tr:
        out.append("empty")
        return out
    if sorted(FIELD.findall(tr)) != sorted(FIELD.findall(id_)):
        out.append("named fields differ: %s vs %s" % (sorted(FIELD.findall(tr)), sorted(FIELD.findall(id_))))
    if re.sub(FIELD, "", tr).count("{{") or re.sub(FIELD, "", tr).count("}}"):
        out.append("a '{{' or '}}' that is not a named field")
    if VERB.findall(tr) != VERB.findall(id_):
        out.append("format verbs differ (order counts): %s vs %s" % (VERB.findall(tr), VERB.findall(id_)))
    # A full-width colon carries its own space: "：" may close a text whose id ends ": ".
    if edges(tr) != edges(id_) and not (id_.endswith(": ") and tr.endswith("：") and
                                        edges(tr)[0] == edges(id_)[0]):
        out.append("leading/trailing white space differs: %r vs %r" % (edges(tr), edges(id_)))
    if tr.count("\n") != id_.count("\n"):
        out.append("line breaks differ: %d vs %d" % (tr.count("\n"), id_.count("\n")))
    if id_.endswith("--") and not tr.endswith("--"):
        out.append("the id ends in '--', which the code follows with an option's name: end the same way")
    if "\t" in tr and "\t" not in id_:
        out.append("a tab the id does not have")
    return out


def untranslated(records, gloss):
    same = gloss.get("same_as_english", {})
    return [k for k, r in enumerate(records)
            if r["translation"] == r["id"] and has_words(r["id"]) and r["id"] not in same]


def cmd_todo(locale, args):
    records = load(locale)
    every = "--all" in args
    start = int(args[args.index("--from") + 1]) if "--from" in args else 0
    count = int(args[args.index("--count") + 1]) if "--count" in args else len(records)
    picked = range(len(records)) if every else untranslated(records, glossary(locale))
    picked = [k for k in picked if k >= start][:count]
    for k in picked:
        r = records[k]
        line = "%d\t%s" % (k, json.dumps(r["id"], ensure_ascii=False))
        if every:
            line += "\t" + json.dumps(r["translation"], ensure_ascii=False)
        print(line)
    print("# %d listed" % len(picked), file=sys.stderr)
    return 0


def cmd_apply(locale, args):
    records = load(locale)
    by_id = {r["id"]: k for k, r in enumerate(records)}
    refused = 0
    accepted = 0
    with open(args[0], encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                k, text = line.split("\t", 1)
                k = by_id[json.loads(k)] if k.startswith('"') else int(k)
                tr = json.loads(text)
                if not isinstance(tr, str) or not 0 <= k < len(records):
                    raise ValueError("not a record number and a JSON string")
            except (ValueError, KeyError) as e:
                print("line %d: %s" % (number, e))
                refused += 1
                continue
            found = problems(records[k]["id"], tr)
            if found:
                print("line %d (record %d, %s): %s" % (number, k, json.dumps(records[k]["id"]), "; ".join(found)))
                refused += 1
                continue
            records[k]["translation"] = tr
            accepted += 1
    save(locale, records)
    print("%d accepted, %d refused" % (accepted, refused))
    return 1 if refused else 0


def cmd_check(locale, _args):
    records = load(locale)
    gloss = glossary(locale)
    findings = 0
    for k, r in enumerate(records):
        found = problems(r["id"], r["translation"])
        if found:
            print("record %d %s: %s" % (k, json.dumps(r["id"]), "; ".join(found)))
            findings += 1
    with open(os.path.join(SDK_RESOURCES, locale + ".all.json"), encoding="utf-8") as f:
        sdk = json.load(f)
    by_id = {r["id"]: r["translation"] for r in records}
    for r in sdk:
        found = problems(r["id"], r["translation"])
        # One id has one text per language, whichever table shows it.
        if r["id"] in by_id and by_id[r["id"]] != r["translation"]:
            found.append("the plug-in's table words it %s" % json.dumps(by_id[r["id"]], ensure_ascii=False))
        if locale != "en_US" and r["translation"] == r["id"] and r["id"] not in gloss.get("same_as_english", {}):
            found.append("reads as English")
        if found:
            print("SDK record %s: %s" % (json.dumps(r["id"]), "; ".join(found)))
            findings += 1
    # The glossary serves the SDK's table of the locale too.
    ids = {r["id"] for r in records} | {r["id"] for r in sdk}
    for id_ in gloss.get("same_as_english", {}):
        if id_ not in ids:
            print("same_as_english names an id the table lacks: %s" % json.dumps(id_))
            findings += 1
    left = untranslated(records, gloss)
    if locale != "en_US" and left:
        print("%d ids still read as English (translate them or list them in same_as_english)" % len(left))
        findings += 1
    print("%d records, %d findings" % (len(records), findings))
    return 1 if findings else 0


def cmd_sample(locale, args):
    records = load(locale)
    k = int(args[0])
    rng = random.Random(args[1] if len(args) > 1 else locale)
    picked = sorted(rng.sample(range(len(records)), min(k, len(records))))
    for n in picked:
        r = records[n]
        print("%d\t%s\t%s" % (n, json.dumps(r["id"], ensure_ascii=False), json.dumps(r["translation"], ensure_ascii=False)))
    return 0


def main(argv):
    commands = {"todo": cmd_todo, "apply": cmd_apply, "check": cmd_check, "sample": cmd_sample}
    if len(argv) < 2 or argv[0] not in commands:
        print(__doc__)
        return 2
    return commands[argv[0]](argv[1], argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
