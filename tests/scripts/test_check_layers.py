#!/usr/bin/env python3
"""Plants each way of reaching up the order of folders into a small scratch project laid out as the tree is,
configures and builds it, and runs the tree's own layer check on that build.

Each class is one scratch build: run one with "test_check_layers.py ClassName".
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Ten times what a configuration and build of the scratch project take on a loaded machine: only a hang ends here.
BOUND_SECONDS = 600
UPPER = 'scripting/editor/Editor.h'

# The scratch project: the tree's layout, a header and a source per folder, no Qt.
BASE = {
    'CMakeLists.txt': '''cmake_minimum_required(VERSION 3.16)
project(Scratch LANGUAGES CXX)
add_subdirectory(libs/cpp/MTools)
add_subdirectory(libs/cpp/MUI)
add_subdirectory(libs/cpp/QMWidgets)
add_subdirectory(scripting)
add_subdirectory(app)
add_subdirectory(tests)
''',
    'libs/cpp/MTools/CMakeLists.txt': '''add_library(MTools STATIC Base32.cpp Base32.h)
target_include_directories(MTools PUBLIC ${PROJECT_SOURCE_DIR}/libs/cpp ${PROJECT_SOURCE_DIR})
''',
    'libs/cpp/MTools/Base32.h': '#pragma once\nint base32();\n',
    'libs/cpp/MTools/Base32.cpp': '#include "MTools/Base32.h"\nint base32() { return 32; }\n',
    'libs/cpp/MUI/CMakeLists.txt': '''add_library(MUI STATIC Panel.cpp Panel.h)
target_link_libraries(MUI PUBLIC MTools)
''',
    'libs/cpp/MUI/Panel.h': '#pragma once\nint panel();\n',
    'libs/cpp/MUI/Panel.cpp': '#include "MUI/Panel.h"\n#include "MTools/Base32.h"\nint panel() { return base32(); }\n',
    'libs/cpp/QMWidgets/CMakeLists.txt': '''add_library(QMWidgets STATIC
    app/App.cpp app/App.h
    dialogs/AboutDialog.cpp dialogs/AboutDialog.h
)
target_link_libraries(QMWidgets PUBLIC MUI)
''',
    'libs/cpp/QMWidgets/app/App.h': '#pragma once\nint app();\n',
    'libs/cpp/QMWidgets/app/App.cpp':
        '#include "QMWidgets/app/App.h"\n#include "MUI/Panel.h"\nint app() { return panel(); }\n',
    'libs/cpp/QMWidgets/dialogs/AboutDialog.h': '#pragma once\nint about();\n',
    'libs/cpp/QMWidgets/dialogs/AboutDialog.cpp':
        '#include "QMWidgets/dialogs/AboutDialog.h"\n#include "QMWidgets/app/App.h"\nint about() { return app(); }\n',
    'scripting/CMakeLists.txt': '''add_library(scripting STATIC
    engine/ScriptEngine.cpp engine/ScriptEngine.h
    automation/Support.cpp automation/Support.h
    editor/Editor.cpp editor/Editor.h
    windows/MainWindow.cpp windows/MainWindow.h
)
target_link_libraries(scripting PUBLIC QMWidgets)
add_library(scriptingObjects OBJECT editor/Editor.cpp)
target_include_directories(scriptingObjects PRIVATE ${PROJECT_SOURCE_DIR}/libs/cpp ${PROJECT_SOURCE_DIR})
''',
    'scripting/engine/ScriptEngine.h': '#pragma once\nint scriptEngine();\n',
    'scripting/engine/ScriptEngine.cpp':
        '#include "scripting/engine/ScriptEngine.h"\nint scriptEngine() { return 1; }\n',
    'scripting/automation/Support.h': '#pragma once\nint support();\n',
    'scripting/automation/Support.cpp': '#include "scripting/automation/Support.h"\nint support() { return 2; }\n',
    'scripting/editor/Editor.h': '#pragma once\nint editor();\n',
    'scripting/editor/Editor.cpp': '#include "scripting/editor/Editor.h"\nint editor() { return 3; }\n',
    'scripting/windows/MainWindow.h': '#pragma once\nint mainWindow();\n',
    'scripting/windows/MainWindow.cpp': '#include "scripting/windows/MainWindow.h"\nint mainWindow() { return 4; }\n',
    'app/CMakeLists.txt': '''add_library(app STATIC JSMainWindow.cpp JSMainWindow.h)
target_link_libraries(app PUBLIC scripting)
add_executable(tarsel main.cpp)
target_link_libraries(tarsel PRIVATE app)
''',
    'app/JSMainWindow.h': '#pragma once\nint jsMainWindow();\n',
    'app/JSMainWindow.cpp': '#include "app/JSMainWindow.h"\n#include "scripting/editor/Editor.h"\n'
                            'int jsMainWindow() { return editor(); }\n',
    'app/main.cpp': '#include "app/JSMainWindow.h"\nint main() { return jsMainWindow() == 3 ? 0 : 1; }\n',
    'tests/CMakeLists.txt': '''add_executable(tst_Base32 tst_Base32.cpp)
target_link_libraries(tst_Base32 PRIVATE MTools scripting)
include(${PROJECT_SOURCE_DIR}/scripts/check_layers.cmake)
tarsel_layer_probes()
''',
    'tests/tst_Base32.cpp': '#include "MTools/Base32.h"\n#include "scripting/editor/Editor.h"\n'
                            'int main() { return base32() == 32 && editor() == 3 ? 0 : 1; }\n',
    'tests/support/Helper.h': '#pragma once\nint helper();\n',
}


class Scratch:
    """A scratch project from BASE with the planted files, its build folder beside it."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix='check_layers_')
        self.tree = os.path.join(self.folder, 'tree')
        self.build = os.path.join(self.folder, 'build')
        for relative, text in BASE.items():
            self.write(relative, text)
        shutil.copy(os.path.join(ROOT, 'CONTRIBUTING.md'), self.tree)
        os.makedirs(self.path('scripts'))
        for name in ('check_layers.py', 'check_layers.cmake', 'layer_records.py', 'layer_symbols.py'):
            shutil.copy(os.path.join(ROOT, 'scripts', name), os.path.join(self.tree, 'scripts', name))

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.tree, relative)

    def write(self, relative, text):
        os.makedirs(os.path.dirname(self.path(relative)), exist_ok=True)
        with open(self.path(relative), 'w', encoding='utf-8') as file:
            file.write(text)

    def append(self, relative, text):
        """Appends text to a file; the number of its first line."""
        with open(self.path(relative), encoding='utf-8') as file:
            before = file.read()
        self.write(relative, before + text)
        return before.count('\n') + 1

    def configure_and_build(self, generator=None):
        """Configures with the generator, or with the one the environment sets (CMAKE_GENERATOR), and builds."""
        # As scripts/test.sh does: the file API's question is asked before the first configuration.
        query = os.path.join(self.build, '.cmake', 'api', 'v1', 'query', 'client-tarsel')
        os.makedirs(query)
        open(os.path.join(query, 'codemodel-v2'), 'w').close()
        configure = ['cmake', '-S', self.tree, '-B', self.build, '-DCMAKE_DEPENDS_USE_COMPILER=ON']
        if generator:
            configure += ['-G', generator]
        for command in (configure, ['cmake', '--build', self.build, '--parallel', '2']):
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    universal_newlines=True, timeout=BOUND_SECONDS)
            if result.returncode != 0:
                raise AssertionError('%s failed:\n%s' % (' '.join(command), result.stdout))

    def check(self):
        result = subprocess.run([sys.executable, self.path('scripts/check_layers.py'), self.build],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True,
                                timeout=BOUND_SECONDS)
        return result.returncode, result.stdout


