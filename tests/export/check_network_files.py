#!/usr/bin/env python3
"""Reads the network files the way their users do and compares them with what
the test expected. Exit status 0 when everything matches, 1 with the
differences on standard output, 77 when a reader is not installed.

  check_network_files.py graphml FILE EXPECTED [FILE EXPECTED...]   expected: lines "node<TAB>label<TAB>word<TAB>varname<TAB>frequency"
                                                 and "edge<TAB>from<TAB>to<TAB>weight" (nodes numbered from 1)
  check_network_files.py svg FILE EXPECTED [FILE EXPECTED...]       expected: one label a line; FILE is rendered to FILE.png
"""
import math
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zlib

SKIP = 77


def expectations(path):
    nodes, edges = [], {}
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            kind, *fields = line.split("\t")
            if kind == "node":
                nodes.append((fields[0], fields[1], fields[2], float(fields[3])))
            else:
                edges[(int(fields[0]) - 1, int(fields[1]) - 1)] = float(fields[2])
    return nodes, edges


def compare(reader, nodes, edges, read_nodes, read_edges, problems):
    if read_nodes != nodes:
        problems.append(f"{reader} nodes: {read_nodes!r} != {nodes!r}")
    if set(read_edges) != set(edges):
        problems.append(f"{reader} edges: {sorted(read_edges)} != {sorted(edges)}")
    for pair, weight in edges.items():
        got = read_edges.get(pair)
        if got is not None and not math.isclose(got, weight, rel_tol=0, abs_tol=1e-12):
            problems.append(f"{reader} weight of {pair}: {got} != {weight}")


def check_graphml(path, expected, problems):
    import igraph
    import networkx
    nodes, edges = expectations(expected)

    graph = igraph.Graph.Read_GraphML(path)
    if graph.is_directed():
        problems.append("igraph reads a directed graph")
    read_nodes = [(v["label"], v["word"], v["varname"], v["frequency"]) for v in graph.vs]
    read_edges = {tuple(sorted(e.tuple)): e["weight"] for e in graph.es}
    if graph.ecount() != len(read_edges):
        problems.append("igraph reads a pair twice")
    compare("igraph", nodes, edges, read_nodes, read_edges, problems)

    graph = networkx.read_graphml(path)
    if graph.is_directed():
        problems.append("networkx reads a directed graph")
    order = list(graph.nodes)
    index = {node: i for i, node in enumerate(order)}
    read_nodes = [(graph.nodes[n]["label"], graph.nodes[n]["word"], graph.nodes[n]["varname"],
                   graph.nodes[n]["frequency"]) for n in order]
    read_edges = {tuple(sorted((index[a], index[b]))): w for a, b, w in graph.edges(data="weight")}
    compare("networkx", nodes, edges, read_nodes, read_edges, problems)


def png_pixels(path):
    """Decodes an 8-bit RGB or RGBA PNG without interlacing: (width, height, rows of bytes, bytes a pixel)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG kind"
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows, step


def check_svg(path, expected, problems):
    root = ElementTree.parse(path).getroot()
    svg = "{http://www.w3.org/2000/svg}"
    if root.tag != svg + "svg":
        problems.append(f"root element {root.tag}")
    texts = ["".join(t.itertext()) for t in root.iter(svg + "text")]
    with open(expected, encoding="utf-8") as f:
        labels = f.read().splitlines()
    missing = [label for label in labels if label not in texts]
    if missing:
        problems.append(f"labels not drawn: {missing[:10]}")

    png = path + ".png"
    subprocess.run(["rsvg-convert", "--width", "480", "--keep-aspect-ratio", "-o", png, path], check=True)
    width, height, rows, step = png_pixels(png)
    inked = 0
    dark = 0
    for row in rows:
        for x in range(0, len(row), step):
            r, g, b = row[x], row[x + 1], row[x + 2]
            alpha = row[x + 3] if step == 4 else 255
            if alpha > 0 and (r, g, b) != (255, 255, 255):
                inked += 1
                if r + g + b < 384:
                    dark += 1
    if inked < width * height // 200:
        problems.append(f"rendering nearly blank: {inked} of {width * height} pixels inked")
    if dark == 0:
        problems.append("rendering has nothing darker than mid-grey")


def readers_missing(what):
    """The name of a reader that is not installed, or None."""
    try:
        if what == "graphml":
            import igraph  # noqa: F401
            import networkx  # noqa: F401
    except ImportError as missing:
        return missing.name
    if what == "svg" and shutil.which("rsvg-convert") is None:
        return "rsvg-convert"
    return None


if __name__ == "__main__":
    what, files = sys.argv[1], sys.argv[2:]
    missing = readers_missing(what)
    if missing:
        print(f"not installed: {missing}")
        sys.exit(SKIP)
    problems = []
    for path, expected in zip(files[0::2], files[1::2]):
        (check_graphml if what == "graphml" else check_svg)(path, expected, problems)
    print("\n".join(problems))
    sys.exit(1 if problems else 0)
