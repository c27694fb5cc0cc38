#!/usr/bin/env python3
"""Writes the CTest entries of one test program, run after the program is built.

Asks the program for its test functions and rows (-datatags) and writes its entries: the functions that the program's
CMake file names as long run alone, or in entries of a few rows each; the others share entries of a few functions, so
that a quick function does not pay a process start of its own. The list comes from the program itself, so a function
added to it is in an entry at its next build, and no entry carries a whole program's work.
"""
import argparse
import os
import subprocess
import sys


def quoted(text):
    """A bracket argument that the text cannot close early, so tags keep their ';', '\\' and quotes."""
    level = 1
    while f"]{'=' * level}]" in text:
        level += 1
    return f"[{'=' * level}[{text}]{'=' * level}]"


def listed_rows(program, isolate, directory):
    """The program's functions in order, each with its row tags (empty for a function without rows)."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([isolate, program, "-datatags"], cwd=directory, env=environment,
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit(f"{program} -datatags failed ({result.returncode}):\n{result.stderr}")
    functions = {}
    for line in result.stdout.splitlines():
        # "Class function" or "Class function tag"; a tag may hold spaces.
        parts = line.split(" ", 2)
        if len(parts) < 2:
            continue
        rows = functions.setdefault(parts[1], [])
        if len(parts) == 3:
            rows.append(parts[2])
    return functions


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--isolate", required=True)
    parser.add_argument("--directory", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--timeout", required=True, type=int)
    # "function=count": that function's rows go into entries of at most count rows.
    parser.add_argument("--rows-per-entry", default="")
    # Functions that take long enough to run in an entry of their own.
    parser.add_argument("--alone", default="")
    parser.add_argument("--functions-per-entry", type=int, default=6)
    arguments = parser.parse_args()

    per_entry = {}
    for item in filter(None, arguments.rows_per_entry.split(",")):
        function, count = item.split("=")
        per_entry[function] = int(count)

    alone = set(filter(None, arguments.alone.split(",")))
    functions = listed_rows(arguments.program, arguments.isolate, arguments.directory)
    unknown = (set(per_entry) | alone) - set(functions)
    if unknown:
        sys.exit(f"{arguments.name} has no test function {', '.join(sorted(unknown))}")

    lines = [f"# Written by tests/test_entries.py from `{arguments.name} -datatags`."]

    def add_entry(entry, test_arguments):
        title = quoted(f"{arguments.name}:{entry}")
        command = " ".join(quoted(a) for a in [arguments.isolate, arguments.program] + test_arguments)
        lines.append(f"add_test({title} {command})")
        lines.append(f"set_tests_properties({title} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen "
                     f"WORKING_DIRECTORY {quoted(arguments.directory)} TIMEOUT {arguments.timeout} "
                     f"LABELS {quoted(arguments.name)})")

    together = []
    for function, rows in functions.items():
        count = per_entry.get(function, 0)
        if function not in alone and (count == 0 or not rows):
            together.append(function)
            continue
        if count == 0 or not rows:
            add_entry(function, [function])
            continue
        groups = [rows[i:i + count] for i in range(0, len(rows), count)]
        for number, group in enumerate(groups, 1):
            entry = f"{function}:{group[0]}" if count == 1 else f"{function} ({number} of {len(groups)})"
            add_entry(entry, [f"{function}:{tag}" for tag in group])

    # One process runs the quick functions of an entry in turn, as the program runs all of them when started alone.
    size = max(1, arguments.functions_per_entry)
    for start in range(0, len(together), size):
        group = together[start:start + size]
        add_entry(" ".join(group), group)

    temporary = arguments.output + ".new"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")
    os.replace(temporary, arguments.output)


if __name__ == "__main__":
    main()
