#!/usr/bin/env python3
"""Reads the themes of finished runs the way their users do and checks them
against the tables of the run.

  check_themes.py tables USE_FOLDER...       themes CSV in Python's csv module, GraphML in networkx
  check_themes.py modularity USE_FOLDER...   our themes' modularity against python-igraph's best

Each USE_FOLDER describes one similarity use of a run, written by the test:
  use            one line: the run folder, then the themes CSV, the cosine
                 GraphML and the co-occurrence GraphML of the use (tab-separated)
  cosine.tsv     the cosine table's stored cells, one row a line, tab-separated
  documents.tsv  the working copy's document records, likewise (the column
                 sums of the analysed table)
Prints "ok ..." per checked file and the figures of the modularity check;
exit status 0 when all is well, 1 with problems, 77 when a reader is missing.
"""
import csv
import math
import os
import random
import statistics
import sys
from decimal import Decimal

SKIP = 77
HEADER = ["theme", "name", "words", "frequency", "centrality", "density", "quadrant", "members",
          "documents"]
# Our themes' modularity must reach this share of the best python-igraph finds.
MODULARITY_SHARE = 0.97


def graph_labels(path):
    """The node labels of a GraphML file in node order, read as XML: the labels
    are the words as the picture shows them, checked against the tables by the
    network files' own tests."""
    import xml.etree.ElementTree as ElementTree
    ns = "{http://graphml.graphdrawing.org/xmlns}"
    labels = []
    for node in ElementTree.parse(path).getroot().iter(ns + "node"):
        labels += [d.text or "" for d in node.iter(ns + "data") if d.get("key") == "label"]
    return labels


class Use:
    def __init__(self, folder):
        self.folder = folder
        with open(os.path.join(folder, "use"), encoding="utf-8") as f:
            self.run, self.csv, self.cosine_graph, self.coocc_graph = f.read().rstrip("\n").split("\t")
        self.cosines = [[float(c) if c.strip() else 0.0 for c in line.split("\t")]
                        for line in self.lines("cosine.tsv")]
        documents = [[Decimal(c.strip() or "0") for c in line.split("\t")]
                     for line in self.lines("documents.tsv")]
        self.labels = graph_labels(self.path(self.cosine_graph))
        n = len(self.labels)
        self.sums = [sum((row[w] for row in documents), Decimal(0)) for w in range(n)]
        self.links = [(i, j, self.cosines[i][j]) for i in range(n) for j in range(i + 1, n)
                      if self.cosines[i][j] > 0]

    def lines(self, name):
        with open(os.path.join(self.folder, name), encoding="utf-8") as f:
            return f.read().splitlines()

    def path(self, name):
        return os.path.join(self.run, name)


def read_themes(use, problems):
    """The rows of the themes CSV, and each word's theme number by its label."""
    with open(use.path(use.csv), encoding="utf-8", newline="") as f:
        raw = f.read()
    if "\r" in raw:
        problems.append(f"{use.csv}: CR in the file")
    rows = list(csv.reader(raw.splitlines(keepends=True), strict=True))
    if rows[0] != HEADER:
        problems.append(f"{use.csv}: header {rows[0]}")
    theme_of = {}
    for row in rows[1:]:
        for label in row[7].split("; "):
            if label in theme_of:
                problems.append(f"{use.csv}: {label} in two themes")
            theme_of[label] = int(row[0])
    return rows[1:], theme_of