class ScratchBuild(unittest.TestCase):
    """One scratch build for the class: plant() adds its forms, the tests judge the one check's output."""

    generator = None

    @classmethod
    def plant(cls, scratch):
        pass

    @classmethod
    def setUpClass(cls):
        cls.scratch = Scratch()
        try:
            cls.expected = cls.plant(cls.scratch)
            cls.scratch.configure_and_build(cls.generator)
            cls.status, cls.output = cls.scratch.check()
        except BaseException:
            cls.scratch.remove()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.scratch.remove()

    def assertReported(self, *fragments):
        """One line of the check's output holds every fragment."""
        self.assertEqual(self.status, 1, self.output)
        lines = self.output.splitlines()
        self.assertTrue(any(all(fragment in line for fragment in fragments) for line in lines),
                        'no line holds %s:\n%s' % (fragments, self.output))

    def assertAlarms(self, count):
        """The check names exactly count places: none beyond the planted ones."""
        self.assertEqual(self.status, 1 if count else 0, self.output)
        if count:
            self.assertIn('\n%d place(s) against the order' % count, '\n' + self.output)


class IncludeForms(ScratchBuild):
    """Each form that puts a header of a higher folder into an object file of a lower one."""

    @classmethod
    def plant(cls, scratch):
        lists = 'libs/cpp/MTools/CMakeLists.txt'
        sources = {
            'ViaMacro.cpp': '#define UPPER "%s"\n#include UPPER\n' % UPPER,
            'ViaContinuation.cpp': '#include \\\n    "%s"\n' % UPPER,
            'ViaComment.cpp': '/* before */ # /* inside */ include /* after */ "%s"\n' % UPPER,
            'ViaIncludeNext.cpp': '#include "MTools/NextWrapper.h"\n',
            'ViaInc.cpp': '#include "Planted.inc"\n',
            'ViaDef.cpp': '#include "Planted.def"\n',
            'ViaNoExtension.cpp': '#include "Planted"\n',
            'ViaDotFolder.cpp': '#include ".hidden/Planted.h"\n',
            'ViaLinkedFolder.cpp': '#include "linked/Editor.h"\n',
            'ViaBuildInterface.cpp': '#include <ScriptEngine.h>\n',
            'ViaVariable.cpp': '#include <Support.h>\n',
            'ViaCompileOption.cpp': '#include <MainWindow.h>\n',
            'ViaIncludeProperty.cpp': '#include <JSMainWindow.h>\n',
            'ViaGeneratedCopy.cpp': '#include "ui_Planted.h"\n',
        }
        for name, text in sources.items():
            scratch.write('libs/cpp/MTools/' + name, text + 'int %s() { return 0; }\n' % name[:-4])
        # include_next goes on after the folder that held the wrapper: libs/cpp, then the tree's root.
        scratch.write('libs/cpp/MTools/NextWrapper.h', '#include_next <%s>\n' % UPPER)
        for name in ('Planted.inc', 'Planted.def', 'Planted', '.hidden/Planted.h'):
            scratch.write('libs/cpp/MTools/' + name, '#include "%s"\n' % UPPER)
        os.symlink('../../../scripting/editor', scratch.path('libs/cpp/MTools/linked'))
        scratch.append(lists, 'target_sources(MTools PRIVATE %s)\n' % ' '.join(sorted(sources)))
        lines = {
            'ViaBuildInterface.cpp': scratch.append(lists, 'target_include_directories(MTools PRIVATE\n'
                                                    '    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/scripting/engine>)\n'),
            'ViaVariable.cpp': scratch.append(lists, 'set(upper ${PROJECT_SOURCE_DIR}/scripting/automation)\n'
                                              'target_include_directories(MTools PRIVATE ${upper})\n') + 1,
            'ViaCompileOption.cpp': scratch.append(lists, 'target_compile_options(MTools PRIVATE '
                                                   '-I${PROJECT_SOURCE_DIR}/scripting/windows)\n'),
            'ViaIncludeProperty.cpp': scratch.append(lists, 'set_property(TARGET MTools APPEND PROPERTY '
                                                     'INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/app)\n'),
        }
        # A header the build writes into the build folder of a higher folder.
        scratch.append(lists, 'configure_file(Base32.h ${CMAKE_BINARY_DIR}/scripting/editor/ui_Planted.h COPYONLY)\n'
                       'target_include_directories(MTools PRIVATE ${CMAKE_BINARY_DIR}/scripting/editor)\n')
        # The framework from a support library, in the plainest form.
        scratch.append('libs/cpp/MUI/Panel.cpp', '#include "QMWidgets/dialogs/AboutDialog.h"\n')
        # A path up from the including file, which the compiler tries before every include folder: the root of the
        # tree is one of MUI's too, handed on by MTools.
        scratch.write('libs/cpp/MUI/ViaParent.cpp', '#include "MUI/Panel.h"\n#include "../../../%s"\n' % UPPER)
        scratch.append('libs/cpp/MUI/CMakeLists.txt', 'target_sources(MUI PRIVATE ViaParent.cpp)\n')
        return lines

    def test_forms_of_the_directive(self):
        for source in ('ViaMacro.cpp', 'ViaContinuation.cpp', 'ViaComment.cpp', 'ViaIncludeNext.cpp'):
            with self.subTest(source=source):
                self.assertReported('libs/cpp/MTools/%s read %s, which lies above it' % (source, UPPER),
                                    'libs/cpp/MTools (1) reads scripting/editor (')

    def test_headers_of_any_name_and_folder(self):
        for source in ('ViaInc.cpp', 'ViaDef.cpp', 'ViaNoExtension.cpp', 'ViaDotFolder.cpp', 'ViaLinkedFolder.cpp'):
            with self.subTest(source=source):
                self.assertReported('libs/cpp/MTools/%s read %s, which lies above it' % (source, UPPER))

    def test_include_folders_however_added_name_their_line(self):
        for source, header in (('ViaBuildInterface.cpp', 'scripting/engine/ScriptEngine.h'),
                               ('ViaVariable.cpp', 'scripting/automation/Support.h'),
                               ('ViaCompileOption.cpp', 'scripting/windows/MainWindow.h'),
                               ('ViaIncludeProperty.cpp', 'app/JSMainWindow.h')):
            with self.subTest(source=source):
                self.assertReported('libs/cpp/MTools/%s read %s, which lies above it' % (source, header),
                                    'added at libs/cpp/MTools/CMakeLists.txt:%d' % self.expected[source])

    def test_a_header_made_in_a_higher_build_folder(self):
        self.assertReported('libs/cpp/MTools/ViaGeneratedCopy.cpp read the build\'s scripting/editor/ui_Planted.h, '
                            'which the build made in its build folder and lies above it: libs/cpp/MTools (1) reads '
                            'scripting/editor (')

    def test_a_path_up_is_named_at_its_directive(self):
        self.assertReported('libs/cpp/MUI/ViaParent.cpp read %s, which lies above it' % UPPER,
                            'written at libs/cpp/MUI/ViaParent.cpp:2 as "../../../%s", which reaches scripting/editor'
                            % UPPER)
        self.assertNotIn('ViaParent.cpp read %s, which lies above it: libs/cpp/MUI (10) reads scripting/editor (22); '
                         'reachable through' % UPPER, self.output)

    def test_a_support_library_reaching_the_framework(self):
        self.assertReported('libs/cpp/MUI/Panel.cpp read libs/cpp/QMWidgets/dialogs/AboutDialog.h',
                            'libs/cpp/MUI (10) reads libs/cpp/QMWidgets/dialogs (15)')


