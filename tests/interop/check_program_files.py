#!/usr/bin/env python3
"""Reads the files a run writes for the network programs the way their users
do, and checks them against the run's GraphML file and themes table.

  check_program_files.py networkx RUN_FOLDER STEM THEMES_CSV ...
  check_program_files.py graphology RUN_FOLDER STEM THEMES_CSV ...

STEM names a use's files: STEM.graphml, STEM.gexf, STEM.clu, STEM.vec,
STEM_vos.json, STEM_vos_map.txt and STEM_vos_network.txt ("cosine",
"cos_oe"); THEMES_CSV is that use's themes table.

networkx: the GEXF file in networkx's read_gexf (same nodes, labels,
attributes and weighted edges as the GraphML file, a position, colour and size
for every node), the Pajek partition and vector against the GraphML theme and
frequency, and the VOSviewer files (read as JSON and with Python's csv module)
against the GraphML file, the GEXF positions and the themes' names.
graphology: the GEXF file in graphology's GEXF parser (node
tests/interop/node/read_gexf.cjs) against the GraphML file and the GEXF
positions networkx read.

Prints "ok ..." per checked file; exit status 0 when all is well, 1 with
problems, 77 when a reader is missing.
"""
import csv
import json
import math
import os
import shutil
import subprocess
import sys

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
# Positions are written with 1 decimal, strengths and frequencies with 6.
POSITION_TOLERANCE = 0.05 + 1e-9
VALUE_TOLERANCE = 5e-7 + 1e-12

problems = []


def expect(condition, message):
    if not condition:
        problems.append(message)
    return condition


def close(a, b, tolerance=VALUE_TOLERANCE):
    return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=tolerance)


def read_gexf(path):
    """networkx's read_gexf. networkx 3 knows GEXF 1.3 by itself; Debian 12's
    networkx 2.8 reads it the same way as 1.2 once it knows its namespaces."""
    import networkx
    from networkx.readwrite import gexf
    gexf.GEXF.versions.setdefault("1.3", {
        "NS_GEXF": "http://gexf.net/1.3",
        "NS_VIZ": "http://gexf.net/1.3/viz",
        "NS_XSI": "http://www.w3.org/2001/XMLSchema-instance",
        "SCHEMALOCATION": "http://gexf.net/1.3 http://gexf.net/1.3/gexf.xsd",
        "VERSION": "1.3",
    })
    return networkx.read_gexf(path, version="1.3")


def graphml_of(path):
    import networkx
    graph = networkx.read_graphml(path)
    nodes = {n: dict(data) for n, data in graph.nodes(data=True)}
    edges = {frozenset((u, v)): float(d["weight"]) for u, v, d in graph.edges(data=True)}
    return nodes, edges


def theme_names(path):
    with open(path, newline="", encoding="utf-8") as f:
        return [row["name"] for row in csv.DictReader(f)]


def unquoted_cell(text):
    """A themes.csv cell as the user's text: the leading ' that keeps a
    spreadsheet from running it as a formula taken off."""
    return text[1:] if text[:1] == "'" and text[1:2] in ("=", "+", "-", "@", "\t", "\r") else text


