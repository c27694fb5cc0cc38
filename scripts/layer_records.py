"""What each compilation of a CMake build read, as the build tool kept it: for the layer check (check_layers.py).

The Makefile generator has the compiler write a dependency file beside each object ("<object>.d"); Ninja reads
the same files as it builds and keeps them in its own log, which "ninja -t deps" prints. Either way a record is
one output (an object file, or a precompiled header), its source and the headers the compilation read, flat.
"""
import glob
import os
import re
import shlex
import subprocess

TARGET_FOLDER = re.compile(r'(.*)[/\\]CMakeFiles[/\\]([^/\\]+)\.dir[/\\]')


class Record:
    """One compilation: output is the file it wrote, target the name of the target whose folder holds it."""

    def __init__(self, output, target, source, headers):
        self.output, self.target, self.source, self.headers = output, target, source, headers


def read_rule(text, folder):
    """The source and the headers of a dependency rule, in Make's syntax, as absolute paths."""
    text = text.replace('\\\n', ' ')
    rule = text.split('\n\n')[0]
    colon = re.search(r':(\s|$)', rule)
    if not colon:
        return None, []
    words = [word.replace('\\ ', ' ') for word in re.findall(r'(?:\\ |[^\s])+', rule[colon.end():])]
    paths = [os.path.normpath(os.path.join(folder, word)) for word in words]
    return (paths[0], paths[1:]) if paths else (None, [])


def is_ninja(generator):
    return 'Ninja' in (generator or '')


def records(build_folder, generator, make_program):
    """Every compilation the build folder keeps a record of, whichever of the two generators made it."""
    if is_ninja(generator):
        return ninja_records(build_folder, make_program or 'ninja')
    return makefile_records(build_folder)


def makefile_records(build_folder):
    found = []
    for path in glob.glob(os.path.join(build_folder, '**', '*.d'), recursive=True):
        match = TARGET_FOLDER.search(path)
        if not match:
            continue
        with open(path, encoding='utf-8', errors='replace') as file:
            # Make runs each compilation in the folder of its target.
            source, headers = read_rule(file.read(), match.group(1))
        if source is not None:
            found.append(Record(path[:-2], match.group(2), source, headers))
    return found


def ninja_records(build_folder, ninja):
    """What "ninja -t deps" prints: for each output, "<output>: #deps N, ..." and then its inputs indented, the
    source first; paths relative to the build folder, where Ninja runs every command."""
    try:
        result = subprocess.run([ninja, '-C', build_folder, '-t', 'deps'], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, universal_newlines=True)
    except OSError as error:
        raise SystemExit('check_layers: cannot run %s to read what the build read: %s' % (ninja, error))
    if result.returncode != 0:
        raise SystemExit('check_layers: %s -t deps failed in %s: %s' % (ninja, build_folder, result.stderr.strip()))
    found = []
    output, inputs = None, []

    def close():
        if output is None or not inputs:
            return
        match = TARGET_FOLDER.search(output)
        if match:
            found.append(Record(output, match.group(2), inputs[0], inputs[1:]))

    for line in result.stdout.splitlines():
        if not line.strip():
            continue
        if line[0].isspace():
            inputs.append(os.path.normpath(os.path.join(build_folder, line.strip())))
            continue
        close()
        output = os.path.normpath(os.path.join(build_folder, line.split(': #deps', 1)[0]))
        inputs = []
    close()
    return found


def alone_command(compiler, group, header):
    """The command that reads one file alone with the flags of a compile group of CMake's record, preprocessing only
    and writing only the dependency rule: every file it reads, whatever its folder."""
    command = [compiler]
    for fragment in group.get('compileCommandFragments', []):
        try:
            command.extend(shlex.split(fragment['fragment']))
        except ValueError:
            command.extend(fragment['fragment'].split())
    command = without_precompiled_header(command)
    if group.get('sysroot'):
        command.append('--sysroot=' + group['sysroot']['path'])
    for include in group.get('includes', []):
        command.extend(['-isystem' if include.get('isSystem') else '-I', include['path']])
    command.extend('-D' + define['define'] for define in group.get('defines', []))
    command.extend(['-x', 'c++-header' if group.get('language', 'CXX') == 'CXX' else 'c-header', '-M', '-w', header])
    return command


def without_precompiled_header(words):
    """A compilation's words without its target's precompiled header: a file read alone is judged by what it reads
    itself, and the precompiled header of a higher target whose flags it is read with is no read of its own."""
    kept = []
    index = 0
    while index < len(words):
        word = words[index]
        # "-include <file>" and "-include-pch <file>", each word behind "-Xclang" for clang.
        clang = word == '-Xclang' and index + 3 < len(words) and words[index + 2] == '-Xclang'
        flag = words[index + 1] if clang else word
        value = words[index + 3] if clang else (words[index + 1] if index + 1 < len(words) else '')
        if flag in ('-include', '-include-pch') and os.path.basename(value).startswith('cmake_pch'):
            index += 4 if clang else 2
            continue
        if word != '-Winvalid-pch':
            kept.append(word)
        index += 1
    return kept
