#!/usr/bin/env python3
"""Opens the files of finished runs with the software their users read them
with, and compares what that software sees with what our own reader saw.

  check_readers.py READER RUN_FOLDER...

READER is one of dbfread, r, ogrinfo (the tables), igraph (the Pajek files),
dl (the DL files, read by the strict parser below) and pspp (the label file
with the delimited copies). Each run folder holds the program's files and a
folder ours/ written by the test:
  ours/files         what to check, one line each: "dbf TABLE", "pajek FILE
                     COSINE_TABLE ANALYSED_TABLE", "dl FILE COOCCURRENCE_TABLE",
                     "pspp DATA_FILE ROWS_TABLE CASES_TABLE"
  ours/TABLE.tsv     our reading of a table (see OurTable)
  ours/labels.tsv    the display label of every word, one a line
Prints "ok RUN/FILE" for every file that the reader reads as we do, and the
differences otherwise. Exit status 0 when all match, 1 with differences, 77
when the reader is not installed.
"""
import csv
import io
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))


class OurTable:
    """A table as our reader sees it, from the test's dump: a line "records N",
    a line "field NAME TYPE WIDTH DECIMALS" per field and a line "row ..." per
    record, tab-separated. A numeric cell is a number, or empty where the field
    holds blanks or asterisks (which we read as 0); a character cell is the
    text without its trailing blanks."""

    def __init__(self, path):
        self.records, self.fields, self.rows = None, [], []
        with open(path, encoding="latin-1", newline="") as f:
            for line in f.read().split("\n"):
                if not line:
                    continue
                kind, *rest = line.split("\t")
                if kind == "records":
                    self.records = int(rest[0])
                elif kind == "field":
                    self.fields.append((rest[0], rest[1], int(rest[2]), int(rest[3])))
                elif kind == "row":
                    assert len(rest) == len(self.fields), f"{path}: row of {len(rest)} cells"
                    self.rows.append([cell(field[1], text) for field, text in zip(self.fields, rest)])

    def numbers(self):
        """The rows with a missing cell as 0, as every computation of ours takes it."""
        return [[0.0 if value is None else value for value in row] for row in self.rows]


def cell(kind, text):
    if kind == "C":
        return text
    return None if text == "" else float(text)


class Run:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.name = os.path.basename(os.path.normpath(folder))
        with open(os.path.join(folder, "ours", "files"), encoding="ascii") as f:
            self.checks = [line.split() for line in f.read().splitlines() if line.strip()]

    def path(self, name):
        return os.path.join(self.folder, name)

    def ours(self, table):
        return OurTable(os.path.join(self.folder, "ours", table + ".tsv"))

    def labels(self):
        with open(os.path.join(self.folder, "ours", "labels.tsv"), encoding="latin-1", newline="") as f:
            return f.read().split("\n")[:-1]


class Problems:
    def __init__(self):
        self.lines = []
        self.current = None

    def add(self, text):
        self.lines.append(f"{self.current}: {text}")


def compare_rows(problems, ours, theirs):
    """Cell by cell; a reader's missing value is None, a number a float."""
    if len(theirs) != len(ours.rows):
        problems.add(f"{len(theirs)} records read, {len(ours.rows)} ours")
    shown = 0
    for r, (mine, read) in enumerate(zip(ours.rows, theirs)):
        if len(read) != len(mine):
            problems.add(f"record {r + 1}: {len(read)} values read, {len(mine)} ours")
            continue
        for field, a, b in zip(ours.fields, mine, read):
            if a != b or type(a) is not type(b):
                if shown < 10:
                    problems.add(f"record {r + 1} {field[0]}: read {b!r}, ours {a!r}")
                shown += 1
    if shown > 10:
        problems.add(f"... {shown - 10} more cells differ")


# --- the tables ---------------------------------------------------------------

def dbfread_tables(run, tables, problems):
    import dbfread
    for name in tables:
        problems.current = f"{run.name}/{name} dbfread"
        ours = run.ours(name)
        table = dbfread.DBF(run.path(name), load=True)
        fields = [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]
        if fields != ours.fields:
            problems.add(f"fields {fields} != ours {ours.fields}")
            continue
        if table.header.numrecords != ours.records:
            problems.add(f"header holds {table.header.numrecords} records, ours {ours.records}")
        if table.deleted:
            problems.add(f"{len(table.deleted)} records read as deleted")
        theirs = [[value if kind == "C" or value is None else float(value)
                   for (_, kind, _, _), value in zip(ours.fields, record.values())]
                  for record in table.records]
        compare_rows(problems, ours, theirs)


