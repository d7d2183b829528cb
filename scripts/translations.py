#!/usr/bin/env python3
"""Keeps the translation sources in src/resources/i18n in step with the code.

  translations.py update             refresh every .ts file from the sources
                                     (English keeps only what plural forms need)
  translations.py todo <code>        print the messages of a language that have no
                                     finished translation, as a table to fill in
  translations.py fill <code> <file> put the translations of a filled-in table into
                                     the language's .ts file, marked finished

A table is JSON: a list of {"context", "source", "comment", "translation"}
objects ("comment" is the disambiguation, usually empty; "translation" is a
list of forms for plural messages). After "fill", "update" runs once more so
that the file is written the way lupdate writes it.
"""
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
I18N = os.path.join(ROOT, "src", "resources", "i18n")
SOURCE_LANGUAGE = "en"


def ts_path(code):
    return os.path.join(I18N, "quib_zovo_pc_%s.ts" % code)


def codes():
    names = sorted(f for f in os.listdir(I18N) if f.startswith("quib_zovo_pc_") and f.endswith(".ts"))
    return [n[len("quib_zovo_pc_"):-len(".ts")] for n in names]


def lupdate(code):
    args = ["lupdate", "-silent", "-no-obsolete", "-locations", "none"]
    if code == SOURCE_LANGUAGE:
        args.append("-pluralonly")
    subprocess.run(args + [os.path.join(ROOT, "src"), "-ts", ts_path(code)], check=True)


def key(context, message):
    comment = message.find("comment")
    return (context, message.findtext("source"), comment.text if comment is not None else "")


def update():
    for code in codes():
        lupdate(code)


def todo(code):
    tree = ET.parse(ts_path(code))
    rows = []
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation.get("type") in (None, "") and (translation.text or list(translation)):
                continue
            _, source, comment = key(name, message)
            row = {"context": name, "source": source, "comment": comment}
            extra = message.findtext("extracomment")
            if extra:
                row["note"] = extra
            row["translation"] = [""] * len(translation) if message.get("numerus") == "yes" else ""
            rows.append(row)
    json.dump(rows, sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write("\n")


def fill(code, table):
    with open(table, encoding="utf-8") as f:
        rows = json.load(f)
    wanted = {(r["context"], r["source"], r.get("comment", "")): r["translation"] for r in rows}
    tree = ET.parse(ts_path(code))
    used = set()
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            k = key(name, message)
            if k not in wanted:
                continue
            used.add(k)
            value = wanted[k]
            translation = message.find("translation")
            translation.attrib.pop("type", None)
            if message.get("numerus") == "yes":
                for form, text in zip(translation.findall("numerusform"), value):
                    form.text = text
            else:
                translation.text = value
    for k in wanted.keys() - used:
        print("not in the sources any more: %s %r" % (k[0], k[1]), file=sys.stderr)
    tree.write(ts_path(code), encoding="utf-8", xml_declaration=True)
    lupdate(code)


def main(argv):
    if len(argv) == 2 and argv[1] == "update":
        update()
    elif len(argv) == 3 and argv[1] == "todo":
        todo(argv[2])
    elif len(argv) == 4 and argv[1] == "fill":
        fill(argv[2], argv[3])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
