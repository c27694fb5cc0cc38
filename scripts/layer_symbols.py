"""What the linker resolves, for the layer check (check_layers.py): each object file's undefined symbols, and
which object files of the tree define them.

A library is not linked when it is made: a function of a higher folder that a lower library declares itself and
calls needs no include and no link of its own, and is resolved only in the program that links both. So every
object file is judged by its symbols too: each symbol it leaves undefined must be defined at or below its place, or
by no object file of the tree at all (Qt, the system, an outside library).
"""
import concurrent.futures
import os
import re
import subprocess

UNDEFINED = ('U', 'w', 'v')
# What the compiler names after a class that moc's output defines for it.
SPECIAL = re.compile(r'^(?:vtable for |typeinfo for |typeinfo name for |VTT for |construction vtable for '
                     r'|non-virtual thunk to |virtual thunk to |covariant return thunk to |guard variable for )+')
META_OBJECT = re.compile(r'^(?:QT_INIT_METAOBJECT\s+)?const\s+QMetaObject\s+([\w:]+)::staticMetaObject\b', re.M)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


class Unit:
    """An object file and its source: the place its undefined symbols are judged at (None: not judged), the place of
    what it defines and the file named as defining it (the source, or the resource file rcc's output came from), as
    the check shows them. classes, for moc's output of a library, maps each class to the place and the header that
    moc read for it: what it defines for a class lies where the class does."""

    def __init__(self, path, source, reader_place, place, defining_file=None, classes=None):
        self.path, self.source, self.reader_place, self.place = path, source, reader_place, place
        self.defining_file = defining_file or source
        self.classes = classes or {}


def symbols_of(paths, nm):
    """For each object file, its global symbols as (name, defined) pairs; one nm run per batch, side by side."""
    batches = [paths[i:i + 64] for i in range(0, len(paths), 64)]

    def run(batch):
        result = subprocess.run([nm, '-P', '-g', '-A'] + batch, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                universal_newlines=True, errors='replace')
        if result.returncode != 0:
            raise SystemExit('check_layers: %s could not read the object files: %s' % (nm, result.stderr.strip()))
        found = {path: [] for path in batch}
        for line in result.stdout.splitlines():
            # "<object>: <name> <type> [<value> <size>]"; the object's own name may hold ": " only in theory.
            head, _, rest = line.rpartition(': ')
            words = rest.split()
            if head in found and len(words) >= 2:
                found[head].append((words[0], words[1] not in UNDEFINED))
        return found

    workers = max(1, len(os.sched_getaffinity(0)) if hasattr(os, 'sched_getaffinity') else os.cpu_count() or 1)
    symbols = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for found in pool.map(run, batches):
            symbols.update(found)
    return symbols


def demangled(names, filt):
    names = list(names)
    if not names:
        return {}
    try:
        result = subprocess.run([filt], input='\n'.join(names) + '\n', stdout=subprocess.PIPE,
                                universal_newlines=True)
        lines = result.stdout.splitlines()
    except OSError:
        lines = []
    return dict(zip(names, lines)) if len(lines) == len(names) else {name: name for name in names}


def moc_classes(autogen_folder, realpath):
    """The classes that the moc output of a target's generator defines, each with the header moc read for it."""
    classes = {}
    for folder, _, files in os.walk(autogen_folder):
        for name in files:
            if not (name.startswith('moc_') and name.endswith('.cpp')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as file:
                text = file.read()
            header = None
            for include in QUOTED_INCLUDE.findall(text):
                candidate = realpath(os.path.join(folder, include))
                if os.path.isfile(candidate):
                    header = candidate
                    break
            if header is not None:
                for class_name in META_OBJECT.findall(text):
                    classes[class_name] = header
    return classes


def class_of(symbol, classes):
    """The longest class name that a demangled symbol belongs to, or None."""
    name = SPECIAL.sub('', symbol)
    best = None
    for class_name in classes:
        if (name == class_name or name.startswith(class_name + '::')) and (best is None or len(class_name) > len(best)):
            best = class_name
    return best


def check(units, nm='nm', filt='c++filt'):
    """The faults as (unit, symbol, defining file, its place), for each undefined symbol of a unit that only units
    above it define; the symbols demangled."""
    symbols = symbols_of([unit.path for unit in units], nm)
    attributed = demangled({name for unit in units if unit.classes
                            for name, defined in symbols.get(unit.path, []) if defined}, filt)
    lowest = {}  # symbol: (place, defining file) of its lowest definition
    for unit in units:
        for name, defined in symbols.get(unit.path, []):
            if not defined:
                continue
            place, file = unit.place, unit.defining_file
            class_name = class_of(attributed[name], unit.classes) if unit.classes else None
            if class_name is not None:
                place, file = unit.classes[class_name]
            if name not in lowest or place < lowest[name][0]:
                lowest[name] = (place, file)
    faults = []
    for unit in units:
        if unit.reader_place is None:
            continue
        for name, defined in symbols.get(unit.path, []):
            if defined or name not in lowest:
                continue
            place, file = lowest[name]
            if place > unit.reader_place:
                faults.append((unit, name, file, place))
    names = demangled({fault[1] for fault in faults}, filt)
    return [(unit, names.get(name, name), file, place) for unit, name, file, place in faults]