def r_tables(run, tables, problems):
    script = os.path.join(HERE, "read_tables.R")
    result = subprocess.run(["Rscript", "--vanilla", script] + [run.path(t) for t in tables],
                            capture_output=True, encoding="latin-1")
    if result.returncode != 0 or result.stderr.strip():
        for name in tables:
            problems.current = f"{run.name}/{name} R"
            problems.add(f"Rscript status {result.returncode}: {result.stderr.strip()}")
        return
    read = {}
    for line in result.stdout.split("\n"):
        if not line:
            continue
        kind, *rest = line.split("\t")
        if kind == "table":
            current = read[os.path.basename(rest[0])] = {"fields": [], "rows": []}
        elif kind == "records":
            current["records"] = int(rest[0])
        elif kind == "field":
            current["fields"].append(tuple(rest))
        elif kind == "row":
            current["rows"].append(rest)
    for name in tables:
        problems.current = f"{run.name}/{name} R"
        ours = run.ours(name)
        table = read.get(name)
        if table is None:
            problems.add("not read")
            continue
        names = [f[0] for f in table["fields"]]
        types = [f[1] for f in table["fields"]]
        if names != [f[0] for f in ours.fields] or types != [f[1] for f in ours.fields]:
            problems.add(f"fields {table['fields']} != ours {ours.fields}")
            continue
        for (name_, kind, _, decimals), (_, _, r_class) in zip(ours.fields, table["fields"]):
            wanted = {"character"} if kind == "C" else {"numeric"} if decimals else {"integer", "numeric"}
            if r_class not in wanted:
                problems.add(f"{name_} read as {r_class}")
        if table["records"] != ours.records:
            problems.add(f"{table['records']} records read, {ours.records} ours")
        theirs = [[None if text == "NA" else text if field[1] == "C" else float(text)
                   for field, text in zip(ours.fields, row)] for row in table["rows"]]
        compare_rows(problems, ours, theirs)


OGR_FIELD = re.compile(r"^(\S+): (\w+) \((\d+)\.(\d+)\)$")
OGR_FEATURE = re.compile(r"^OGRFeature\(.*\):(\d+)$")
OGR_VALUE = re.compile(r"^  (\S+) \((\w+)\) = ?(.*)$")


def ogr_types(kind, decimals):
    if kind == "C":
        return {"String"}
    return {"Real"} if decimals else {"Integer", "Integer64"}


def ogrinfo_tables(run, tables, problems):
    for name in tables:
        problems.current = f"{run.name}/{name} ogrinfo"
        ours = run.ours(name)
        result = subprocess.run(["ogrinfo", "-ro", "-al", run.path(name)],
                                capture_output=True, encoding="latin-1")
        if result.returncode != 0 or result.stderr.strip():
            problems.add(f"status {result.returncode}: {result.stderr.strip()}")
            continue
        count, fields, features = None, [], []
        for line in result.stdout.split("\n"):
            if line.startswith("Feature Count: "):
                count = int(line.split(": ")[1])
            elif OGR_FEATURE.match(line):
                features.append({})
            elif features and OGR_VALUE.match(line):
                field, kind, value = OGR_VALUE.match(line).groups()
                features[-1][field] = (kind, value)
            elif not features and OGR_FIELD.match(line):
                field, kind, width, decimals = OGR_FIELD.match(line).groups()
                fields.append((field, kind, int(width), int(decimals)))
        if count != ours.records:
            problems.add(f"feature count {count}, ours {ours.records}")
        if [(f[0], f[2], f[3]) for f in fields] != [(f[0], f[2], f[3]) for f in ours.fields]:
            problems.add(f"fields {fields} != ours {ours.fields}")
            continue
        for (field, kind, _, _), (_, our_kind, _, decimals) in zip(fields, ours.fields):
            if kind not in ogr_types(our_kind, decimals):
                problems.add(f"{field} read as {kind}")
        theirs = []
        for feature in features:
            row = []
            for field, kind, _, _ in ours.fields:
                if field not in feature:
                    row.append("(field not shown)")
                    continue
                value = feature[field][1]
                row.append(None if value == "(null)" else value if kind == "C" else float(value))
            theirs.append(row)
        compare_rows(problems, ours, theirs)