class LinkForms(ScratchBuild):
    """Each form that hands a target of a lower folder something of a higher one, one library each."""

    @classmethod
    def plant(cls, scratch):
        lists = 'libs/cpp/MTools/CMakeLists.txt'
        scratch.write('libs/cpp/MTools/Link.cpp', 'int link() { return 0; }\n')
        names = ('LinkComment', 'LinkSetProperty', 'LinkTargetProperties', 'LinkFlags', 'LinkOptions',
                 'LinkImported', 'LinkInclude', 'LinkHidden', 'LinkObjects', 'LinkInterfaceObjects')
        scratch.append(lists, ''.join('add_library(%s STATIC Link.cpp)\n' % name for name in names))
        lines = {
            'LinkComment': scratch.append(lists, 'target_link_libraries(LinkComment PUBLIC #[[ a comment\n'
                                          '    over two lines ]] scripting)\n'),
            'LinkSetProperty': scratch.append(lists, 'set_property(TARGET LinkSetProperty APPEND PROPERTY '
                                              'INTERFACE_LINK_LIBRARIES scripting)\n'),
            'LinkTargetProperties': scratch.append(lists, 'set_target_properties(LinkTargetProperties PROPERTIES '
                                                   'INTERFACE_LINK_LIBRARIES scripting)\n'),
            'LinkFlags': scratch.append(lists, 'target_link_libraries(LinkFlags INTERFACE '
                                        '-L${CMAKE_BINARY_DIR}/scripting -lscripting)\n'),
            'LinkImported': scratch.append(lists, 'add_library(UpperImported STATIC IMPORTED)\n'
                                           'set_target_properties(UpperImported PROPERTIES IMPORTED_LOCATION '
                                           '${CMAKE_BINARY_DIR}/scripting/libscripting.a)\n'
                                           'target_link_libraries(LinkImported PUBLIC UpperImported)\n') + 2,
            'LinkInclude': scratch.append(lists, 'include(${PROJECT_SOURCE_DIR}/scripting/links.cmake)\n'),
            'LinkHidden': scratch.append(lists, 'add_subdirectory(.hidden)\n'),
            'LinkObjects': scratch.append(lists, 'target_sources(LinkObjects PRIVATE '
                                          '$<TARGET_OBJECTS:scriptingObjects>)\n'),
            'LinkInterfaceObjects': scratch.append(lists, 'target_sources(LinkInterfaceObjects INTERFACE '
                                                   '$<TARGET_OBJECTS:scriptingObjects>)\n'),
        }
        scratch.append(lists, 'target_link_options(LinkOptions INTERFACE $<TARGET_FILE:scripting>)\n')
        scratch.write('scripting/links.cmake', 'target_link_libraries(LinkInclude PUBLIC scripting)\n')
        scratch.write('libs/cpp/MTools/.hidden/CMakeLists.txt', 'target_link_libraries(LinkHidden PUBLIC scripting)\n')
        return lines

    def test_links_however_written_name_their_line(self):
        for name in ('LinkComment', 'LinkSetProperty', 'LinkTargetProperties', 'LinkFlags', 'LinkImported'):
            with self.subTest(name=name):
                self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: %s ' % (self.expected[name], name),
                                    ' scripting, which lies above it')

    def test_link_files_pulled_in_from_elsewhere(self):
        self.assertReported('scripting/links.cmake:1 (from libs/cpp/MTools/CMakeLists.txt:%d): LinkInclude '
                            % self.expected['LinkInclude'], ' scripting, which lies above it')
        self.assertReported('libs/cpp/MTools/.hidden/CMakeLists.txt:1: LinkHidden ', ' scripting, which lies above it')

    def test_link_options_naming_a_target_file(self):
        self.assertReported('the usage requirements of LinkOptions', 'LinkOptions links scripting, which lies above it')

    def test_objects_of_a_higher_target(self):
        self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: LinkObjects builds the objects of scriptingObjects, '
                            'which lies above it' % self.expected['LinkObjects'])
        # Sources handed to consumers carry the consumer's line in CMake's record.
        self.assertReported('the usage requirements of LinkInterfaceObjects', 'LinkInterfaceObjects hands its '
                            'consumers the objects of scriptingObjects, which lies above it')

    def test_only_the_first_step_up_is_named(self):
        # LinkComment reaches the framework only through scripting: the framework is scripting's own link.
        self.assertNotIn('LinkComment links QMWidgets', self.output)
        self.assertNotIn('LinkComment depends on QMWidgets', self.output)