def check_gexf_in_networkx(folder, stem, nodes, edges, names):
    graph = read_gexf(os.path.join(folder, stem + ".gexf"))
    expect(not graph.is_directed(), f"{stem}.gexf: directed")
    expect(set(graph.nodes) == set(nodes), f"{stem}.gexf: nodes {sorted(graph.nodes)} != {sorted(nodes)}")
    positions = {}
    for node, data in graph.nodes(data=True):
        want = nodes.get(node, {})
        for key in ("label", "word", "varname"):
            expect(data.get(key) == want.get(key), f"{stem}.gexf {node} {key}: {data.get(key)!r} != {want.get(key)!r}")
        expect(close(data["frequency"], want["frequency"]), f"{stem}.gexf {node} frequency")
        expect(data["theme"] == int(want["theme"]), f"{stem}.gexf {node} theme")
        theme = int(want["theme"])
        expect(data["theme_name"] == (unquoted_cell(names[theme - 1]) if theme else ""),
               f"{stem}.gexf {node} theme_name {data['theme_name']!r}")
        viz = data.get("viz", {})
        expect({"position", "color", "size"} <= set(viz), f"{stem}.gexf {node}: viz {viz}")
        expect(viz.get("size", 0) > 0, f"{stem}.gexf {node}: size {viz.get('size')}")
        positions[node] = (viz["position"]["x"], viz["position"]["y"])
    read = {frozenset((u, v)): float(d["weight"]) for u, v, d in graph.edges(data=True)}
    expect(set(read) == set(edges), f"{stem}.gexf: {len(read)} edges, the GraphML file {len(edges)}")
    expect(all(close(read[e], edges[e]) for e in read if e in edges), f"{stem}.gexf: weights differ")
    print(f"ok {stem}.gexf in networkx: {len(read)} edges")
    return positions


def pajek_values(path, count):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    expect(lines[-1] == b"" and b"\n" not in data.replace(b"\r\n", b""), f"{path}: not CR LF lines")
    expect(lines[0] == b"*Vertices %d" % count, f"{path}: header {lines[0]!r}")
    return [line.decode() for line in lines[1:-1]]


def check_pajek(folder, stem, nodes):
    order = sorted(nodes, key=lambda n: int(n[1:]))
    themes = pajek_values(os.path.join(folder, stem + ".clu"), len(order))
    frequencies = pajek_values(os.path.join(folder, stem + ".vec"), len(order))
    expect(themes == [str(int(nodes[n]["theme"])) for n in order], f"{stem}.clu: {themes}")
    expect(len(frequencies) == len(order) and
           all(close(v, nodes[n]["frequency"]) for v, n in zip(frequencies, order)), f"{stem}.vec: {frequencies}")
    print(f"ok {stem}.clu and {stem}.vec: {len(order)} vertices")