# --- the Pajek files ----------------------------------------------------------

def column_sums(table):
    return [math.fsum(column) for column in zip(*table.numbers())]


def igraph_pajek(run, checks, problems):
    import igraph
    for dat, cosine_table, analysed_table in checks:
        problems.current = f"{run.name}/{dat} igraph"
        with open(run.path(dat), "rb") as f:
            data = f.read()
        # Every line of the file is preceded by its line break, so it opens with
        # an empty line. igraph's parser wants *Vertices on the first line; the
        # rest is handed over unchanged.
        if not data.startswith(b"\r\n*Vertices "):
            problems.add(f"does not begin with an empty line and *Vertices: {data[:20]!r}")
            continue
        with tempfile.NamedTemporaryFile(suffix=".net", dir=run.folder) as copy:
            copy.write(data[2:])
            copy.flush()
            try:
                graph = igraph.Graph.Read_Pajek(copy.name)
            except Exception as failure:  # igraph reports parse errors as its own exceptions
                problems.add(f"not read: {failure}")
                continue
        labels = run.labels()
        cosines = run.ours(cosine_table).numbers()
        if graph.vcount() != len(labels):
            problems.add(f"{graph.vcount()} vertices, ours {len(labels)}")
            continue
        if graph.vs["id"] != labels:
            problems.add(f"labels {graph.vs['id']} != ours {labels}")
        for vertex, total in zip(graph.vs, column_sums(run.ours(analysed_table))):
            size = math.log(total)
            for factor in ("xfact", "yfact"):
                if not math.isclose(vertex[factor], size, rel_tol=0, abs_tol=5e-7 + 1e-12):
                    problems.add(f"{factor} of {vertex['id']}: {vertex[factor]}, ln of the column sum {size}")
        read = {edge.tuple: edge["weight"] for edge in graph.es}
        if len(read) != graph.ecount():
            problems.add("a pair of vertices read twice")
        wanted = {(r, c): value for r, row in enumerate(cosines) for c, value in enumerate(row) if value != 0}
        if set(read) != set(wanted):
            problems.add(f"links {sorted(set(read) ^ set(wanted))[:10]} differ from the nonzero cosines")
        for pair, value in wanted.items():
            if pair in read and read[pair] != value:
                problems.add(f"weight of {pair}: {read[pair]}, cosine {value}")


# --- the DL files -------------------------------------------------------------

class DlError(Exception):
    pass


DL_SEPARATORS = " \t\r\n,"
DL_NUMBER = re.compile(r"^-?(\d+(\.\d*)?|\.\d+)$")