class HeaderReachesUp(ScratchBuild):
    """A lower header that includes an upper one, read only by code of the upper folder or by moc's output: every
    object file that read it lies high enough, so only the header read alone shows the way up."""

    @classmethod
    def plant(cls, scratch):
        scratch.write('libs/cpp/MTools/Up.h', '#pragma once\n#include "%s"\n' % UPPER)
        # Found only through an include folder of the one target that reads it.
        scratch.write('libs/cpp/MTools/UpThroughReader.h', '#pragma once\n#include <Editor.h>\n')
        scratch.append('app/JSMainWindow.cpp', '#include "MTools/Up.h"\n#include "MTools/UpThroughReader.h"\n')
        scratch.append('app/CMakeLists.txt',
                       'target_include_directories(app PRIVATE ${PROJECT_SOURCE_DIR}/scripting/editor)\n')
        # moc's output of the whole library is one object file, which lies as high as the library's highest folder.
        scratch.write('scripting/engine/Signals.h', '#pragma once\n#include <QObject>\n'
                      '#include "scripting/windows/MainWindow.h"\n'
                      'class Signals : public QObject\n{\n    Q_OBJECT\nsignals:\n    void ran();\n};\n')
        scratch.append('scripting/CMakeLists.txt', 'find_package(Qt5 COMPONENTS Core REQUIRED)\n'
                       'target_sources(scripting PRIVATE engine/Signals.h)\n'
                       'set_target_properties(scripting PROPERTIES AUTOMOC ON)\n'
                       'target_link_libraries(scripting PUBLIC Qt5::Core)\n')

    def test_a_header_read_only_from_above(self):
        self.assertReported('libs/cpp/MTools/Up.h (read alone with the flags of MTools) read %s, which lies above '
                            'it: libs/cpp/MTools (1) reads scripting/editor (' % UPPER)

    def test_a_header_that_only_its_reader_can_read(self):
        self.assertReported('libs/cpp/MTools/UpThroughReader.h (read alone with the flags of app) read %s, which '
                            'lies above it' % UPPER, 'include folder scripting/editor, added at app/CMakeLists.txt:')

    def test_a_header_read_only_by_moc_output(self):
        self.assertReported('scripting/engine/Signals.h (read alone with the flags of scripting) read '
                            'scripting/windows/MainWindow.h, which lies above it: scripting/engine (')

    def test_the_code_that_read_them_is_not_blamed(self):
        self.assertNotIn('app/JSMainWindow.cpp read', self.output)
        self.assertNotIn('mocs_compilation.cpp read', self.output)


