#!/usr/bin/env python3
"""Writes a reproducible synthetic corpus for benchmarks.

A word file (words.txt, LF line ends) with N distinct words, some of them two-word
phrases, and D documents TEXT1.TXT ... of about L lines of about ten words each.
List words are drawn with a Zipf-like law among filler words; every list word occurs
at least once, so no column of the occurrence matrix is zero. A chosen share of the
documents has CR LF line ends, the rest LF; optionally every K-th document holds
none of the list words, and every P-th document is written as two paragraph lines
(its text, then its text twice, over 2,000 characters) with CR line ends, as
abstracts from other software and classic Mac text come. The same arguments give
the same bytes.
"""
import argparse
import bisect
import itertools
import os
import random

SYLLABLES = ["ka", "to", "mi", "ru", "be", "lo", "ni", "da", "pe", "gu", "ho", "vi",
             "za", "fo", "ti", "mu", "ra", "de", "ko", "li", "na", "bu", "ge", "po"]


def pseudo_words(rng, count, syllables_min, syllables_max, taken):
    """Distinct letter-only words that end in a vowel, so no ending is stripped."""
    words = []
    while len(words) < count:
        n = rng.randint(syllables_min, syllables_max)
        word = "".join(rng.choice(SYLLABLES) for _ in range(n))
        if word not in taken:
            taken.add(word)
            words.append(word)
    return words


def zipf_sampler(rng, items, exponent=1.0):
    weights = [1.0 / (rank ** exponent) for rank in range(1, len(items) + 1)]
    cumulative = list(itertools.accumulate(weights))
    total = cumulative[-1]

    def draw():
        return items[bisect.bisect_left(cumulative, rng.random() * total)]
    return draw


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="folder to fill")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--documents", type=int, default=1000)
    parser.add_argument("--lines", type=int, default=20)
    parser.add_argument("--words", type=int, default=1023)
    parser.add_argument("--phrase-share", type=float, default=0.1,
                        help="share of list entries that are two-word phrases")
    parser.add_argument("--crlf-share", type=float, default=0.5,
                        help="share of documents with CR LF line ends")
    parser.add_argument("--list-share", type=float, default=0.3,
                        help="share of running words taken from the word list")
    parser.add_argument("--empty-every", type=int, default=0,
                        help="every K-th document holds filler words only (0: none)")
    parser.add_argument("--paragraph-every", type=int, default=0,
                        help="every P-th document has paragraph lines ended by CR (0: none)")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    taken = set()
    singles = pseudo_words(rng, args.words, 2, 4, taken)
    entries = []
    for word in singles:
        if rng.random() < args.phrase_share:
            entries.append(word + " " + pseudo_words(rng, 1, 2, 3, taken)[0])
        else:
            entries.append(word)
    fillers = pseudo_words(rng, 5000, 1, 3, taken)

    draw_entry = zipf_sampler(rng, entries)
    draw_filler = zipf_sampler(rng, fillers)

    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "words.txt"), "w", newline="") as word_file:
        word_file.write("".join(entry + "\n" for entry in entries))

    def is_empty(k):
        return args.empty_every > 0 and k % args.empty_every == 0
    holders = [k for k in range(1, args.documents + 1) if not is_empty(k)]
    holder_position = {k: i for i, k in enumerate(holders)}

    for k in range(1, args.documents + 1):
        share = 0.0 if is_empty(k) else args.list_share
        lines = []
        for _ in range(max(1, round(rng.gauss(args.lines, 2)))):
            tokens = []
            for _ in range(max(1, round(rng.gauss(10, 2)))):
                tokens.append(draw_entry() if rng.random() < share else draw_filler())
            lines.append(" ".join(tokens))
        # Every list entry occurs somewhere: entry i in the (i mod H)-th of the
        # H documents that hold list words.
        if not is_empty(k):
            for i in range(holder_position[k], len(entries), len(holders)):
                lines.append(entries[i])
        ending = "\r\n" if rng.random() < args.crlf_share else "\n"
        if args.paragraph_every > 0 and k % args.paragraph_every == 0:
            paragraph = " ".join(lines)
            lines = [paragraph, paragraph + " " + paragraph]
            ending = "\r"
        with open(os.path.join(args.out, "TEXT%d.TXT" % k), "w", newline="") as document:
            document.write("".join(line + ending for line in lines))


if __name__ == "__main__":
    main()
