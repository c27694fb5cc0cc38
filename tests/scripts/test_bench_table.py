#!/usr/bin/env python3
"""Runs scripts/bench_table.sh on stubbed benchmarks that crash, hang or pass.

    test_bench_table.py STUB      (STUB: the bench_table_stub program)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STUB = None
# Only a hang of the runner itself ends here: ten times its longest case.
BOUND_SECONDS = 300


class BenchTableTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='bench_table_')
        self.addCleanup(shutil.rmtree, self.folder)

    def run_table(self, benchmarks):
        """Runs the table on benchmarks, (name, stub mode, seconds) each; its exit status, output and time."""
        lines = []
        for name, mode, seconds in benchmarks:
            program = os.path.join(self.folder, name)
            with open(program, 'w') as file:
                file.write('#!/bin/sh\nexec "%s" %s\n' % (STUB, mode))
            os.chmod(program, 0o755)
            lines.append('%s\t%s\t%d\n' % (name, program, seconds))
        listing = os.path.join(self.folder, 'benchmarks.txt')
        with open(listing, 'w') as file:
            file.writelines(lines)
        started = time.monotonic()
        result = subprocess.run([os.path.join(ROOT, 'scripts', 'bench_table.sh'), listing], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, universal_newlines=True, timeout=BOUND_SECONDS)
        return result.returncode, result.stdout, time.monotonic() - started

    def rows(self, output, name):
        return [line.split() for line in output.splitlines() if line.startswith(name + ' ')]

    def test_rows_of_a_benchmark_that_passes(self):
        status, output, _ = self.run_table([('bench_Met', 'met', 60)])
        self.assertEqual(status, 0, output)
        self.assertEqual(self.rows(output, 'bench_Met'), [['bench_Met', 'rows', 'before', 'the', 'end', '1.00', 'ms',
                                                           '<=', '2', 'yes']])

    def test_a_crash_keeps_the_rows_printed_before_it(self):
        status, output, _ = self.run_table([('bench_Crash', 'crash', 60), ('bench_Met', 'met', 60)])
        self.assertEqual(status, 1, output)
        rows = self.rows(output, 'bench_Crash')
        self.assertIn(['bench_Crash', 'rows', 'before', 'the', 'end', '1.00', 'ms', '<=', '2', 'yes'], rows)
        self.assertIn(['bench_Crash', 'the', 'benchmark', 'crashed', '6', 'signal', '-', 'FAILED'], rows)
        # The others run all the same.
        self.assertEqual(len(self.rows(output, 'bench_Met')), 1, output)
        self.assertIn('1 row(s) FAILED', output)

    def test_a_hang_is_ended_at_its_bound(self):
        for mode in ('hang', 'stubborn'):
            with self.subTest(mode=mode):
                status, output, seconds = self.run_table([('bench_Hang', mode, 2)])
                self.assertEqual(status, 1, output)
                rows = self.rows(output, 'bench_Hang')
                self.assertIn(['bench_Hang', 'rows', 'before', 'the', 'end', '1.00', 'ms', '<=', '2', 'yes'], rows)
                self.assertIn(['bench_Hang', 'ended', 'at', 'its', 'time', 'bound', '2', 's', '-', 'FAILED'], rows)
                # The polite signal ends it at once; one that ignores it is killed ten seconds later.
                self.assertLess(seconds, 60, output)


if __name__ == '__main__':
    STUB = os.path.abspath(sys.argv.pop(1))
    unittest.main()