class Unplaceable(ScratchBuild):
    """What the check cannot place in the order is refused, not passed."""

    @classmethod
    def plant(cls, scratch):
        lists = 'libs/cpp/MTools/CMakeLists.txt'
        scratch.append('libs/cpp/MTools/Base32.cpp', '#include "tests/support/Helper.h"\n')
        scratch.write('scripts/Stray.cpp', 'int stray() { return 0; }\n')
        scratch.write('tools/CMakeLists.txt', 'add_library(Tool STATIC tool.cpp)\n')
        scratch.write('tools/tool.cpp', 'int tool() { return 0; }\n')
        scratch.write('prebuilt/libthing.a', '')
        outside = os.path.join(scratch.folder, 'outside')
        os.makedirs(outside)
        with open(os.path.join(outside, 'Far.h'), 'w') as file:
            file.write('int far();\n')
        with open(os.path.join(outside, 'Far.cpp'), 'w') as file:
            file.write('int far() { return 0; }\n')
        os.symlink(outside, scratch.path('libs/cpp/MTools/outside'))
        os.symlink(os.path.join(outside, 'Far.cpp'), scratch.path('libs/cpp/MTools/Linked.cpp'))
        scratch.write('libs/cpp/MTools/ViaOutside.cpp', '#include "outside/Far.h"\n')
        lines = {
            'stray': scratch.append(lists, 'target_sources(MTools PRIVATE ${PROJECT_SOURCE_DIR}/scripts/Stray.cpp '
                                    'ViaOutside.cpp Linked.cpp)\n'),
            'prebuilt': scratch.append(lists, 'target_link_libraries(MTools PUBLIC '
                                       '${PROJECT_SOURCE_DIR}/prebuilt/libthing.a)\n'),
        }
        scratch.append(lists, 'configure_file(Base32.cpp ${CMAKE_CURRENT_BINARY_DIR}/Copied.cpp COPYONLY)\n'
                       'target_sources(MTools PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Copied.cpp)\n')
        # MUI added after scripting, which lies above it; and a folder in no place of the order.
        top = scratch.path('CMakeLists.txt')
        with open(top, encoding='utf-8') as file:
            text = file.read()
        moved = text.replace('add_subdirectory(libs/cpp/MUI)\n', '').replace(
            'add_subdirectory(app)\n',
            'add_subdirectory(libs/cpp/MUI)\nadd_subdirectory(app)\nadd_subdirectory(tools)\n')
        scratch.write('CMakeLists.txt', moved)
        return lines

    def test_a_header_of_the_tests(self):
        self.assertReported('libs/cpp/MTools/Base32.cpp read tests/support/Helper.h',
                            'belongs to the tests, benchmarks and fuzz harnesses')

    def test_sources_in_no_folder_of_the_order(self):
        self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: the target MTools builds scripts/Stray.cpp'
                            % self.expected['stray'], 'lies in no folder of the order')
        self.assertReported('tools/CMakeLists.txt:1: the target Tool builds tools/tool.cpp',
                            'lies in no folder of the order')

    def test_a_source_made_by_the_build(self):
        self.assertReported('MTools builds the build\'s libs/cpp/MTools/Copied.cpp',
                            'made outside the code generators')

    def test_a_link_that_leads_out_of_the_tree(self):
        self.assertReported('libs/cpp/MTools/ViaOutside.cpp read ', 'a link in the tree leads out of it')
        self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: the target MTools builds libs/cpp/MTools/Linked.cpp'
                            % self.expected['stray'], 'lies in no folder of the order')

    def test_a_library_file_in_no_folder_of_the_order(self):
        self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: MTools links prebuilt/libthing.a'
                            % self.expected['prebuilt'], 'cannot place')

    def test_folders_added_out_of_order(self):
        self.assertReported('CMakeLists.txt adds libs/cpp/MUI after scripting, which lies above it')


