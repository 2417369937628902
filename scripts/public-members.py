#!/usr/bin/env python3
"""Counts the public members (member functions and data, constructors included, destructors,
types and deleted functions left out) of each class declared in the headers under src/, and
fails when one has more than the limit. Usage: scripts/public-members.py [--limit N] [--list]"""
import argparse
import pathlib
import re
import sys

SKIP_HEADS = ("using ", "friend ", "enum ", "struct ", "class ", "union ", "typedef ",
              "static_assert", "Q_OBJECT", "Q_SIGNALS", "Q_SLOTS", "template <")


def clean(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    return re.sub(r"'(\\.|[^'\\])*'", "''", text)


def classes(text):
    """(name, public member count) for each class defined in text."""
    found = []
    for match in re.finditer(r"\bclass\s+(\w+)(\s+final)?\s*(:[^;{]*)?\{", text):
        if re.search(r"enum\s+$", text[: match.start()][-10:]):
            continue
        name, start = match.group(1), match.end()
        depth, access, head, count, index = 0, "private", "", 0, start
        while index < len(text):
            char = text[index]
            if char == "{":
                if depth == 0:
                    statement = head.strip()
                    nested = statement.startswith(SKIP_HEADS[2:6]) or " enum " in f" {statement}"
                    if access == "public" and statement and not nested and "~" not in statement:
                        count += 1
                    head = "" if not nested else head
                    if not nested:
                        head = "\x00"  # the body of a member function: ends the statement
                depth += 1
            elif char == "}":
                depth -= 1
                if depth < 0:
                    break
                if depth == 0 and head == "\x00":
                    head = ""
            elif depth == 0:
                if char == ";":
                    statement = head.replace("\x00", "").strip()
                    if head.startswith("\x00") or not statement:
                        head = ""
                    elif access == "public" and not statement.startswith(SKIP_HEADS) \
                            and "~" not in statement and "= delete" not in statement \
                            and not statement.startswith("}"):
                        count += 1
                    head = ""
                else:
                    head += char
                    label = re.search(r"\b(public|protected|private)\s*:$", head)
                    if label and not head.endswith("::"):
                        access, head = label.group(1), ""
            index += 1
        found.append((name, count))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=30)
    parser.add_argument("--list", action="store_true", help="print every class, largest first")
    args = parser.parse_args()
    root = pathlib.Path(__file__).resolve().parent.parent
    counts = []
    for header in sorted((root / "src").rglob("*.h")):
        for name, count in classes(clean(header.read_text(encoding="utf-8"))):
            counts.append((count, name, header.relative_to(root)))
    counts.sort(reverse=True)
    for count, name, path in counts if args.list else counts[:1]:
        print(f"{count:3} {name} ({path})")
    over = [entry for entry in counts if entry[0] > args.limit]
    for count, name, path in over:
        print(f"public-members: {name} ({path}) has {count} public members, more than "
              f"{args.limit}: split it into parts", file=sys.stderr)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
