#!/usr/bin/env python3
"""Reads an export file with a reader that is not ours and compares the
title, abstract, year and DOI of each record with what our reader read.

  check_exports.py READER EXPORT OURS_JSON

READER is isi2xml, ris2xml or bib2xml (bibutils, whose MODS XML is read
here), medline (biopython's Bio.Medline), scopus-csv (Python's csv),
wos-tab (Python's csv with tabs) or openalex (Python's json). OURS_JSON is
the test's dump of our reading: a list of records, each an object with
"title", "abstract", "year" and "doi". Prints "ok EXPORT" when every record
agrees, the differences otherwise. Exit status 0 when all agree, 1 with
differences, 77 when the reader is not installed.
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
MODS = "{http://www.loc.gov/mods/v3}"


def collapsed(text):
    return " ".join((text or "").split())


def year_of(text):
    found = re.search(r"\d{4}", text or "")
    return found.group(0) if found else ""


def record(title, abstract, year, doi):
    return {"title": collapsed(title), "abstract": collapsed(abstract), "year": year_of(year),
            "doi": collapsed(doi)}


def utf8_lines(path):
    """The file's bytes with every line that is not UTF-8 converted from
    Windows-1252: bibutils reads a whole file in one character set, and the
    fixtures hold a line in Windows-1252 among UTF-8 lines on purpose."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    mended = []
    for line in lines:
        try:
            line.decode("utf-8")
            mended.append(line)
        except UnicodeDecodeError:
            mended.append(line.decode("cp1252").encode("utf-8"))
    return b"\n".join(mended)


def bibutils(program, path):
    if shutil.which(program) is None:
        print(f"{program} is not installed (Debian package bibutils)")
        sys.exit(SKIP)
    with tempfile.NamedTemporaryFile(suffix=os.path.splitext(path)[1]) as copy:
        copy.write(utf8_lines(path))
        copy.flush()
        # -i utf8: the input's character set; bibutils otherwise takes Latin-1.
        xml = subprocess.run([program, "-i", "utf8", copy.name], check=True, capture_output=True).stdout
    root = ET.fromstring(xml.decode("utf-8-sig"))
    records = []
    for mods in root.findall(MODS + "mods"):
        title = ""
        info = mods.find(MODS + "titleInfo")
        if info is not None:
            title = info.findtext(MODS + "title") or ""
            # bibutils splits a title at its first colon into title and
            # subTitle; put together again with the colon it dropped.
            sub = info.findtext(MODS + "subTitle")
            if sub:
                title = f"{title}: {sub}"
        year = mods.findtext(f"{MODS}originInfo/{MODS}dateIssued") or mods.findtext(f"{MODS}part/{MODS}date") or ""
        doi = ""
        for identifier in mods.findall(MODS + "identifier"):
            if identifier.get("type") == "doi":
                doi = identifier.text or ""
        records.append(record(title, mods.findtext(MODS + "abstract"), year, doi))
    return records


def medline(path):
    try:
        from Bio import Medline
    except ImportError:
        print("Bio.Medline is not installed (Debian package python3-biopython)")
        sys.exit(SKIP)
    records = []
    with open(path, encoding="utf-8", newline=None) as f:
        for entry in Medline.parse(f):
            # Bio.Medline joins the lines of a tag it takes for one text
            # (LID) with blanks: "X [pii] 10.1/y [doi]".
            ids = entry.get("LID", "")
            ids = [ids] if isinstance(ids, str) else list(ids)
            dois = re.findall(r"(\S+)\s*\[doi\]", " ".join(ids + list(entry.get("AID", []))))
            doi = dois[0] if dois else ""
            records.append(record(entry.get("TI", ""), entry.get("AB", ""), entry.get("DP", ""), doi))
    return records


def scopus_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.DictReader(f))
    records = []
    for row in rows:
        abstract = row.get("Abstract", "")
        # Scopus's own words for a missing abstract, which we read as none.
        if abstract.strip() == "[No abstract available]":
            abstract = ""
        records.append(record(row.get("Title", ""), abstract, row.get("Year", ""), row.get("DOI", "")))
    return records


def wos_tab(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("utf-8-sig")
    rows = list(csv.DictReader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE))
    return [record(row.get("TI", ""), row.get("AB", ""), row.get("PY", ""), row.get("DI", "")) for row in rows]


def openalex_work(work):
    words = []
    for word, positions in (work.get("abstract_inverted_index") or {}).items():
        words.extend((position, word) for position in positions)
    abstract = " ".join(word for _, word in sorted(words, key=lambda pair: pair[0]))
    year = work.get("publication_year")
    return record(work.get("display_name") or work.get("title") or "", abstract,
                  "" if year is None else str(year), work.get("doi") or "")


def openalex(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        page = json.loads(text)
        works = page["results"] if isinstance(page, dict) and "results" in page else [page]
    except json.JSONDecodeError:
        works = [json.loads(line) for line in text.splitlines() if line.strip()]
    return [openalex_work(work) for work in works]


READERS = {
    "isi2xml": lambda path: bibutils("isi2xml", path),
    "ris2xml": lambda path: bibutils("ris2xml", path),
    "bib2xml": lambda path: bibutils("bib2xml", path),
    "medline": medline,
    "scopus-csv": scopus_csv,
    "wos-tab": wos_tab,
    "openalex": openalex,
}


def main():
    reader, path, ours_path = sys.argv[1:4]
    with open(ours_path, encoding="utf-8") as f:
        ours = [record(r["title"], r["abstract"], r["year"], r["doi"]) for r in json.load(f)]
    theirs = READERS[reader](path)
    name = os.path.basename(path)
    differences = []
    if len(ours) != len(theirs):
        differences.append(f"{len(ours)} records read by us, {len(theirs)} by {reader}")
    for number, (our, their) in enumerate(zip(ours, theirs), start=1):
        for field in ("title", "abstract", "year", "doi"):
            if our[field] != their[field]:
                differences.append(f"record {number} {field}: ours {our[field]!r}, {reader} {their[field]!r}")
    if differences:
        print(f"{name} differs:")
        print("\n".join(differences))
        return 1
    print(f"ok {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
