#!/usr/bin/env python3
"""Generates the benchmark trees deterministically.

    make_tree.py small DIR   about 20,000 files of 1-8 KiB in a few hundred folders
    make_tree.py large DIR   three files of 64 MiB
    make_tree.py share DIR [FILES [FOLDERS [SIZE]]]
                             FILES files (default 2,000) of SIZE bytes (default
                             4 KiB) spread evenly over FOLDERS folders (default 40)

The same seed gives the same names, sizes and bytes on every machine.
"""
import os
import random
import sys


def small(root):
    rng = random.Random(20261212)
    block = bytes(rng.getrandbits(8) for _ in range(8192))
    files = 0
    for top in range(20):
        for sub in range(15):
            folder = os.path.join(root, f"klasör {top:02d}", f"alt{sub:02d}")
            os.makedirs(folder, exist_ok=True)
            for n in range(67):
                size = rng.randint(1024, 8192)
                start = rng.randint(0, 8191)
                data = (block[start:] + block[:start])[:size]
                with open(os.path.join(folder, f"dosya_{n:03d}.dat"), "wb") as f:
                    f.write(data)
                files += 1
    return files


def large(root):
    rng = random.Random(64)
    os.makedirs(root, exist_ok=True)
    chunk = bytes(rng.getrandbits(8) for _ in range(1 << 20))
    for n in range(3):
        with open(os.path.join(root, f"büyük_{n}.bin"), "wb") as f:
            for i in range(64):
                f.write(chunk[i:] + chunk[:i])
    return 3


def share(root, files=2000, folders=40, size=4096):
    rng = random.Random(4096)
    block = bytes(rng.getrandbits(8) for _ in range(max(size, 1)))
    for n in range(folders):
        os.makedirs(os.path.join(root, f"klasör {n:02d}"), exist_ok=True)
    for n in range(files):
        folder = os.path.join(root, f"klasör {n * folders // files:02d}")
        start = n % len(block)
        with open(os.path.join(folder, f"dosya_{n:05d}.dat"), "wb") as f:
            f.write((block[start:] + block[:start])[:size])
    return files


if __name__ == "__main__":
    kind, root = sys.argv[1], sys.argv[2]
    sizes = [int(arg) for arg in sys.argv[3:]]
    count = {"small": small, "large": large, "share": share}[kind](root, *sizes)
    print(f"{count} files in {root}")
