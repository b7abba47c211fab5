#!/usr/bin/env python3
"""Writes reproducible synthetic database exports for the prepare benchmark.

R records (default 100,000) of English-like text: a title of about twelve words
and an abstract of about 160, drawn with a Zipf-like law from a vocabulary of
pseudo-words among common English function words, so that the term suggestion
meets sentences, stopwords and phrases as in real abstracts. The records go
into files of B records each (default 2,000, a database's batch), the files
taking the formats in turn: Web of Science plain text, Scopus CSV, RIS,
PubMed, BibTeX and OpenAlex JSON Lines. One record in fifty repeats an earlier
one's DOI (a duplicate across batches). The same arguments give the same bytes.

  bench/make_export.py FOLDER [--records R] [--batch B] [--seed S]
"""
import argparse
import bisect
import csv
import io
import itertools
import json
import os
import random

SYLLABLES = ["ka", "to", "mi", "ru", "be", "lo", "ni", "da", "pe", "gu", "ho", "vi",
             "za", "fo", "ti", "mu", "ra", "de", "ko", "li", "na", "bu", "ge", "po"]
FUNCTION_WORDS = ("the of and in to a for with on by is are was were from as that this "
                  "these we our which at an be or its between than into has have").split()


def vocabulary(rng, count):
    words = set()
    while len(words) < count:
        words.add("".join(rng.choice(SYLLABLES) for _ in range(rng.randint(2, 4))))
    ranked = sorted(words)
    rng.shuffle(ranked)
    return ranked


class TextMaker:
    def __init__(self, rng, words):
        self.rng = rng
        self.words = words
        weights = [1.0 / (rank + 1) for rank in range(len(words))]
        self.cumulative = list(itertools.accumulate(weights))

    def word(self):
        if self.rng.random() < 0.35:
            return self.rng.choice(FUNCTION_WORDS)
        at = bisect.bisect_left(self.cumulative, self.rng.random() * self.cumulative[-1])
        return self.words[min(at, len(self.words) - 1)]

    def sentence(self, length):
        words = [self.word() for _ in range(length)]
        words[0] = words[0].capitalize()
        for i in range(3, length - 1, 7):
            words[i] += ","
        return " ".join(words) + "."

    def abstract(self, length):
        sentences = []
        while length > 0:
            n = min(length, self.rng.randint(12, 25))
            sentences.append(self.sentence(n))
            length -= n
        return " ".join(sentences)


def records(count, seed):
    rng = random.Random(seed)
    maker = TextMaker(rng, vocabulary(rng, 20000))
    for k in range(1, count + 1):
        doi_number = rng.randint(1, k - 1) if k > 50 and k % 50 == 0 else k
        yield {
            "title": maker.sentence(rng.randint(8, 16)).rstrip("."),
            "abstract": maker.abstract(rng.randint(120, 200)),
            "keywords": [maker.word() + " " + maker.word() for _ in range(4)],
            "year": str(1990 + k % 35),
            "authors": ["Author%d, A." % (k % 997), "Writer%d, B." % (k % 331)],
            "source": "Journal of %s" % maker.word().capitalize(),
            "doi": "10.5555/bench.%d" % doi_number,
            "id": str(k),
        }


def wrapped(text, width, indent):
    """Lines of at most about `width` characters, the later ones indented."""
    lines, line = [], ""
    for word in text.split(" "):
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = word if not line else line + " " + word
    lines.append(line)
    return ("\n" + indent).join(lines)


def web_of_science(batch):
    out = ["FN Clarivate Analytics Web of Science\nVR 1.0\n"]
    for r in batch:
        out.append("PT J\nAU " + "\n   ".join(r["authors"]) + "\nTI " + wrapped(r["title"], 70, "   ") +
                   "\nSO " + r["source"] + "\nDE " + "; ".join(r["keywords"]) +
                   "\nAB " + wrapped(r["abstract"], 70, "   ") + "\nPY " + r["year"] +
                   "\nDI " + r["doi"] + "\nUT WOS:" + r["id"].zfill(15) + "\nER\n\n")
    out.append("EF\n")
    return "".join(out)


def scopus(batch):
    buffer = io.StringIO()
    writer = csv.writer(buffer, lineterminator="\r\n")
    writer.writerow(["Authors", "Title", "Year", "Source title", "DOI", "Abstract",
                     "Author Keywords", "Index Keywords", "EID"])
    for r in batch:
        writer.writerow(["; ".join(r["authors"]), r["title"], r["year"], r["source"], r["doi"],
                         r["abstract"], "; ".join(r["keywords"]), "", "2-s2.0-" + r["id"]])
    return "\ufeff" + buffer.getvalue()


def ris(batch):
    out = []
    for r in batch:
        out.append("TY  - JOUR\n" + "".join("AU  - %s\n" % a for a in r["authors"]) +
                   "TI  - %s\nT2  - %s\nPY  - %s\nDO  - %s\nAB  - %s\n" %
                   (r["title"], r["source"], r["year"], r["doi"], r["abstract"]) +
                   "".join("KW  - %s\n" % k for k in r["keywords"]) + "ER  - \n\n")
    return "".join(out)


def pubmed(batch):
    out = []
    for r in batch:
        out.append("PMID- %s\nDP  - %s Jan\nTI  - %s\nAB  - %s\n" %
                   (r["id"], r["year"], wrapped(r["title"], 80, "      "),
                    wrapped(r["abstract"], 80, "      ")) +
                   "".join("AU  - %s\n" % a for a in r["authors"]) +
                   "".join("OT  - %s\n" % k for k in r["keywords"]) +
                   "JT  - %s\nLID - %s [doi]\n\n" % (r["source"], r["doi"]))
    return "".join(out)


def bibtex(batch):
    out = []
    for r in batch:
        out.append("@ARTICLE{Bench%s,\nauthor = {%s},\ntitle = {%s},\njournal = {%s},\n"
                   "year = {%s},\ndoi = {%s},\nabstract = {%s},\nauthor_keywords = {%s}\n}\n\n" %
                   (r["id"], " and ".join(r["authors"]), r["title"], r["source"], r["year"],
                    r["doi"], r["abstract"], "; ".join(r["keywords"])))
    return "".join(out)


def openalex(batch):
    out = []
    for r in batch:
        positions = {}
        for at, word in enumerate(r["abstract"].split(" ")):
            positions.setdefault(word, []).append(at)
        out.append(json.dumps({
            "id": "https://openalex.org/W" + r["id"], "doi": "https://doi.org/" + r["doi"],
            "display_name": r["title"], "publication_year": int(r["year"]),
            "abstract_inverted_index": positions,
            "keywords": [{"display_name": k} for k in r["keywords"]],
            "authorships": [{"author": {"display_name": a}} for a in r["authors"]],
            "primary_location": {"source": {"display_name": r["source"]}},
        }) + "\n")
    return "".join(out)


FORMATS = [("wos", ".txt", web_of_science), ("scopus", ".csv", scopus), ("ris", ".ris", ris),
           ("pubmed", ".nbib", pubmed), ("bibtex", ".bib", bibtex), ("openalex", ".jsonl", openalex)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--records", type=int, default=100000)
    parser.add_argument("--batch", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    made = records(args.records, args.seed)
    for number in itertools.count(1):
        batch = list(itertools.islice(made, args.batch))
        if not batch:
            break
        name, extension, write = FORMATS[(number - 1) % len(FORMATS)]
        path = os.path.join(args.folder, "%s-%03d%s" % (name, number, extension))
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(write(batch))


if __name__ == "__main__":
    main()
