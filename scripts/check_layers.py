#!/usr/bin/env python3
"""Fails when the build read or linked up the order of folders that CONTRIBUTING.md states.

    check_layers.py BUILD_FOLDER

It judges what the build did, not what its files say, so that the form an include or a link was written in makes no
difference:

- the headers each object file read: the compiler's record of each compilation, which the Makefile generator keeps
  beside each object ("<object>.d") and Ninja in its own log ("ninja -t deps"; layer_records.py);
- what a header that no object file of its own folder read reads itself: the compiler reads it alone, preprocessing
  only, with the flags of a compile group of CMake's record, less its precompiled header. A record is flat, so a
  header read only by higher code, by moc's output of a library that spans several folders, or by a unity build's
  batch (whose sources are read alone the same way), could otherwise include a header of the higher folder unseen.
  One that an object file of its own folder read is judged by that file's record already;
- the symbols each object file leaves to the linker (layer_symbols.py): a library is not linked when it is made, so
  a function of a higher folder that lower code declares itself and calls shows in no include and no link;
- the targets, their sources, the targets each depends on and every item of every link line: CMake's file API
  (the code model, asked for by scripts/check_layers.cmake). A library has no link line of its own, so each
  library has a consumer that is never built, "layerprobe.<library>": its link line, which CMake computes all the
  same, holds everything a program that links the library gets, whichever command put it there.

A file and a header belong to the deepest folder of the order that holds them, after every symbolic link is
followed; a header that the build generates in a folder's build folder belongs where it would lie in the tree;
tests, benchmarks and fuzz harnesses stand above everything. A target lies where its sources lie. An object file may
read only headers at or below its source, and use only symbols defined at or below it or outside the tree; a
target's precompiled header lies at its lowest source; a target may depend on, and a library may hand its
consumers, only what lies at or below its lowest source. Each fault is named with the file, the header, the symbol
or the target, and the line that brought it in: the directive for a path up from the including file ("../"), else
the line of the build (the CMake command) that added the include folder or the link; CMake's record holds none for a
library's link options and for the sources it hands its consumers, which are named as its usage requirements. What
the check cannot place is refused: a source, header or library in no folder of the order, a source that the build
made outside the code generators, an object file without its record. A target that the build leaves out (a tool
built on demand) is judged by its links alone. The top CMakeLists.txt must add the folders lowest first.
"""
import concurrent.futures
import glob
import json
import os
import re
import shlex
import subprocess
import sys

import layer_records
import layer_symbols

# Tests, benchmarks and fuzz harnesses: above every folder of the order, and nothing of the order may use them.
ABOVE = ('tests', 'bench', 'fuzz')
PROBE = 'layerprobe.'
QUERY_CLIENT = 'client-tarsel'
QUOTED_INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
SOURCE_FILE = re.compile(r'\.(c|cc|cpp|cxx|c\+\+|C|m|mm)$')
LIBRARY_FILE = re.compile(r'\.(a|so(\.\d+)*|o|obj)$')


class Order:
    """The folders of CONTRIBUTING.md, lowest first, and the place of each path of the source tree."""

    def __init__(self, root):
        self.root = root
        path = os.path.join(root, 'CONTRIBUTING.md')
        with open(path, encoding='utf-8') as file:
            text = file.read()
        block = re.search(r'<!-- layers -->\s*```\s*\n(.*?)```', text, re.S)
        if not block:
            sys.exit('check_layers: %s has no block of layers' % path)
        self.folders = [line.strip().strip('/') for line in block.group(1).splitlines() if line.strip()]
        self.top = len(self.folders)

    def relative(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, '/')

    def place_of(self, path):
        """The index of the deepest folder of the order holding path; self.top above; None outside."""
        relative = self.relative(path)
        best = None
        for index, folder in enumerate(self.folders):
            if relative == folder or relative.startswith(folder + '/'):
                if best is None or len(folder) > len(self.folders[best]):
                    best = index
        if best is None and relative.split('/')[0] in ABOVE:
            return self.top
        return best

    def span_of_folder(self, path):
        """The lowest and highest place of a folder: its own, or those of the folders of the order within it."""
        place = self.place_of(path)
        if place is not None:
            return place, place
        prefix = '' if self.relative(path) == '.' else self.relative(path) + '/'
        inner = [index for index, folder in enumerate(self.folders) if folder.startswith(prefix)]
        return (min(inner), max(inner)) if inner else None

    def name(self, low, high=None):
        high = low if high is None else high
        def one(index):
            return 'tests, benchmarks and fuzz' if index == self.top else self.folders[index]
        if low == high:
            return '%s (%d)' % (one(low), low + 1)
        return '%s..%s (%d-%d)' % (one(low), one(high), low + 1, high + 1)