class SymbolForms(ScratchBuild):
    """Calls up the order that no include and no link shows: a function or a signal of a higher folder, declared by
    the caller itself. The linker resolves them in the program only, so the object files' symbols tell."""

    @classmethod
    def plant(cls, scratch):
        scratch.write('libs/cpp/MTools/Declared.cpp', 'int editor();\nint declared() { return editor(); }\n')
        # Inside a library that spans several folders: the application core calls a dialog.
        scratch.write('libs/cpp/QMWidgets/app/Cycle.cpp', 'int about();\nint cycle() { return about(); }\n')
        scratch.append('libs/cpp/QMWidgets/CMakeLists.txt', 'target_sources(QMWidgets PRIVATE app/Cycle.cpp)\n')
        # Declared by hand too, but defined below, or by the system alone.
        scratch.write('libs/cpp/MUI/Below.cpp', 'int base32();\nextern "C" char *getenv(const char *);\n'
                      'int below() { return base32() + (getenv("HOME") ? 1 : 0); }\n')
        scratch.append('libs/cpp/MTools/CMakeLists.txt', 'target_sources(MTools PRIVATE Declared.cpp)\n')
        scratch.append('libs/cpp/MUI/CMakeLists.txt', 'target_sources(MUI PRIVATE Below.cpp)\n')
        # moc's output of the whole library is one object file: what it defines for a class lies where the class does.
        signals = ('#pragma once\n#include <QObject>\nclass %s : public QObject\n{\n    Q_OBJECT\nsignals:\n'
                   '    void %s();\n};\n')
        scratch.write('scripting/engine/Signals.h', signals % ('Signals', 'ran'))
        scratch.write('scripting/windows/Window.h', signals % ('Window', 'closed'))
        scratch.write('scripting/engine/Emit.cpp', '#include "scripting/engine/Signals.h"\n'
                      'void emitRan(Signals *source) { emit source->ran(); }\n')
        scratch.write('scripting/engine/CloseWindow.cpp', 'class Window\n{\npublic:\n    void closed();\n};\n'
                      'void closeWindow(Window *window) { window->closed(); }\n')
        scratch.append('scripting/CMakeLists.txt', 'find_package(Qt5 COMPONENTS Core REQUIRED)\n'
                       'target_sources(scripting PRIVATE engine/Signals.h windows/Window.h engine/Emit.cpp '
                       'engine/CloseWindow.cpp)\n'
                       'set_target_properties(scripting PROPERTIES AUTOMOC ON)\n'
                       'target_link_libraries(scripting PUBLIC Qt5::Core)\n')

    def test_a_function_of_a_higher_folder(self):
        self.assertReported('libs/cpp/MTools/Declared.cpp: its object file the build\'s libs/cpp/MTools/CMakeFiles/'
                            'MTools.dir/Declared.cpp.o uses editor(), which only code above it defines, lowest '
                            'scripting/editor/Editor.cpp: libs/cpp/MTools (1) uses scripting/editor (')

    def test_a_cycle_inside_one_library(self):
        self.assertReported('libs/cpp/QMWidgets/app/Cycle.cpp: ', 'uses about(), which only code above it defines, '
                            'lowest libs/cpp/QMWidgets/dialogs/AboutDialog.cpp: libs/cpp/QMWidgets/app (12) uses '
                            'libs/cpp/QMWidgets/dialogs (15)')

    def test_a_signal_that_moc_defines_above(self):
        self.assertReported('scripting/engine/CloseWindow.cpp: ', 'uses Window::closed(), which only code above it '
                            'defines, lowest scripting/windows/Window.h: scripting/engine (')

    def test_nothing_else(self):
        # Not Below.cpp, whose symbols lie below it or outside the tree; not Emit.cpp, whose signal moc defined in
        # the same object file as Window's.
        self.assertAlarms(3)


