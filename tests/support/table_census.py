"""Reads every table file of a directory with dbfread and prints one line per
file, sorted by name:

    NAME header=N read=R whole=W tail=T

N is the record count in the header, R the records dbfread delivers (live and
deleted), W the whole records the file's size holds after the header, T the
bytes after the last whole record (0, or 1 for the end mark alone; more when
records lie beyond or a record is cut short). A file dbfread cannot open gives
"NAME error=..." instead. Exit status 77 when dbfread is not installed.
"""
import os
import sys

try:
    import dbfread
except ImportError:
    sys.exit(77)


def census(path):
    size = os.path.getsize(path)
    table = dbfread.DBF(path, encoding="latin-1", load=True)
    header = table.header
    whole = max(0, size - header.headerlen) // header.recordlen
    tail = max(0, size - header.headerlen) - whole * header.recordlen
    if tail == 0 and whole > 0 and header.recordlen == 1:
        # A record of the deletion mark alone is as long as the end mark.
        with open(path, "rb") as f:
            f.seek(size - 1)
            if f.read(1) == b"\x1a":
                whole, tail = whole - 1, 1
    read = len(table.records) + len(table.deleted)
    return "header=%d read=%d whole=%d tail=%d" % (header.numrecords, read, whole, tail)


def main():
    directory = sys.argv[1]
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        # A link to a device (a test's /dev/full) is no table.
        if not name.lower().endswith(".dbf") or os.path.islink(path):
            continue
        try:
            line = census(path)
        except Exception as trouble:  # any failure to read is the finding
            line = "error=" + type(trouble).__name__
        print(name, line)


main()