def check_tables(use, problems):
    import networkx
    rows, theme_of = read_themes(use, problems)
    index = {label: i for i, label in enumerate(use.labels)}
    if sorted(theme_of) != sorted(use.labels):
        problems.append(f"{use.csv}: members {sorted(theme_of)} are not the words {sorted(use.labels)}")
        return
    theme = [theme_of[label] for label in use.labels]
    outside = [0.0] * (len(rows) + 1)
    inside = [0.0] * (len(rows) + 1)
    for i, j, c in use.links:
        e = c * c
        if theme[i] == theme[j]:
            inside[theme[i]] += e
        else:
            outside[theme[i]] += e
            outside[theme[j]] += e
    centrality = [10 * outside[t] for t in range(1, len(rows) + 1)]
    density = [100 * inside[t] / int(rows[t - 1][2]) for t in range(1, len(rows) + 1)]
    mc, md = statistics.median(centrality), statistics.median(density)
    previous = None
    for number, row in enumerate(rows, 1):
        members = row[7].split("; ")
        where = f"{use.csv} theme {number}"
        frequencies = [use.sums[index[m]] for m in members]
        order = sorted(members, key=lambda m: (-use.sums[index[m]], index[m]))
        expected = [str(number), members[0], str(len(members)), str(sum(frequencies)),
                    f"{centrality[number - 1]:.4f}", f"{density[number - 1]:.4f}"]
        got = row[:6]
        for k in (0, 1, 2, 3):
            if got[k] != expected[k]:
                problems.append(f"{where}: {HEADER[k]} {got[k]!r}, the tables give {expected[k]!r}")
        for k in (4, 5):
            if abs(float(got[k]) - float(expected[k])) > 0.00011:
                problems.append(f"{where}: {HEADER[k]} {got[k]}, the tables give {expected[k]}")
        if members != order:
            problems.append(f"{where}: members {members} not by frequency {order}")
        c_above, d_above = centrality[number - 1] > mc, density[number - 1] > md
        quadrant = ("Motor themes" if d_above else "Basic themes") if c_above else \
            ("Niche themes" if d_above else "Emerging or declining themes")
        if row[6] != quadrant:
            problems.append(f"{where}: quadrant {row[6]}, the tables give {quadrant}")
        key = (-sum(frequencies), min(index[m] for m in members))
        if previous is not None and key < previous:
            problems.append(f"{where}: out of order")
        previous = key
    print(f"ok {use.run}/{use.csv}")
    for graph_file in (use.cosine_graph, use.coocc_graph):
        graph = networkx.read_graphml(use.path(graph_file))
        read = [(data["label"], data["theme"]) for _, data in graph.nodes(data=True)]
        if read != list(zip(use.labels, theme)):
            problems.append(f"{graph_file}: themes {read} != {list(zip(use.labels, theme))}")
        elif any(type(t) is not int for _, t in read):
            problems.append(f"{graph_file}: theme is not read as an integer")
        else:
            print(f"ok {use.run}/{graph_file}")


def check_modularity(use, problems):
    import igraph
    rows, theme_of = read_themes(use, problems)
    graph = igraph.Graph(n=len(use.labels), edges=[(i, j) for i, j, _ in use.links])
    weights = [c for _, _, c in use.links]
    ours = graph.modularity([theme_of[label] - 1 for label in use.labels], weights=weights)
    leiden = 0.0
    for seed in range(5):
        random.seed(seed)
        for iterations in (2, -1):
            found = graph.community_leiden(objective_function="modularity", weights=weights,
                                           n_iterations=iterations)
            leiden = max(leiden, graph.modularity(found.membership, weights=weights))
    louvain = graph.modularity(graph.community_multilevel(weights=weights).membership,
                               weights=weights)
    best = max(leiden, louvain)
    share = ours / best if best > 0 else 1.0
    print(f"modularity {use.run}/{use.csv}: {len(use.labels)} words, {len(use.links)} links, "
          f"{len(rows)} themes: ours {ours:.4f}, igraph Leiden {leiden:.4f}, "
          f"Louvain {louvain:.4f}, ours/best {share:.4f}")
    if share < MODULARITY_SHARE and not math.isclose(ours, best, abs_tol=1e-9):
        problems.append(f"{use.csv}: modularity {ours:.4f} below {MODULARITY_SHARE} x {best:.4f}")


def missing_reader(what):
    try:
        if what == "tables":
            import networkx  # noqa: F401
        else:
            import igraph  # noqa: F401
    except ImportError as missing:
        return missing.name
    return None


if __name__ == "__main__":
    what, folders = sys.argv[1], sys.argv[2:]
    missing = missing_reader(what)
    if missing:
        print(f"not installed: {missing}")
        sys.exit(SKIP)
    problems = []
    for folder in folders:
        (check_tables if what == "tables" else check_modularity)(Use(folder), problems)
    print("\n".join(problems))
    sys.exit(1 if problems else 0)