def plant_harmless(scratch):
    """Forms of a sound build that the check must pass: generated headers in the folder of their readers or
    below, precompiled headers, and a unity build of a library that spans several folders."""
    scratch.write('app/version.h.in', '#pragma once\n#define TARSEL_VERSION "@PROJECT_NAME@"\n')
    scratch.append('app/CMakeLists.txt',
                   'configure_file(version.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/version.h)\n'
                   'target_include_directories(tarsel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)\n')
    scratch.append('app/main.cpp', '#include "version.h"\n')
    scratch.write('libs/cpp/MTools/Config.h.in', '#pragma once\n#define BASE 32\n')
    scratch.append('libs/cpp/MTools/CMakeLists.txt',
                   'configure_file(Config.h.in ${CMAKE_CURRENT_BINARY_DIR}/include/MTools/Config.h)\n'
                   'target_include_directories(MTools PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/include)\n')
    # A lower header that only app's include folders find: read alone with app's flags, less app's own
    # precompiled header, which that header does not read.
    scratch.write('libs/cpp/MTools/ReadFromAbove.h', '#pragma once\n#include <Base32.h>\n')
    scratch.append('app/JSMainWindow.cpp', '#include "MTools/Config.h"\n#include "MTools/ReadFromAbove.h"\n')
    scratch.append('app/CMakeLists.txt',
                   'target_include_directories(app PRIVATE ${PROJECT_SOURCE_DIR}/libs/cpp/MTools)\n'
                   'target_precompile_headers(app PRIVATE ${PROJECT_SOURCE_DIR}/scripting/editor/Editor.h <vector>)\n')
    scratch.append('libs/cpp/QMWidgets/CMakeLists.txt',
                   'target_precompile_headers(QMWidgets PRIVATE app/App.h <string>)\n')
    # The batch holds the editor and the window that uses it, and the engine below both.
    scratch.append('scripting/windows/MainWindow.cpp', '#include "scripting/editor/Editor.h"\n'
                   'int windowEditor() { return editor(); }\n')
    scratch.append('scripting/CMakeLists.txt', 'set_target_properties(scripting PROPERTIES UNITY_BUILD ON)\n')