def dl_tokens(text):
    """The words of a DL file as (text, quoted) pairs. Words are separated by
    blanks, line ends and commas; an equal sign is a word of its own; a word in
    double quotes keeps its blanks and ends at the closing quote, which must be
    followed by a separator."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in DL_SEPARATORS:
            i += 1
        elif c == "=":
            yield "=", False
            i += 1
        elif c == '"':
            end = text.find('"', i + 1)
            if end < 0:
                raise DlError("a quote is not closed")
            body = text[i + 1:end]
            if "\r" in body or "\n" in body:
                raise DlError(f"a line end inside quotes: {body!r}")
            if end + 1 < n and text[end + 1] not in DL_SEPARATORS + "=":
                raise DlError(f"text right after the closing quote of {body!r}")
            yield body, True
            i = end + 1
        else:
            end = i
            while end < n and text[end] not in DL_SEPARATORS + '="':
                end += 1
            if end < n and text[end] == '"':
                raise DlError(f"a quote inside the word {text[i:end + 1]!r}")
            yield text[i:end], False
            i = end


def parse_dl(data):
    """A full matrix with labels: (labels, rows of numbers). Raises DlError on
    anything outside these rules: DL first; then N = count, FORMAT = FULLMATRIX
    and DIAGONAL PRESENT in any order, N before LABELS:; exactly N labels, which
    may also be separated by equal signs; DATA: and exactly N x N numbers;
    nothing after them but separators."""
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError as bad:
        raise DlError(f"a byte outside ASCII at {bad.start}")
    stray = [c for c in text if (ord(c) < 32 and c not in "\t\r\n") or ord(c) == 127]
    if stray:
        raise DlError(f"control bytes {sorted(set(stray))!r}")
    tokens = dl_tokens(text)

    def take(what):
        for word, quoted in tokens:
            if quoted:
                raise DlError(f"a quoted word {word!r} where {what} belongs")
            return word
        raise DlError(f"the file ends where {what} belongs")

    if take("DL").upper() != "DL":
        raise DlError("the file does not begin with DL")
    n, full, diagonal = None, False, False
    while True:
        word = take("a header keyword").upper()
        if word == "N":
            if take("=") != "=":
                raise DlError("N without =")
            count = take("the number of nodes")
            if not count.isdigit():
                raise DlError(f"N = {count}")
            n = int(count)
        elif word == "FORMAT":
            if take("=") != "=" or take("a format").upper() != "FULLMATRIX":
                raise DlError("a format other than FORMAT = FULLMATRIX")
            full = True
        elif word == "DIAGONAL":
            if take("PRESENT").upper() != "PRESENT":
                raise DlError("a diagonal that is not present")
            diagonal = True
        elif word == "LABELS:":
            break
        else:
            raise DlError(f"unknown keyword {word!r}")
    if n is None or not full or not diagonal:
        raise DlError("LABELS: before N, FORMAT = FULLMATRIX and DIAGONAL PRESENT")
    labels = []
    for word, quoted in tokens:
        if not quoted and word.upper() == "DATA:":
            break
        if not quoted and word == "=":
            continue
        labels.append(word)
    else:
        raise DlError("no DATA:")
    if len(labels) != n:
        raise DlError(f"{len(labels)} labels for N = {n}: {labels}")
    values = []
    for word, quoted in tokens:
        if quoted or not DL_NUMBER.match(word):
            raise DlError(f"{word!r} among the data")
        values.append(float(word))
    if len(values) != n * n:
        raise DlError(f"{len(values)} values for N = {n}")
    return labels, [values[r * n:(r + 1) * n] for r in range(n)]


def dl_files(run, checks, problems):
    for dat, table in checks:
        problems.current = f"{run.name}/{dat} DL"
        with open(run.path(dat), "rb") as f:
            data = f.read()
        try:
            labels, rows = parse_dl(data)
        except DlError as error:
            problems.add(str(error))
            continue
        if labels != run.labels():
            problems.add(f"labels {labels} != ours {run.labels()}")
        ours = run.ours(table)
        numbers = ours.numbers()
        if len(rows) != len(numbers):
            problems.add(f"{len(rows)} rows, {len(numbers)} in {table}")
        for r, (read, mine, cells) in enumerate(zip(rows, numbers, ours.rows)):
            # A cell too wide for its field (asterisks in the table) shows its
            # value in the file, a number too wide for the field.
            if any(shown != value and not (cell is None and too_wide(shown, field))
                   for shown, value, cell, field in zip(read, mine, cells, ours.fields)):
                problems.add(f"row {r + 1}: {read} != {table} {mine}")


def too_wide(value, field):
    """Whether a number has more integer digits than the numeric field holds."""
    _, _, width, decimals = field
    return abs(value) >= 10 ** (width - (decimals + 1 if decimals else 0))


# --- the label file and the delimited copies ------------------------------------

def pspp_sections(text):
    """The tables of PSPP's CSV output by title: lists of rows, heading first."""
    sections, rows, title = {}, None, None
    for line in text.split("\n"):
        if line.startswith("Table: "):
            title, rows = line[len("Table: "):], []
            sections[title] = rows
        elif not line.strip():
            title = None
        elif title is not None:
            rows.append(next(csv.reader(io.StringIO(line))))
    return sections


def without_zero_rows(rows):
    return [row for row in rows if any(value != 0 for value in row)]


