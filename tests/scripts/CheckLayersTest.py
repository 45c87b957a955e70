#!/usr/bin/env python3
"""The layer check: a small tree with the repository's layer order, one include
added per case, and the repository itself, which must pass."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(REPOSITORY, "scripts", "check-layers")

# A header in every layer, the library's inner one among them, and test helpers.
HEADERS = [
    "library/RuvoM6.h", "library/TrailBlur.h", "platform/SafeFile.h", "services/RunState.h",
    "templates/TemplateFile.h", "engine/ShowLoop.h", "controls/Twips.h", "info/AboutWindow.h",
    "video/VideoWindow.h", "dialogs/PropertiesDialog.h", "host/Startup.h",
    "tests/support/TempConfigHome.h", "tests/engine/FakeRuvoLibrary.h",
    "tests/dialogs/PropertiesDialogFixture.h", "tests/support/RendererScenes.h",
]

# (file, the folder/file it includes, None when allowed, else the reason the
# report gives after file, line and include; a report about the whole file or
# folder starts with its name instead)
CASES = [
    ("engine/ShowLoop.cpp", "engine/ShowLoop.h", None),
    ("engine/ShowLoop.cpp", "services/RunState.h", None),
    ("engine/ShowLoop.cpp", "library/RuvoM6.h", None),
    ("engine/ShowLoop.cpp", "dialogs/PropertiesDialog.h", "engine/ may not include dialogs/"),
    ("services/RunState.cpp", "host/Startup.h", "services/ may not include host/"),
    ("info/AboutWindow.cpp", "video/VideoWindow.h", "info/ and video/ are one level"),
    ("engine/ShowLoop.cpp", "library/TrailBlur.h", "library/TrailBlur.h is inner to library/"),
    ("library/TrailBlur.cpp", "library/TrailBlur.h", None),
    ("library/TrailBlur.cpp", "platform/SafeFile.h", "library/ may not include platform/"),
    ("host/Main.cpp", "tests/support/TempConfigHome.h", "host/ may not include tests/"),
    ("engine/ShowLoop.cpp", "ShowLoop.h", "the include names no folder"),
    ("engine/ShowLoop.cpp", "settings/TemplateFile.h", "settings/ is no layer"),
    # Tests stand at the level of the folder they mirror.
    ("tests/library/TrailBlurTest.cpp", "library/TrailBlur.h", None),
    ("tests/engine/ShowLoopTest.cpp", "templates/TemplateFile.h", None),
    ("tests/engine/ShowLoopTest.cpp", "controls/Twips.h", "tests/engine/ may not include controls/"),
    ("tests/engine/ShowLoopTest.cpp", "library/TrailBlur.h", "library/TrailBlur.h is inner to library/"),
    ("tests/video/VideoTest.cpp", "info/AboutWindow.h", "tests/video/ and info/ are one level"),
    ("tests/dialogs/DialogTest.cpp", "tests/engine/FakeRuvoLibrary.h", None),
    ("tests/engine/ShowLoopTest.cpp", "tests/dialogs/PropertiesDialogFixture.h",
     "tests/engine/ may not include tests/dialogs/"),
    ("tests/platform/SafeFileTest.cpp", "tests/support/TempConfigHome.h", None),
    ("tests/support/TempConfigHome.h", "platform/SafeFile.h", None),
    ("tests/support/TempConfigHome.h", "services/RunState.h", "tests/support/ may not include services/"),
    ("tests/gadgets/GadgetTest.cpp", "engine/ShowLoop.h",
     "tests/gadgets/GadgetTest.cpp: tests/gadgets/ mirrors no layer"),
    # Benchmarks measure every layer; tools see what the folders export.
    ("bench/TrailBlurBench.cpp", "library/TrailBlur.h", None),
    ("bench/ShowLoopBench.cpp", "host/Startup.h", None),
    ("bench/ShowLoopBench.cpp", "tests/engine/FakeRuvoLibrary.h", "bench/ may include tests/support/ only"),
    # The fuzz harnesses too: any header of any folder.
    ("fuzz/RegistryFileFuzzer.cpp", "library/TrailBlur.h", None),
    ("fuzz/CommandLineFuzzer.cpp", "host/Startup.h", None),
    ("fuzz/CommandLineFuzzer.cpp", "fuzz/FuzzCheck.h", None),
    ("fuzz/CommandLineFuzzer.cpp", "tests/engine/FakeRuvoLibrary.h",
     "fuzz/ may include tests/support/ only"),
    ("host/Main.cpp", "fuzz/FuzzCheck.h", "host/ may not include fuzz/"),
    ("tools/Snapshot.cpp", "tests/support/RendererScenes.h", None),
    ("tools/Snapshot.cpp", "library/TrailBlur.h", "library/TrailBlur.h is inner to library/"),
    # C++ files in a folder the order does not name.
    ("gadgets/Gadget.cpp", "engine/ShowLoop.h", "gadgets/: holds C++ files but is no layer"),
]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


def check(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ruvo-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(os.path.join(REPOSITORY, "scripts", "layers.txt"),
                    os.path.join(self.root, "scripts", "layers.txt"))
        for header in HEADERS:
            write(self.root, header, "#pragma once\n")

    def test_the_fixture_alone_passes(self):
        code, report = check(self.root)
        self.assertEqual(code, 0, report)

    def test_each_include_is_allowed_or_reported_with_file_line_and_folders(self):
        for path, included, expected in CASES:
            with self.subTest(path=path, include=included):
                full = os.path.join(self.root, path)
                write(self.root, path, f'// A file of the fixture.\n\n#include "{included}"\n')
                code, report = check(self.root)
                os.remove(full)
                if expected is None:
                    self.assertEqual(code, 0, report)
                    continue
                self.assertEqual(code, 1, report)
                if expected.startswith(path.split("/")[0]):
                    self.assertIn(expected, report)
                else:
                    self.assertIn(f'{path}:3: #include "{included}": {expected}', report)

    def test_an_upward_include_names_the_file_the_line_and_both_folders(self):
        write(self.root, "engine/PropertyCycling.cpp",
              '#include "engine/ShowLoop.h"\n#include <string>\n#include "controls/Twips.h"\n')
        code, report = check(self.root)
        self.assertEqual(code, 1)
        self.assertIn('engine/PropertyCycling.cpp:3: #include "controls/Twips.h": '
                      "engine/ may not include controls/, which is a higher layer", report)

    def test_a_layer_that_is_missing_from_the_tree_is_reported(self):
        shutil.rmtree(os.path.join(self.root, "templates"))
        code, report = check(self.root)
        self.assertEqual(code, 1)
        self.assertIn("the layer templates/ does not exist", report)

    def test_the_repository_follows_its_layers(self):
        code, report = check(REPOSITORY)
        self.assertEqual(code, 0, report)


if __name__ == "__main__":
    unittest.main()