class HarmlessForms(ScratchBuild):
    """Generated headers, precompiled headers and a unity build, each where a sound build puts them."""

    @classmethod
    def plant(cls, scratch):
        plant_harmless(scratch)

    def test_no_alarm(self):
        self.assertEqual((self.status, self.output), (0, ''))


class NinjaBuild(ScratchBuild):
    """The whole check on a build of the Ninja generator, which keeps what each compilation read in its own log and
    runs every command in the build folder: the harmless forms pass, and one include, one symbol and one link up
    the order are named, nothing more."""

    generator = 'Ninja'

    @classmethod
    def plant(cls, scratch):
        plant_harmless(scratch)
        scratch.write('libs/cpp/MUI/ViaParent.cpp', '#include "../../../%s"\n' % UPPER)
        scratch.write('libs/cpp/MTools/Declared.cpp', 'int editor();\nint declared() { return editor(); }\n')
        scratch.write('libs/cpp/MTools/Link.cpp', 'int link() { return 0; }\n')
        scratch.append('libs/cpp/MUI/CMakeLists.txt', 'target_sources(MUI PRIVATE ViaParent.cpp)\n')
        return {'link': scratch.append('libs/cpp/MTools/CMakeLists.txt', 'target_sources(MTools PRIVATE Declared.cpp)\n'
                                       'add_library(LinkUp STATIC Link.cpp)\n'
                                       'target_link_libraries(LinkUp PUBLIC scripting)\n') + 2}

    def test_built_with_ninja(self):
        self.assertTrue(os.path.exists(os.path.join(self.scratch.build, '.ninja_deps')))

    def test_the_planted_faults_and_nothing_else(self):
        self.assertReported('libs/cpp/MUI/ViaParent.cpp read %s' % UPPER,
                            'written at libs/cpp/MUI/ViaParent.cpp:1 as "../../../%s"' % UPPER)
        self.assertReported('libs/cpp/MTools/Declared.cpp: ', 'uses editor(), which only code above it defines')
        self.assertReported('libs/cpp/MTools/CMakeLists.txt:%d: LinkUp ' % self.expected['link'],
                            ' scripting, which lies above it')
        self.assertAlarms(3)


class CleanTree(ScratchBuild):
    """Includes and links that the compiler and CMake never act on raise no alarm; a missing record does."""

    @classmethod
    def plant(cls, scratch):
        scratch.append('libs/cpp/MTools/Base32.cpp', '#if 0\n#include "%s"\n#endif\n'
                       '/* #include "%s"\n#include "scripting/windows/MainWindow.h" */\n' % (UPPER, UPPER))
        scratch.append('libs/cpp/MTools/CMakeLists.txt', '#[[ target_link_libraries(MTools PUBLIC scripting)\n'
                       'target_include_directories(MTools PUBLIC ${PROJECT_SOURCE_DIR}/scripting) ]]\n'
                       '# target_link_libraries(MTools PUBLIC scripting)\n')

    def test_disabled_and_commented_includes_and_links_pass(self):
        self.assertEqual((self.status, self.output), (0, ''))

    def test_an_object_file_without_its_record_is_refused(self):
        # Make's record of one object file, or Ninja's of them all.
        record = os.path.join(self.scratch.build, '.ninja_deps')
        if not os.path.exists(record):
            record = os.path.join(self.scratch.build, 'libs/cpp/MTools/CMakeFiles/MTools.dir/Base32.cpp.o.d')
        kept = record + '.kept'
        os.rename(record, kept)
        self.addCleanup(os.rename, kept, record)
        status, output = self.scratch.check()
        self.assertEqual(status, 1, output)
        self.assertIn('no record tells what libs/cpp/MTools/Base32.cpp read for MTools', output)


if __name__ == '__main__':
    unittest.main()
