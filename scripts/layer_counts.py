#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Counts how far the libraries below the windows still reach for them.

Prints three figures, each with its parts:
  - window-handle uses: code lines outside ui/, platform/ and the test programs (tests/, fuzz/,
    bench/) that name a window, pane or button handle of the windows' handle header;
  - upward function-pointer slots: members of a table of function pointers (or single pointer
    variables) declared in a library below ui and filled by a library above it, or by the library
    itself (a call hidden behind a pointer that a direct call would do);
  - mutable globals: `extern` variable declarations, not const, of the libraries' headers.

Run from anywhere: python3 scripts/layer_counts.py [--detail]
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The libraries from the bottom up; tools stands beside the engine.
RANK = [
    ("platform/", 0), ("foundation/", 1), ("morphology/", 2), ("speller/", 3),
    ("stress/word/", 4), ("stress/context/", 5), ("grammar/", 6), ("corpus/sets/", 6), ("engine/", 7),
    ("tools/", 7), ("corpus/", 8), ("dictionary/", 9), ("session/", 10), ("vocabtest/", 11),
    ("ui/", 12),
]
NOT_LIBRARIES = ("tests/", "fuzz/", "bench/", "build", "data/", "resources/", "scripts/", ".")


def rank_of(path):
    for prefix, rank in RANK:
        if path.startswith(prefix):
            return rank
    return None


def sources():
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        if rel != "." and rel.split(os.sep)[0].startswith(("build", ".")):
            dirs[:] = []
            continue
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                yield path.replace(os.sep, "/")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def code_lines(text):
    """The lines of a source with comments and string literals blanked."""
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return [re.sub(r"//.*", "", line) for line in text.split("\n")]


def handle_names():
    for path in ("ui/window_handles.h", "foundation/base/window_handles.h"):
        if os.path.exists(os.path.join(ROOT, path)):
            break
    names = set()
    for line in code_lines(read(path)):
        if not line.lstrip().startswith("extern") and not names:
            continue
        for m in re.finditer(r"\*\s*(h[A-Z]\w*)", line):
            names.add(m.group(1))
        m = re.search(r">\s*(h[A-Z]\w*)\s*;", line)
        if m:
            names.add(m.group(1))
    return path, names


def handle_uses(all_sources):
    header, names = handle_names()
    pattern = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b")
    uses = {}
    for path in all_sources:
        if path == header or rank_of(path) in (None, 0, 12):
            continue
        for line in code_lines(read(path)):
            if pattern.search(line):
                uses[path] = uses.get(path, 0) + 1
    return uses


POINTER_MEMBER = re.compile(r"\(\s*\*\s*(\w+)\s*\)\s*\(|std::function<[^;]*>\s*(\w+)\s*[;{=]")


def hook_slots(all_sources):
    """(declaring file, table or variable, member) -> set of filling files."""
    structs = {}   # struct name -> (file, [members])
    tables = {}    # instance name -> (file, struct name)
    singles = {}   # pointer variable -> file
    for path in all_sources:
        if not path.endswith(".h") or rank_of(path) is None:
            continue
        lines = code_lines(read(path))
        text = "\n".join(lines)
        for m in re.finditer(r"\bstruct\s+(\w+)\s*\{(.*?)\n\};", text, flags=re.S):
            members = [a or b for a, b in POINTER_MEMBER.findall(m.group(2))]
            if members:
                structs[m.group(1)] = (path, members)
        for m in re.finditer(r"^extern\s+(\w+)\s+(\w+)\s*;", text, flags=re.M):
            tables[m.group(2)] = (path, m.group(1))
        for m in re.finditer(r"^extern\s+[^;(]*\(\s*\*\s*(\w+)\s*\)\s*\(", text, flags=re.M):
            singles[m.group(1)] = path
    slots = {}
    for instance, (path, struct) in tables.items():
        if struct in structs:
            for member in structs[struct][1]:
                slots[(path, instance, member)] = set()
    for name, path in singles.items():
        slots[(path, name, "")] = set()
    fill = re.compile(r"\b(" + "|".join(sorted({k[1] for k in slots})) + r")\b(?:\s*\.\s*(\w+))?\s*=[^=]")
    for path in all_sources:
        if rank_of(path) is None:
            continue
        for line in code_lines(read(path)):
            for m in fill.finditer(line):
                key_member = m.group(2) or ""
                for key in slots:
                    if key[1] == m.group(1) and key[2] == key_member:
                        slots[key].add(path)
    return slots


def mutable_globals(all_sources):
    counts = {}
    declaration = re.compile(r"^\s*extern\s+(?!\"C\")(?!const\b)(?!constexpr\b)[^;(]*?\w\s*(?:\[[^\]]*\])*\s*;")
    for path in all_sources:
        if not path.endswith(".h") or rank_of(path) is None:
            continue
        lines = code_lines(read(path))
        text = "\n".join(lines)
        # One declaration may name several: "extern int a, b;" counts two.
        for m in re.finditer(r"^\s*extern\s+(?!\"C\")(?!const\b)([^;]*);", text, flags=re.M):
            decl = m.group(1)
            if re.search(r"\(\s*\*", decl):
                n = 1
            elif "(" in decl:
                continue  # a function
            else:
                n = decl.count(",") + 1 - len(re.findall(r"<[^>]*,", decl))
            counts[path] = counts.get(path, 0) + n
    return counts


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] in ("foundation", "stress") else parts[0]


def by_folder(counts):
    out = {}
    for path, n in counts.items():
        out[folder_of(path)] = out.get(folder_of(path), 0) + n
    return out


def main():
    detail = "--detail" in sys.argv
    all_sources = sorted(sources())
    uses = handle_uses(all_sources)
    slots = hook_slots(all_sources)
    upward = {}
    for (path, instance, member), fillers in slots.items():
        if rank_of(path) < 12 and any(rank_of(f) is not None and rank_of(f) >= rank_of(path)
                                      and not f.endswith("/state.cpp") for f in fillers):
            upward[(path, instance, member)] = fillers
    globals_ = mutable_globals(all_sources)

    print(f"window-handle uses outside ui/, platform/ and the tests: {sum(uses.values())}")
    for folder, n in sorted(by_folder(uses).items(), key=lambda x: -x[1]):
        print(f"    {folder}: {n}")
    if detail:
        for path, n in sorted(uses.items()):
            print(f"        {path}: {n}")
    print(f"upward function-pointer slots: {len(upward)} (of {len(slots)} slots)")
    tables = {}
    for (path, instance, member) in upward:
        tables[instance] = tables.get(instance, 0) + 1
    for instance, n in sorted(tables.items(), key=lambda x: -x[1]):
        print(f"    {instance}: {n}")
    if detail:
        for (path, instance, member), fillers in sorted(upward.items()):
            print(f"        {instance}.{member} ({path}) <- {', '.join(sorted(fillers))}")
    print(f"mutable globals: {sum(globals_.values())}")
    for folder, n in sorted(by_folder(globals_).items(), key=lambda x: -x[1]):
        print(f"    {folder}: {n}")


if __name__ == "__main__":
    main()