def pspp_files(run, checks, problems):
    words = run.ours("words.dbf")
    name_field = [f[0] for f in words.fields].index("VARNAME")
    word_field = [f[0] for f in words.fields].index("WORD")
    names = [row[name_field] for row in words.rows]
    for data_file, rows_table, cases_table in checks:
        problems.current = f"{run.name}/{data_file} PSPP, with labels.sps"
        if names != [f"v{i + 1}" for i in range(len(names))]:
            problems.add(f"variable names {names}")
            continue
        syntax = os.path.join(run.folder, "ours", f"read_{data_file}.sps")
        output = os.path.join(run.folder, "ours", f"read_{data_file}.csv")
        with open(syntax, "w", encoding="ascii") as f:
            f.write(f"DATA LIST LIST (\",\") FILE='{data_file}' /v1 TO v{len(names)}.\n"
                    f"FORMATS v1 TO v{len(names)} (F20.6).\n"
                    "INCLUDE FILE='labels.sps'.\n"
                    "DISPLAY LABELS.\n"
                    "LIST.\n")
        result = subprocess.run(["pspp", "-O", "format=csv", "-o", output, syntax], cwd=run.folder,
                                capture_output=True, encoding="latin-1")
        with open(output, encoding="latin-1") as f:
            text = f.read()
        # PSPP's messages, "FILE:LINE: error: ..." and the like, reach both
        # its output file and the terminal.
        said = list(dict.fromkeys(line for line in (result.stdout + result.stderr + text).split("\n")
                                  if re.search(r"(^|: )(error|warning|note): ", line)))
        if result.returncode != 0 or said:
            problems.add(f"status {result.returncode}: {said[:5]}")
        sections = pspp_sections(text)
        shown = {row[0].lower(): row[2] for row in sections.get("Variables", [])[1:]}
        for name, row in zip(names, words.rows):
            if shown.get(name.lower(), "").rstrip() != row[word_field]:
                problems.add(f"{name} labelled {shown.get(name.lower())!r}, word {row[word_field]!r}")
        cases = sections.get("Data List", [])[1:]
        try:
            values = [[float(v) for v in case] for case in cases]
        except ValueError:
            problems.add(f"values that are no numbers: {cases[:3]}")
            continue
        if len(values) != run.ours(cases_table).records:
            problems.add(f"{len(values)} cases, {run.ours(cases_table).records} records in {cases_table}")
        if without_zero_rows(values) != without_zero_rows(run.ours(rows_table).numbers()):
            problems.add(f"the cases differ from the records of {rows_table}")


# --- driver -------------------------------------------------------------------

READERS = {
    # reader: (the kind of check it takes, what it needs installed, the check)
    "dbfread": ("dbf", "python3 module dbfread", dbfread_tables),
    "r": ("dbf", "Rscript with the R package foreign", r_tables),
    "ogrinfo": ("dbf", "ogrinfo", ogrinfo_tables),
    "igraph": ("pajek", "python3 module igraph", igraph_pajek),
    "dl": ("dl", None, dl_files),
    "pspp": ("pspp", "pspp", pspp_files),
}


def installed(reader):
    if reader == "dbfread" or reader == "igraph":
        try:
            __import__(reader)
        except ImportError:
            return False
        return True
    if reader == "r":
        return shutil.which("Rscript") is not None and subprocess.run(
            ["Rscript", "-e", "library(foreign)"], capture_output=True).returncode == 0
    if reader in ("ogrinfo", "pspp"):
        return shutil.which(reader) is not None
    return True


def main():
    reader, folders = sys.argv[1], sys.argv[2:]
    kind, needs, check = READERS[reader]
    if not installed(reader):
        print(f"not installed: {needs}")
        return SKIP
    problems = Problems()
    for run in map(Run, folders):
        checks = [line[1:] for line in run.checks if line[0] == kind]
        check(run, [c[0] for c in checks] if kind == "dbf" else checks, problems)
        for c in checks:
            if not any(line.startswith(f"{run.name}/{c[0]} ") for line in problems.lines):
                print(f"ok {run.name}/{c[0]}")
    if problems.lines:
        print("\n".join(problems.lines))
    return 1 if problems.lines else 0


if __name__ == "__main__":
    sys.exit(main())
