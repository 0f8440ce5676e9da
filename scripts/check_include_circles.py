#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Fails, naming the files, when the includes of the tree go round in a circle.

Inside a folder, a file's stem is one unit (x.h with x.cpp): a unit uses another when one of its
files includes the other's header. Between folders, a folder uses another when one of its files
includes a header of the other. Either kind of circle means that two pieces can only be read, built
and tested together; the libraries are meant to build on each other from the bottom up.

Usage: check_include_circles.py [root]   (the root defaults to the repository this script is in)
"""
import os
import re
import sys
from collections import defaultdict

SKIPPED_FOLDERS = {"build", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def source_files(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("."))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root)


def includes(root):
    """Each (file, header) where the file includes a header of the tree by its path from the root."""
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for header in INCLUDE.findall(text):
            if os.path.isfile(os.path.join(root, header)):
                yield path, header


def circles(edges):
    """The strongly connected groups of two or more nodes (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def report(kind, group, why):
    members = set(group)
    print(f"include circle {kind}: {', '.join(group)}")
    for (a, b), lines in sorted(why.items()):
        if a in members and b in members:
            for line in sorted(lines):
                print(f"  {line}")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    units, folders = defaultdict(set), defaultdict(set)
    unit_why, folder_why = defaultdict(set), defaultdict(set)
    for path, header in includes(root):
        unit, used = os.path.splitext(path)[0], os.path.splitext(header)[0]
        folder, used_folder = os.path.dirname(path), os.path.dirname(header)
        line = f"{path} includes {header}"
        if folder == used_folder and unit != used:
            units[unit].add(used)
            unit_why[unit, used].add(line)
        elif folder != used_folder:
            folders[folder].add(used_folder)
            folder_why[folder, used_folder].add(line)
    failed = False
    for group in circles(units):
        report(f"inside {os.path.dirname(group[0])}/", group, unit_why)
        failed = True
    for group in circles(folders):
        report("between folders", group, folder_why)
        failed = True
    if failed:
        print("Break each circle: move a declaration to the header of the unit that defines it, or "
              "split a header by what it holds.")
        return 1
    print("No include circles.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