def check_vosviewer(folder, stem, nodes, edges, names, positions):
    with open(os.path.join(folder, stem + "_vos.json"), encoding="utf-8") as f:
        network = json.load(f)["network"]
    items = network["items"]
    expect(len(items) == len(nodes), f"{stem}_vos.json: {len(items)} items")
    for item in items:
        node = f"n{item['id']}"
        want = nodes.get(node, {})
        expect(item["label"] == want.get("label"), f"{stem}_vos.json {node} label")
        expect(close(item["x"], positions[node][0], POSITION_TOLERANCE) and
               close(item["y"], positions[node][1], POSITION_TOLERANCE), f"{stem}_vos.json {node} position")
        expect(item.get("cluster", 0) == int(want["theme"]), f"{stem}_vos.json {node} cluster")
        weights = list(item["weights"].values())
        expect(close(weights[0], want["frequency"]), f"{stem}_vos.json {node} frequency weight")
        mine = [w for e, w in edges.items() if node in e and w > 0]
        expect(weights[1] == len(mine) and close(weights[2], sum(mine), 1e-5),
               f"{stem}_vos.json {node} links {weights[1:]} != {len(mine)}, {sum(mine)}")
    positive = {e: w for e, w in edges.items() if w > 0}
    links = {frozenset((f"n{l['source_id']}", f"n{l['target_id']}")): l["strength"] for l in network["links"]}
    expect(set(links) == set(positive) and all(close(links[e], positive[e]) for e in links),
           f"{stem}_vos.json: {len(links)} links, {len(positive)} positive cosines")
    clusters = [(c["cluster"], c["label"]) for c in network["clusters"]]
    expect(clusters == [(i + 1, unquoted_cell(n)) for i, n in enumerate(names)], f"{stem}_vos.json clusters {clusters}")

    with open(os.path.join(folder, stem + "_vos_map.txt"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    header, rows = rows[0], rows[1:]
    expect(header[:5] == ["id", "label", "x", "y", "cluster"] and header[6:] == ["weight<Links>", "weight<Total link strength>"],
           f"{stem}_vos_map.txt header {header}")
    expect(len(rows) == len(items), f"{stem}_vos_map.txt: {len(rows)} rows")
    for row, item in zip(rows, items):
        weights = list(item["weights"].values())
        expect(row[0] == str(item["id"]) and row[1] == item["label"].replace("\t", " ") and
               close(row[2], item["x"]) and close(row[3], item["y"]) and
               row[4] == str(item.get("cluster", "")) and
               all(close(cell, w) for cell, w in zip(row[5:8], weights)), f"{stem}_vos_map.txt row {row}")
    with open(os.path.join(folder, stem + "_vos_network.txt"), encoding="utf-8") as f:
        lines = [line.split("\t") for line in f.read().splitlines()]
    expect([(int(a), int(b), float(s)) for a, b, s in lines] ==
           [(l["source_id"], l["target_id"], float(l["strength"])) for l in network["links"]],
           f"{stem}_vos_network.txt differs from the JSON file's links")
    print(f"ok {stem} VOSviewer files: {len(items)} items, {len(links)} links, {len(clusters)} clusters")


def check_gexf_in_graphology(folder, stem, nodes, edges, positions):
    script = os.path.join(HERE, "node", "read_gexf.cjs")
    read = subprocess.run(["node", script, os.path.join(folder, stem + ".gexf")],
                          capture_output=True, text=True, check=False)
    if not expect(read.returncode == 0, f"graphology on {stem}.gexf: {read.stderr}"):
        return
    graph = json.loads(read.stdout)
    expect(graph["type"] == "undirected", f"graphology: {stem}.gexf read as {graph['type']}")
    found = {n["key"]: n for n in graph["nodes"]}
    expect(set(found) == set(nodes), f"graphology {stem}.gexf: nodes differ")
    for key, node in found.items():
        want = nodes.get(key, {})
        for name in ("label", "word", "varname"):
            expect(node.get(name) == want.get(name), f"graphology {stem}.gexf {key} {name}: {node.get(name)!r}")
        expect(close(node["frequency"], want["frequency"]) and node["theme"] == int(want["theme"]),
               f"graphology {stem}.gexf {key} frequency or theme")
        expect(close(node["x"], positions[key][0]) and close(node["y"], positions[key][1]),
               f"graphology {stem}.gexf {key} position")
        expect(node.get("color", "").startswith("rgb(") and node.get("size", 0) > 0,
               f"graphology {stem}.gexf {key}: colour {node.get('color')}, size {node.get('size')}")
    read_edges = {frozenset((e["source"], e["target"])): e["weight"] for e in graph["edges"]}
    expect(set(read_edges) == set(edges) and all(close(read_edges[e], edges[e]) for e in read_edges),
           f"graphology {stem}.gexf: {len(read_edges)} edges, the GraphML file {len(edges)}")
    print(f"ok {stem}.gexf in graphology: {len(found)} nodes, {len(read_edges)} edges")


def main():
    mode, folder, uses = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        import networkx  # noqa: F401
    except ImportError:
        print("skip: networkx is not installed")
        return SKIP
    if mode == "graphology" and not (shutil.which("node") and
                                     os.path.isdir(os.path.join(HERE, "node", "node_modules", "graphology-gexf"))):
        print("skip: node or tests/interop/node/node_modules is missing (npm ci there)")
        return SKIP
    for stem, csv_name in zip(uses[0::2], uses[1::2]):
        nodes, edges = graphml_of(os.path.join(folder, stem + ".graphml"))
        names = theme_names(os.path.join(folder, csv_name))
        gexf = read_gexf(os.path.join(folder, stem + ".gexf"))
        positions = {n: (d["viz"]["position"]["x"], d["viz"]["position"]["y"]) for n, d in gexf.nodes(data=True)}
        if mode == "networkx":
            check_gexf_in_networkx(folder, stem, nodes, edges, names)
            check_pajek(folder, stem, nodes)
            check_vosviewer(folder, stem, nodes, edges, names, positions)
        else:
            check_gexf_in_graphology(folder, stem, nodes, edges, positions)
    for problem in problems:
        print("problem:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