class Target:
    def __init__(self, record, build):
        self.name = record['name']
        self.type = record['type']
        self.id = record['id']
        self.source_dir = os.path.join(build.source, record['paths']['source'])
        self.build_dir = os.path.join(build.build, record['paths']['build'])
        self.object_dir = os.path.join(self.build_dir, 'CMakeFiles', self.name + '.dir') + os.sep
        self.autogen_dir = os.path.join(self.build_dir, self.name + '_autogen') + os.sep
        self.artifacts = [os.path.realpath(os.path.join(build.build, a['path'])) for a in record.get('artifacts', [])]
        self.name_on_disk = record.get('nameOnDisk')
        self.sources = record.get('sources', [])
        self.compile_groups = record.get('compileGroups', [])
        self.dependencies = record.get('dependencies', [])
        self.link = record.get('link', {}).get('commandFragments', [])
        self.graph = record.get('backtraceGraph', {'nodes': [], 'files': [], 'commands': []})
        self.span = None  # (lowest, highest) place, once placed

    def source_path(self, source, build):
        return os.path.normpath(os.path.join(build.source, source['path']))

    def trace(self, index, order):
        """Where a backtrace of this target's record points: the command's file and line, and the lines that
        included that file."""
        frames = []
        while index is not None:
            node = self.graph['nodes'][index]
            if 'line' in node:
                path = self.graph['files'][node['file']]
                path = path if os.path.isabs(path) else os.path.join(order.root, path)
                frames.append('%s:%d' % (order.relative(path), node['line']))
            index = node.get('parent')
        if not frames:
            return None
        return frames[0] + ''.join(' (from %s)' % frame for frame in frames[1:])

    def trace_files(self, index):
        files = []
        while index is not None:
            node = self.graph['nodes'][index]
            files.append(self.graph['files'][node['file']])
            index = node.get('parent')
        return files


class Use:
    """Something of the tree or the build that a target uses: key names it, span is its place (None when it has
    none), and record, backtrace and verb say which record of the build named it, where and how."""

    def __init__(self, key, shown, span, record=None, backtrace=None, verb=None):
        self.key, self.shown, self.span = key, shown, span
        self.record, self.backtrace, self.verb = record, backtrace, verb

    def at(self, record, backtrace, verb):
        return Use(self.key, self.shown, self.span, record, backtrace, verb)


