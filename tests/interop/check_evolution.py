#!/usr/bin/env python3
"""Reads the outcome of `coword evolution` the way its users do and checks
evolution.csv against the periods' own files.

  check_evolution.py FOLDER

FOLDER is where the evolution ran: evolution.csv beside the folders
period-FROM-TO. For each period: the members, names and quadrants of its
themes.csv (Python's csv module); each member's occurrences in the period as
the column sum of matrix.dbf (dbfread), the column being the VARNAME that
words.dbf gives the member's WORD, and the WORD of a member (its spelling)
being the `word` of the cosine.graphml node whose `label` it is. Every pair of
themes of consecutive periods that share a member must have its row, with
the number of shared members, the inclusion (shared members over those of
the smaller theme) and the weighted inclusion (the shared members'
occurrences over all of the smaller theme's, in the smaller theme's period;
either period's when both themes are as large) recomputed here.

Prints "ok ..." when all is well; exit status 0 then, 1 with problems, 77
when dbfread is missing.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from decimal import Decimal

from check_document_themes import SKIP, dbfread_missing, read_csv, unguarded

HEADER = ["period_from", "theme_from", "name_from", "quadrant_from", "period_to", "theme_to", "name_to",
          "quadrant_to", "shared_words", "inclusion", "weighted_inclusion"]
# Both indices are written with 4 decimals.
TOLERANCE = Decimal("0.00005") + Decimal("1e-12")


def graph_words(path):
    """The `word` of each node by its `label`, the keys found by their names."""
    ns = "{http://graphml.graphdrawing.org/xmlns}"
    root = ElementTree.parse(path).getroot()
    keys = {key.get("attr.name"): key.get("id") for key in root.iter(ns + "key") if key.get("for") == "node"}
    words = {}
    for node in root.iter(ns + "node"):
        data = {d.get("key"): d.text or "" for d in node.iter(ns + "data")}
        words[data[keys["label"]]] = data[keys["word"]]
    return words


class Period:
    def __init__(self, folder, name, problems):
        from dbfread import DBF
        self.label = name[len("period-"):]
        path = os.path.join(folder, name)
        variable = {r["WORD"].strip(): r["VARNAME"].strip().upper()
                    for r in DBF(os.path.join(path, "words.dbf"), char_decode_errors="replace")}
        sums = {}
        for record in DBF(os.path.join(path, "matrix.dbf")):
            for field, value in record.items():
                sums[field.upper()] = sums.get(field.upper(), Decimal(0)) + Decimal(str(value or 0))
        word_of = graph_words(os.path.join(path, "cosine.graphml"))
        with open(os.path.join(path, "words.txt"), encoding="utf-8", newline="") as f:
            lines = {line.strip(" \t") for line in re.split(r"\r\n|\n|\r", f.read())}
        self.themes = {}
        for row in read_csv(os.path.join(path, "themes.csv"))[1:]:
            members = unguarded(row[7]).split("; ")
            occurrences = {}
            for member in members:
                if member not in lines:
                    problems.append(f"{name}/themes.csv theme {row[0]}: member {member!r} is no line of words.txt")
                if member not in word_of or word_of[member] not in variable:
                    problems.append(f"{name}/themes.csv theme {row[0]}: member {member!r} is no word of the run")
                    continue
                occurrences[member] = sums.get(variable[word_of[member]], Decimal(0))
            self.themes[row[0]] = {"name": unguarded(row[1]), "quadrant": row[6], "members": members,
                                   "occurrences": occurrences}


def weighted(theme, shared):
    whole = sum(theme["occurrences"].values(), Decimal(0))
    return sum((theme["occurrences"].get(m, Decimal(0)) for m in shared), Decimal(0)) / whole if whole else Decimal(0)


def expected_rows(earlier, later):
    rows = []
    for number_from, a in sorted(earlier.themes.items(), key=lambda item: int(item[0])):
        for number_to, b in sorted(later.themes.items(), key=lambda item: int(item[0])):
            shared = [m for m in a["members"] if m in b["members"]]
            if not shared:
                continue
            smaller = min(len(a["members"]), len(b["members"]))
            # The smaller theme's own counts; both when the themes are as large.
            candidates = [t for t in (a, b) if len(t["members"]) == smaller]
            rows.append({
                "row": [earlier.label, number_from, a["name"], a["quadrant"], later.label, number_to, b["name"],
                        b["quadrant"], str(len(shared))],
                "inclusion": Decimal(len(shared)) / Decimal(smaller),
                "weighted": [weighted(t, shared) for t in candidates],
            })
    return rows


def main():
    if dbfread_missing():
        return SKIP
    folder = sys.argv[1]
    problems = []
    names = sorted(n for n in os.listdir(folder)
                   if n.startswith("period-") and os.path.isdir(os.path.join(folder, n)))
    periods = [Period(folder, name, problems) for name in names]
    expected = []
    for earlier, later in zip(periods, periods[1:]):
        expected += expected_rows(earlier, later)
    rows = read_csv(os.path.join(folder, "evolution.csv"))
    if rows[0] != HEADER:
        problems.append(f"evolution.csv: header {rows[0]}")
    if len(rows) - 1 != len(expected):
        problems.append(f"evolution.csv: {len(rows) - 1} rows, the periods' files give {len(expected)}")
    for number, (row, want) in enumerate(zip(rows[1:], expected), start=2):
        where = f"evolution.csv line {number}"
        got = row[:9]
        got[2], got[6] = unguarded(got[2]), unguarded(got[6])
        if got != want["row"]:
            problems.append(f"{where}: {got}, the periods' files give {want['row']}")
        if abs(Decimal(row[9]) - want["inclusion"]) > TOLERANCE:
            problems.append(f"{where}: inclusion {row[9]}, recomputed {want['inclusion']:.6f}")
        if not any(abs(Decimal(row[10]) - w) <= TOLERANCE for w in want["weighted"]):
            problems.append(f"{where}: weighted inclusion {row[10]}, recomputed "
                            f"{' or '.join(f'{w:.6f}' for w in want['weighted'])}")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"ok evolution.csv: {len(expected)} rows over {len(periods)} periods "
          f"({', '.join(str(len(p.themes)) for p in periods)} themes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
