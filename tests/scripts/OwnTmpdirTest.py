#!/usr/bin/env python3
"""The tests' launcher, tests/support/with-own-tmpdir: whichever way the test
program ends, the temporary folder it was given is gone afterwards, the
program's own status is passed on, and a crash is still a crash."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LAUNCHER = os.path.join(REPOSITORY, "tests", "support", "with-own-tmpdir")

# Each program leaves a file and a folder in its TMPDIR, then ends its way.
LEAVE = 'mkdir -p "$TMPDIR/folder" && touch "$TMPDIR/file" "$TMPDIR/folder/file"; '
CASES = [
    ("a pass", LEAVE + "exit 0", 0),
    ("a failure", LEAVE + "exit 1", 1),
    ("a crash", LEAVE + "kill -SEGV $$", -signal.SIGSEGV),
    ("an abort", LEAVE + "kill -ABRT $$", -signal.SIGABRT),
    # A death test's child: a process of its own that ends without cleaning up.
    ("a child that left its files", '(' + LEAVE + 'exit 3); exit 0', 0),
]


class OwnTmpdir(unittest.TestCase):
    def test_nothing_is_left_whichever_way_the_program_ends(self):
        for name, script, status in CASES:
            with self.subTest(name):
                base = tempfile.mkdtemp(prefix="ruvo-launcher-")
                try:
                    result = subprocess.run([LAUNCHER, "sh", "-c", script],
                                            env=dict(os.environ, TMPDIR=base),
                                            capture_output=True, text=True, timeout=60)
                    self.assertEqual(result.returncode, status, result.stderr)
                    self.assertEqual(os.listdir(base), [])
                finally:
                    shutil.rmtree(base)

    def test_the_program_gets_a_folder_of_its_own_inside_the_temporary_folder(self):
        base = tempfile.mkdtemp(prefix="ruvo-launcher-")
        try:
            result = subprocess.run([LAUNCHER, "sh", "-c", 'echo "$TMPDIR"; test -d "$TMPDIR"'],
                                    env=dict(os.environ, TMPDIR=base), capture_output=True,
                                    text=True, timeout=60)
            self.assertEqual(result.returncode, 0)
            own = result.stdout.strip()
            self.assertEqual(os.path.dirname(own), base)
            self.assertNotEqual(own, base)
        finally:
            shutil.rmtree(base)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