class Build:
    """CMake's record of a configured and built folder."""

    def __init__(self, folder):
        self.build = os.path.realpath(folder)
        reply = os.path.join(self.build, '.cmake', 'api', 'v1', 'reply')
        indexes = sorted(glob.glob(os.path.join(reply, 'index-*.json')))
        cache = os.path.join(self.build, 'CMakeCache.txt')
        if not indexes or not os.path.exists(cache):
            sys.exit('check_layers: %s holds no answer of CMake\'s file API: configure it once more (the first '
                     'configuration asks, scripts/check_layers.cmake)' % folder)
        if os.path.getmtime(indexes[-1]) < os.path.getmtime(cache):
            sys.exit('check_layers: the file API\'s answer in %s is older than the last configuration' % folder)
        with open(indexes[-1], encoding='utf-8') as file:
            index = json.load(file)
        try:
            codemodel_file = index['reply'][QUERY_CLIENT]['codemodel-v2']['jsonFile']
        except KeyError:
            sys.exit('check_layers: CMake gave no code model to %s in %s' % (QUERY_CLIENT, folder))
        codemodel = self.load(reply, codemodel_file)
        self.source = os.path.realpath(codemodel['paths']['source'])
        configuration = codemodel['configurations'][0]
        self.directories = configuration['directories']
        self.targets = {}
        for entry in configuration['targets']:
            target = Target(self.load(reply, entry['jsonFile']), self)
            self.targets[target.id] = target
        self.by_name = {target.name: target for target in self.targets.values()}
        self.by_artifact = {path: target for target in self.targets.values() for path in target.artifacts}
        self.compilers = {}
        self.cache = {}
        with open(cache, encoding='utf-8', errors='replace') as file:
            for line in file:
                match = re.match(r'([\w-]+):\w+=(.*)$', line.strip())
                if match:
                    self.cache[match.group(1)] = match.group(2)
                    compiler = re.match(r'CMAKE_(\w+)_COMPILER$', match.group(1))
                    if compiler and match.group(2):
                        self.compilers[compiler.group(1)] = match.group(2)
        self.generator = self.cache.get('CMAKE_GENERATOR', '')
        # The build folders of the tree's folders, deepest first, to place what the build generates in them.
        self.folders = sorted(((os.path.normpath(os.path.join(self.build, d['build'])),
                                os.path.normpath(os.path.join(self.source, d['source']))) for d in self.directories),
                              key=lambda pair: -len(pair[0]))

    def records(self):
        return layer_records.records(self.build, self.generator, self.cache.get('CMAKE_MAKE_PROGRAM'))

    def command_folder(self, target):
        """The folder the build runs a target's compilations and link in: Ninja runs every command in the build
        folder, Make in the target's own."""
        return self.build if layer_records.is_ninja(self.generator) else target.build_dir

    def source_of_built(self, path):
        """Where a file that the build generated in a folder's build folder would lie in the tree: the tree's folder
        of that build folder, and the rest of its path under it."""
        for build, source in self.folders:
            if path == build or path.startswith(build + os.sep):
                return os.path.join(source, os.path.relpath(path, build))
        return None

    @staticmethod
    def load(folder, name):
        with open(os.path.join(folder, name), encoding='utf-8') as file:
            return json.load(file)

    def inside_build(self, path):
        return path.startswith(self.build + os.sep)

    def inside_source(self, path):
        return path.startswith(self.source + os.sep)

    def maker_of(self, path):
        """The target whose objects or generated files path is, or None."""
        for target in self.targets.values():
            if path.startswith(target.object_dir) or path.startswith(target.autogen_dir):
                return target
        return None


