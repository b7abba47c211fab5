#!/usr/bin/env python3
"""Checks a finished run's document-theme tables against its dBase tables,
read with dbfread, computing each document's occurrences per theme anew.

  check_document_themes.py RUN_FOLDER DOCUMENTS

DOCUMENTS: the documents that hold any word, comma-separated, which the test
knows from the corpus it made: record r of matrix.dbf and obsexp.dbf is the
r-th of them. Each theme's words come from the members of themes.csv (the
user's spellings), matched to words.dbf's WORD by the program's normalisation
of plain ASCII words, and its variable name gives the column of matrix.dbf.
Checked per use (count: matrix.dbf; ratio, when it ran: obsexp.dbf):
every row of document_themes*.csv (document, record, title and year from
documents.csv when the folder has it, theme, name, occurrences, share,
dominant), no row missing, and the documents column of themes*.csv.
Prints "ok ..." per checked table; exit status 0 when all is well, 1 with
problems, 77 when dbfread is missing.
"""
import csv
import os
import re
import sys
from decimal import Decimal

SKIP = 77
GUARDED = ("'=", "'+", "'-", "'@", "'\t", "'\r")


def normalised(spelling):
    text = re.sub(r"[\t/\\|]", " ", spelling).upper()
    text = "".join(c for c in text if ("A" <= c <= "Z") or ("0" <= c <= "9") or c in " #&@")
    words = []
    for word in text.split():
        if word.endswith("S"):
            word = word[:-1]
        elif word.endswith("EN"):
            word = word[:-2]
        words.append(word)
    return " ".join(words)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def unguarded(cell):
    return cell[1:] if cell.startswith(GUARDED) else cell


def descriptions(folder):
    path = os.path.join(folder, "documents.csv")
    if not os.path.exists(path):
        return None
    rows = read_csv(path)
    return {int(row[0]): (unguarded(row[3]), row[2]) for row in rows[1:]}


def check_use(folder, table, themes_csv, document_csv, documents, described, problems):
    from dbfread import DBF
    variable = {r["WORD"].strip(): r["VARNAME"].strip().upper()
                for r in DBF(os.path.join(folder, "words.dbf"), char_decode_errors="replace")}
    themes = read_csv(os.path.join(folder, themes_csv))
    members = {}
    for row in themes[1:]:
        for spelling in row[7].split("; "):
            word = normalised(spelling)
            if word not in variable:
                problems.append(f"{themes_csv}: member {spelling!r} is no word of words.dbf")
                return
            members[variable[word]] = int(row[0])
    names = {int(row[0]): row[1] for row in themes[1:]}
    records = list(DBF(os.path.join(folder, table)))
    if len(records) != len(documents):
        problems.append(f"{table}: {len(records)} records for {len(documents)} documents with words")
        return

    expected = []
    theme_documents = {t: 0 for t in names}
    for r, record in enumerate(records, start=1):
        values = {name.upper(): Decimal(str(value or 0)) for name, value in record.items()}
        total = sum(values.values(), Decimal(0))
        sums = {}
        for name, value in values.items():
            if value:
                sums[members[name]] = sums.get(members[name], Decimal(0)) + value
        sums = {t: v for t, v in sums.items() if v}
        dominant = min(sums, key=lambda t: (-sums[t], t)) if sums else None
        for theme in sorted(sums):
            theme_documents[theme] += 1
            expected.append((documents[r - 1], r, theme, sums[theme], sums[theme] / total, theme == dominant))

    found = len(problems)
    rows = read_csv(os.path.join(folder, document_csv))
    header = ["document"] + (["title", "year"] if described is not None else []) + \
        ["record", "theme", "name", "occurrences", "share", "dominant"]
    if rows[0] != header:
        problems.append(f"{document_csv}: header {rows[0]}, not {header}")
        return
    if len(rows) - 1 != len(expected):
        problems.append(f"{document_csv}: {len(rows) - 1} rows, the tables give {len(expected)}")
    for row, (document, record, theme, occurrences, share, dominant) in zip(rows[1:], expected):
        where = f"{document_csv} document {document} theme {theme}"
        if described is not None:
            title, year = described.get(document, ("", ""))
            if unguarded(row[1]) != title or row[2] != year:
                problems.append(f"{where}: title and year {row[1:3]}, documents.csv gives {[title, year]}")
            row = row[:1] + row[3:]
        got = (int(row[0]), int(row[1]), int(row[2]))
        if got != (document, record, theme):
            problems.append(f"{where}: document, record, theme {got}")
        if row[3] != names[theme]:
            problems.append(f"{where}: name {row[3]!r}, themes.csv gives {names[theme]!r}")
        if abs(Decimal(row[4]) - occurrences) > Decimal("0.0005"):
            problems.append(f"{where}: occurrences {row[4]}, the table gives {occurrences}")
        if abs(Decimal(row[5]) - share) > Decimal("0.00005") + Decimal("1e-12"):
            problems.append(f"{where}: share {row[5]}, the table gives {share:.6f}")
        if row[6] != ("yes" if dominant else "no"):
            problems.append(f"{where}: dominant {row[6]}")
    for row in themes[1:]:
        if int(row[8]) != theme_documents[int(row[0])]:
            problems.append(f"{themes_csv} theme {row[0]}: {row[8]} documents, the table gives "
                            f"{theme_documents[int(row[0])]}")
    if len(problems) == found:
        print(f"ok {document_csv}: {len(expected)} rows of {len(records)} documents")


def dbfread_missing():
    """Says so when dbfread is not installed."""
    try:
        import dbfread  # noqa: F401
    except ImportError:
        print("dbfread is not installed")
        return True
    return False


def main():
    if dbfread_missing():
        return SKIP
    folder = sys.argv[1]
    documents = [int(d) for d in sys.argv[2].split(",")]
    described = descriptions(folder)
    problems = []
    check_use(folder, "matrix.dbf", "themes.csv", "document_themes.csv", documents, described, problems)
    if os.path.exists(os.path.join(folder, "obsexp.dbf")):
        check_use(folder, "obsexp.dbf", "themes_oe.csv", "document_themes_oe.csv", documents, described,
                  problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