class Check:
    def __init__(self, build_folder):
        self.build = Build(build_folder)
        self.order = Order(self.build.source)
        self.problems = {}
        self.realpaths = {}
        self.includes = {}
        self.judged = set()

    def refuse(self, key, text):
        self.problems.setdefault(key, text)

    def where(self, target, backtrace):
        return target.trace(backtrace, self.order) or 'the target %s' % target.name

    # Places

    def place_targets(self):
        for target in self.build.targets.values():
            if target.name.startswith(PROBE):
                continue
            if self.autogen_base(target) is not None:
                continue
            places = []
            for source in target.sources:
                path = target.source_path(source, self.build)
                # Named in the tree, wherever a link in it leads: placed by where it really lies.
                if source.get('isGenerated') or not self.build.inside_source(os.path.abspath(path)) \
                        or self.build.inside_build(self.realpath(path)):
                    continue
                place = self.place_of_file(path)
                if place is None:
                    self.refuse(('place', path), '%s: the target %s builds %s, which lies in no folder of the order'
                                % (self.where(target, source.get('backtrace')), target.name, self.order.relative(path)))
                else:
                    places.append(place)
            if not places:
                span = self.order.span_of_folder(target.source_dir)
                if span is None:
                    self.refuse(('place', target.name), 'the target %s lies in no folder of the order and builds '
                                'nothing of one' % target.name)
                    continue
                places = list(span)
            low, high = min(places), max(places)
            if low < self.order.top <= high:
                self.refuse(('place', target.name), '%s builds code of tests, benchmarks or fuzz harnesses into a '
                            'target of the order: %s' % (target.name, self.order.name(low, high)))
            target.span = (low, high)
        for target in self.build.targets.values():
            base = self.autogen_base(target)
            if base is not None:
                target.span = base.span

    def autogen_base(self, target):
        """The target whose code generator this utility target is (AUTOMOC's and AUTORCC's "<name>_autogen")."""
        if target.type != 'UTILITY':
            return None
        match = re.match(r'(.+)_autogen(_timestamp_deps)?$', target.name)
        return self.build.by_name.get(match.group(1)) if match else None

    def place_of_file(self, path):
        """The place of a file of the source tree, its links followed; None when it has none."""
        return self.order.place_of(self.realpath(path))

    def realpath(self, path):
        real = self.realpaths.get(path)
        if real is None:
            real = self.realpaths[path] = os.path.realpath(path)
        return real

    def used_by_path(self, path):
        """What a path on a link line or among the sources is, as a Use without its line and verb; None for
        something from outside the tree and the build."""
        real = self.realpath(path)
        target = self.build.by_artifact.get(real) or self.build.maker_of(real)
        if target is not None:
            objects = target.type == 'OBJECT_LIBRARY' or not real in target.artifacts
            return Use(target.name, ('the objects of %s' if objects else '%s') % target.name, target.span)
        if self.build.inside_build(real):
            return Use(real, self.build_relative(real), None)
        if self.build.inside_source(real):
            place = self.order.place_of(real)
            return Use(real, self.order.relative(real), None if place is None else (place, place))
        if self.build.inside_source(os.path.abspath(path)):
            return Use(real, path, None)  # a link in the tree that leads out of it
        return None

    def build_relative(self, path):
        return 'the build\'s ' + os.path.relpath(path, self.build.build).replace(os.sep, '/')

    # Targets and link lines

    def uses_of(self, target):
        """What a target's record names of the tree: its dependencies, the files of the build among its sources
        that are not compiled (objects of other targets) and the items of its link line. A probe's are those of
        its library."""
        uses = []
        probe = target.name.startswith(PROBE)
        if not probe:
            for dependency in target.dependencies:
                used = self.build.targets.get(dependency['id'])
                if used is not None and self.autogen_base(used) is not target:
                    uses.append(Use(used.name, used.name, used.span, target, dependency.get('backtrace'),
                                    'depends on'))
        for source in target.sources:
            path = target.source_path(source, self.build)
            real = self.realpath(path)
            # Compiled sources are judged by what their objects read; a probe's own source is no library's.
            if 'compileGroupIndex' in source and not (probe and real.startswith(self.build.source + os.sep)):
                continue
            if not self.build.inside_build(real) and not probe:
                continue
            # Of the files the build makes, only objects and libraries go into a program; the rest are a custom
            # command's outputs and rules.
            if self.build.inside_build(real) and not LIBRARY_FILE.search(real) and self.build.maker_of(real) is None:
                continue
            if real.startswith(target.autogen_dir) or real.startswith(target.object_dir) \
                    or (probe and os.path.basename(real) == PROBE + 'cpp'):
                continue
            used = self.used_by_path(path)
            if used is not None:
                uses.append(used.at(target, source.get('backtrace'), 'hands its consumers' if probe else 'builds'))
        uses.extend(self.link_line_uses(target))
        return uses

    def link_line_uses(self, record):
        base = self.build.command_folder(record)
        folders = [base]
        words = []
        for fragment in record.link:
            try:
                split = shlex.split(fragment['fragment'])
            except ValueError:
                split = fragment['fragment'].split()
            for word in split:
                for part in (word[4:].split(',') if word.startswith('-Wl,') else [word]):
                    words.append((part, fragment.get('backtrace')))
                    if part.startswith('-L'):
                        folders.append(os.path.join(base, part[2:]))
        uses = []
        for word, backtrace in words:
            for used in self.used_by_word(word, base, folders):
                uses.append(used.at(record, backtrace, 'links'))
        return uses

    def used_by_word(self, word, folder, library_folders):
        if word.startswith('-l'):
            name = word[2:]
            files = [name[1:]] if name.startswith(':') else ['lib%s.a' % name, 'lib%s.so' % name]
            found = [Use(target.name, target.name, target.span) for target in self.build.targets.values()
                     if target.name_on_disk in files]
            for library_folder in library_folders:
                for file in files:
                    path = os.path.join(library_folder, file)
                    if os.path.exists(path):
                        used = self.used_by_path(path)
                        if used is not None:
                            found.append(used)
            return found
        if word.startswith('-') or not ('/' in word or LIBRARY_FILE.search(word)):
            return []
        path = os.path.normpath(os.path.join(folder, word))
        if not os.path.isfile(path) and not LIBRARY_FILE.search(path):
            return []
        used = self.used_by_path(path)
        return [used] if used is not None else []

    def user_of(self, target):
        """The target whose place a record's uses are judged by: a probe's library, or the target itself."""
        if target.name.startswith(PROBE):
            return self.build.by_name.get(target.name[len(PROBE):])
        return None if self.autogen_base(target) is not None else target

    def check_uses(self):
        uses = {}
        closure = {}
        for target in self.build.targets.values():
            user = self.user_of(target)
            if user is None:
                continue
            found = self.uses_of(target)
            uses.setdefault(user.name, []).extend(found)
            closure.setdefault(user.name, set()).update(use.key for use in found)
        # Lowest first: an item that several libraries hand on is named with the lowest of them.
        users = sorted((self.build.by_name[name] for name in uses if self.build.by_name[name].span is not None),
                       key=lambda user: (user.span[0], user.name))
        for user in users:
            low = user.span[0]
            if low == self.order.top:
                continue
            above = [use for use in uses[user.name] if use.key != user.name
                     and (use.span is None or use.span[1] > low)]
            # Only where the way up begins: what a higher target brings along is that target's own affair.
            brought = set()
            for use in above:
                if use.span is not None:
                    brought.update(closure.get(use.key, set()) - {use.key})
            first = [use for use in above if use.key not in brought] or above
            # Lines that the build names first, then the uses that carry no line of their own.
            for use in sorted(first, key=lambda use: self.where_of(user, use) is None):
                self.judge_use(user, use)

    def where_of(self, user, use):
        """The line of the build that added a use; None when its record does not tell."""
        if use.record is not user and self.only_probe_lines(use.record, use.backtrace):
            return None
        return use.record.trace(use.backtrace, self.order)

    def judge_use(self, user, use):
        where = self.where_of(user, use)
        if (user.name, use.key) in self.judged or (where, use.key) in self.judged:
            return
        self.judged.update({(user.name, use.key), (where, use.key)} if where else {(user.name, use.key)})
        if where is None:
            where = 'the target %s' % user.name if use.record is user \
                else 'the usage requirements of %s (its link options or interface)' % user.name
        if use.span is None:
            self.refuse(('use', where, use.key), '%s: %s %s %s, which this check cannot place'
                        % (where, user.name, use.verb, use.shown))
        else:
            self.refuse(('use', where, use.key), '%s: %s %s %s, which lies above it: %s uses %s'
                        % (where, user.name, use.verb, use.shown, self.order.name(*user.span),
                           self.order.name(*use.span)))

    @staticmethod
    def only_probe_lines(probe, backtrace):
        """True when a probe's item carries the probe's own line rather than the line that added it."""
        files = probe.trace_files(backtrace)
        return not files or any(os.path.basename(path) == 'check_layers.cmake' for path in files)

    # Headers

    def check_objects(self):
        recorded = set()
        readers = {}  # each header of the tree: the (target, source, place of the source) of the objects that read it
        units = []
        for record in self.build.records():
            target = self.build.by_name.get(record.target)
            if target is None or target.span is None:
                continue
            source, headers = record.source, record.headers
            recorded.add((target.name, self.realpath(source)))
            place = self.order.top if target.span[0] == self.order.top else self.check_object(target, source, headers)
            for header in headers:
                readers.setdefault(self.realpath(header), []).append((target, source, place))
            if record.output.endswith(('.o', '.obj')):
                unit = self.unit_of(target, record.output, source, headers)
                if unit is not None:
                    units.append(unit)
        for target in self.build.targets.values():
            if target.span is None or target.span[0] == self.order.top or target.name.startswith(PROBE):
                continue
            # A target that this build leaves out (a tool built only on demand) read nothing in it; its links are
            # judged all the same.
            if not any(os.path.exists(artifact) for artifact in target.artifacts):
                continue
            for source in target.sources:
                path = target.source_path(source, self.build)
                if 'compileGroupIndex' in source and (target.name, self.realpath(path)) not in recorded:
                    self.refuse(('record', path), '%s: no record tells what %s read for %s: build the target first '
                                '(with the Makefile generator, CMAKE_DEPENDS_USE_COMPILER=ON has the compiler write '
                                'one beside each object file; Ninja keeps its own)'
                                % (self.where(target, source.get('backtrace')), self.shown(path), target.name))
        self.check_headers_alone(readers)
        self.check_symbols(units)

    @staticmethod
    def is_unity_source(target, real):
        return real.startswith(os.path.join(target.object_dir, 'Unity') + os.sep)

    @staticmethod
    def is_precompiled_header(target, real):
        return real.startswith(target.object_dir) and os.path.basename(real).startswith('cmake_pch')

    def shown(self, path):
        real = self.realpath(path)
        if real == self.build.source:
            return 'the root of the tree'

        if self.build.inside_build(real):
            return self.build_relative(real)
        if self.build.inside_source(real):
            return self.order.relative(real)
        return path

    def check_object(self, target, source, headers):
        """Judges what one object file read by the place of its source; that place, or None for a source that the
        code generators made."""
        real_source = self.realpath(source)
        if self.is_precompiled_header(target, real_source):
            # Every object file of the target reads the precompiled header: what it reads lies at or below them all.
            self.judge_reads(target, self.group_of(target, source), source, target.span[0], headers)
            return None
        if self.is_unity_source(target, real_source):
            # The target's sources, batched into one compilation: each is read again alone and judged by its own
            # place, as a header that no object file of its folder read.
            self.judge_reads(target, self.group_of(target, source), source, target.span[1], headers)
            return None
        if self.build.inside_build(real_source):
            if not real_source.startswith(target.autogen_dir):
                self.refuse(('place', real_source), '%s builds %s, which the build made outside the code '
                            'generators: this check cannot place it' % (target.name, self.shown(source)))
                return None
            # What moc and rcc made from the target's own files: nothing may lie above all of them. Which header
            # each piece of moc's output came from, the flat list does not say: those headers are judged by their
            # own place below.
            self.judge_reads(target, self.group_of(target, source), source, target.span[1], headers)
            return None
        source_place = self.order.place_of(real_source)
        if source_place is None or source_place == self.order.top:
            return None  # refused with the target's place
        self.judge_reads(target, self.group_of(target, source), source, source_place, headers)
        return source_place

    def judge_reads(self, target, group, reader, reader_place, headers, how=''):
        """Refuses each header that the reader, lying at reader_place, may not read; target and group are the
        compilation that read them."""
        for header in headers:
            real = self.realpath(header)
            problem = None
            if self.build.inside_build(real):
                maker = self.build.maker_of(real)
                if maker is not None and self.is_precompiled_header(maker, real):
                    # Read by every object file of its target, and judged as that: at the target's lowest place.
                    if maker.span is not None and maker.span[0] > reader_place:
                        problem = 'the precompiled header of %s, which lies above it: %s reads %s' % (
                            maker.name, self.order.name(reader_place), self.order.name(maker.span[0]))
                elif maker is not None:
                    if maker.span is None:
                        problem = 'which the build made outside the code generators: this check cannot place it'
                    elif maker.span[1] > reader_place:
                        problem = 'which %s\'s code generator made and lies above it: %s reads %s' % (
                            maker.name, self.order.name(reader_place), self.order.name(*maker.span))
                else:
                    # Generated into the build folder of a folder of the tree (configure_file, a custom command): it
                    # lies where it would lie in the tree.
                    problem = self.problem_of_place(self.order.place_of(self.build.source_of_built(real)),
                                                    reader_place, ' in its build folder')
            elif self.build.inside_source(real):
                problem = self.problem_of_place(self.order.place_of(real), reader_place)
            elif self.build.inside_source(os.path.abspath(header)):
                problem = 'which a link in the tree leads out of it to: this check cannot place it'
            if problem:
                way = self.written_at([reader] + headers, header) or self.found_through(target, group, header)
                self.refuse(('read', self.realpath(reader), real), '%s%s read %s, %s%s' % (
                    self.shown(reader), how, self.shown(header), problem, way))

    def problem_of_place(self, place, reader_place, made=''):
        if place is None:
            return 'which the build made%s in no folder of the order: this check cannot place it' % made if made \
                else 'which lies in no folder of the order'
        if place == self.order.top:
            return 'which belongs to the tests, benchmarks and fuzz harnesses'
        if place > reader_place:
            return 'which %slies above it: %s reads %s' % ('the build made%s and ' % made if made else '',
                                                         self.order.name(reader_place), self.order.name(place))
        return None

    # Symbols

    def unit_of(self, target, output, source, headers):
        """The object file as the symbol check sees it, or None for one that this check cannot place (refused
        already)."""
        real = self.realpath(source)
        if target.span[0] == self.order.top:
            return layer_symbols.Unit(output, self.shown(source), None, self.order.top)
        low, high = target.span
        if self.is_unity_source(target, real):
            places = [self.order.place_of(self.realpath(header)) for header in headers
                      if SOURCE_FILE.search(header) and self.build.inside_source(self.realpath(header))]
            places = [place for place in places if place is not None] or [low, high]
            # Which of the batched sources needs or defines a symbol, the object file does not tell.
            return layer_symbols.Unit(output, self.shown(source), max(places), min(places))
        if real.startswith(target.autogen_dir):
            name = os.path.basename(real)
            if name.startswith('qrc_'):
                # rcc's output of one resource file defines its functions where that file lies.
                for entry in target.sources:
                    path = target.source_path(entry, self.build)
                    if os.path.basename(path) == name[len('qrc_'):-len('.cpp')] + '.qrc':
                        place = self.place_of_file(path)
                        if place is not None:
                            return layer_symbols.Unit(output, self.shown(source), high, place, self.shown(path))
                return layer_symbols.Unit(output, self.shown(source), high, low)
            classes = {}
            for class_name, header in layer_symbols.moc_classes(target.autogen_dir, self.realpath).items():
                place = self.order.place_of(header)
                if place is not None:
                    classes[class_name] = (place, self.shown(header))
            return layer_symbols.Unit(output, self.shown(source), high, low, classes=classes)
        if self.build.inside_build(real):
            return None
        place = self.order.place_of(real)
        if place is None or place == self.order.top:
            return None
        return layer_symbols.Unit(output, self.shown(source), place, place)

    def check_symbols(self, units):
        for unit, symbol, file, place in layer_symbols.check(units):
            self.refuse(('symbol', unit.path, symbol), '%s: its object file %s uses %s, which only code above it '
                        'defines, lowest %s: %s uses %s' % (unit.source, self.shown(unit.path), symbol, file,
                                                           self.order.name(unit.reader_place), self.order.name(place)))

    # Headers read alone

    def check_headers_alone(self, readers):
        """Reads alone each header of the tree that no object file of its own folder read, side by side, and
        judges what it reads by its own place."""
        alone = []
        for header, reads in sorted(readers.items(), key=lambda item: item[0]):
            if not self.build.inside_source(header) or self.build.inside_build(header):
                continue
            place = self.order.place_of(header)
            if place is None or place == self.order.top or any(read[2] == place for read in reads):
                continue
            alone.append((header, place, self.compilations_for(header, place, reads)))
        workers = max(1, len(os.sched_getaffinity(0)) if hasattr(os, 'sched_getaffinity') else os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            results = list(pool.map(lambda job: self.read_alone(job[0], job[2]), alone))
        for (header, place, _), (target, group, headers, error) in zip(alone, results):
            if error is not None:
                self.refuse(('alone', header), '%s could not be read alone with the flags of the targets that hold '
                            'or read it, so this check cannot tell what it reads: %s' % (self.shown(header), error))
                continue
            self.judge_reads(target, group, header, place, headers, ' (read alone with the flags of %s)' % target.name)

    def compilations_for(self, header, place, reads):
        """The compilations to read a header alone with, in turn: those of the targets whose folder holds it, the
        lowest first, then one of each target that read it, for a header that only needs their include folders
        to be read at all."""
        folder = os.path.dirname(header)
        owners = []
        for target in self.build.targets.values():
            if target.span is None or target.name.startswith(PROBE) or not target.compile_groups:
                continue
            listed = held = None
            for source in target.sources:
                real = self.realpath(target.source_path(source, self.build))
                if real == header:
                    listed = source
                elif 'compileGroupIndex' in source and os.path.dirname(real) == folder:
                    held = held or source
            if listed is not None or held is not None:
                owners.append(((listed is None, target.span[0], target.name), target, held))
        compilations = []
        for _, target, held in sorted(owners, key=lambda owner: owner[0]):
            group = target.compile_groups[held['compileGroupIndex']] if held else target.compile_groups[0]
            compilations.append((target, group))
        for target, source, _ in reads:
            group = self.group_of(target, source)
            if group is not None and all(known is not target for known, _ in compilations):
                compilations.append((target, group))
        return compilations

    def read_alone(self, header, compilations):
        """What the compiler reads for the header alone with the first of the compilations that finds all it
        includes: (target, group, headers, None), or (None, None, [], the compiler's first complaint)."""
        error = 'no target compiles anything in its folder'
        for target, group in compilations:
            command = self.compile_command(group, header)
            if command is None:
                error = 'no compiler known for %s' % group.get('language')
                continue
            result = subprocess.run(command, cwd=self.build.command_folder(target), stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, universal_newlines=True)
            if result.returncode == 0:
                _, headers = layer_records.read_rule(result.stdout, self.build.command_folder(target))
                return target, group, [path for path in headers if self.realpath(path) != header], None
            lines = [line for line in result.stderr.splitlines() if 'error' in line] or result.stderr.splitlines()
            error = lines[0].strip() if lines else 'the compiler ended with %d' % result.returncode
        return None, None, [], error

    def compile_command(self, group, header):
        compiler = self.build.compilers.get(group.get('language', 'CXX'))
        return None if compiler is None else layer_records.alone_command(compiler, group, header)

    def group_of(self, target, source):
        real = self.realpath(source)
        for entry in target.sources:
            if 'compileGroupIndex' in entry and self.realpath(target.source_path(entry, self.build)) == real:
                return target.compile_groups[entry['compileGroupIndex']]
        return None

    def written_at(self, files, header):
        """The directive that reached the header by a path relative to the file that holds it ("../x/y.h"), which the
        compiler tries before any include folder: where it is written and the folder it reaches; '' for none."""
        wanted = self.realpath(header)
        for path in files:
            real = self.realpath(path)
            if not self.build.inside_source(real) or self.build.inside_build(real):
                continue
            for line, written in self.quoted_includes(real):
                if self.realpath(os.path.join(os.path.dirname(real), written)) == wanted:
                    return '; written at %s:%d as "%s", which reaches %s' % (
                        self.shown(real), line, written, self.shown(os.path.dirname(wanted)))
        return ''

    def quoted_includes(self, path):
        known = self.includes.get(path)
        if known is None:
            try:
                with open(path, encoding='utf-8', errors='replace') as file:
                    lines = file.read().splitlines()
            except OSError:
                lines = []
            known = self.includes[path] = [(number, match.group(1)) for number, match in
                                           ((number, QUOTED_INCLUDE.match(text)) for number, text in
                                            enumerate(lines, 1)) if match]
        return known

    def found_through(self, target, group, header):
        """The line of the build that put the folder on the include path through which header was found."""
        absolute = os.path.normpath(header)
        candidates = []
        if group:
            for include in group.get('includes', []):
                candidates.append((os.path.normpath(include['path']), include.get('backtrace')))
            for fragment in group.get('compileCommandFragments', []):
                try:
                    words = shlex.split(fragment['fragment'])
                except ValueError:
                    words = fragment['fragment'].split()
                for word in words:
                    for flag in ('-I', '-isystem', '-iquote', '-idirafter'):
                        if word.startswith(flag) and len(word) > len(flag):
                            folder = os.path.join(self.build.command_folder(target), word[len(flag):])
                            candidates.append((os.path.normpath(folder), fragment.get('backtrace')))
        # The dependency file does not say which folder the compiler took: the deepest one that holds the header
        # is the one that made it reachable under the shortest name.
        holding = [(len(folder), folder, backtrace) for folder, backtrace in candidates
                   if absolute.startswith(folder + os.sep)]
        if not holding:
            return ''
        _, folder, backtrace = max(holding, key=lambda entry: entry[0])
        return '; reachable through the include folder %s, added at %s' % (
            self.shown(folder), self.where(target, backtrace))

    # The top list

    def check_subdirectory_order(self):
        root = self.build.directories[0]
        last = None
        for child in root.get('childIndexes', []):
            directory = self.build.directories[child]
            path = os.path.join(self.build.source, directory['source'])
            span = self.order.span_of_folder(path)
            if span is None:
                continue
            if last is not None and span[0] < last[0]:
                self.refuse(('order', path), 'CMakeLists.txt adds %s after %s, which lies above it'
                            % (directory['source'], last[1]))
            if last is None or span[0] >= last[0]:
                last = (span[0], directory['source'])

    def run(self):
        self.place_targets()
        self.check_uses()
        self.check_objects()
        self.check_subdirectory_order()
        return sorted(self.problems.values())


def main(arguments):
    if len(arguments) != 1:
        sys.exit('usage: check_layers.py BUILD_FOLDER')
    problems = Check(arguments[0]).run()
    if problems:
        print('\n'.join(problems))
        print('%d place(s) against the order of folders in CONTRIBUTING.md (lowest is 1)' % len(problems))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
