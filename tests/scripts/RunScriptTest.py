#!/usr/bin/env python3
"""scripts/run and scripts/build on a small Qt project of their own: an up-to-date
build starts the program at once with nothing printed but the program's own
output, and a class that a change adds to a target after a build is still
moc'ed."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

CMAKE_LISTS = """cmake_minimum_required(VERSION 3.25)
project(RunFixture CXX)
set(CMAKE_AUTOMOC ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
include(${CMAKE_CURRENT_SOURCE_DIR}/extra.cmake OPTIONAL)
find_package(Qt6 REQUIRED COMPONENTS Core)
file(GLOB NOTES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/notes/*)
add_executable(zarurovev Main.cpp Ticker.cpp ${EXTRA_SOURCES})
target_link_libraries(zarurovev PRIVATE Qt6::Core)
"""

MAIN = """#include <cstdio>
#include "Ticker.h"
int main(int argc, char** argv) {
  Ticker ticker;
  std::printf("fixture ran with %d words: %s\\n", argc - 1, ticker.name());
  return 0;
}
"""

TICKER_CPP = """#include "Ticker.h"
const char* Ticker::name() const { return "ticker"; }
"""

TICKER_H = """#pragma once
class Ticker {
 public:
  const char* name() const;
};
"""

# A QObject class that a change adds to the target: it links only when moc
# has run on its header.
CLOCK_H = """#pragma once
#include <QObject>
class Clock : public QObject {
  Q_OBJECT
 signals:
  void ticked();
};
"""
CLOCK_CPP = """#include "Clock.h"
void MakeClock() { Clock clock; }
"""


class RunScript(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="ruvo-run-script-")
        self.addCleanup(shutil.rmtree, self.tree)
        os.mkdir(os.path.join(self.tree, "scripts"))
        for script in ("run", "build", "setup"):
            shutil.copy2(os.path.join(REPOSITORY, "scripts", script),
                         os.path.join(self.tree, "scripts", script))
        os.mkdir(os.path.join(self.tree, "notes"))
        self.write("notes/readme.txt", "a globbed folder, re-checked by every build\n")
        self.write("CMakeLists.txt", CMAKE_LISTS)
        self.write("Main.cpp", MAIN)
        self.write("Ticker.cpp", TICKER_CPP)
        self.write("Ticker.h", TICKER_H)

    def write(self, name, text):
        with open(os.path.join(self.tree, name), "w") as file:
            file.write(text)

    def script(self, *words):
        return subprocess.run([os.path.join(self.tree, "scripts", words[0]), *words[1:]],
                              capture_output=True, text=True, timeout=600)

    def test_an_up_to_date_build_runs_the_program_at_once_and_quietly(self):
        first = self.script("run", "/S", "x")
        self.assertEqual(first.returncode, 0, first.stdout + first.stderr)
        self.assertIn("fixture ran with 2 words: ticker", first.stdout)
        for _ in range(2):
            again = self.script("run", "/S", "x")
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertEqual(again.stdout, "fixture ran with 2 words: ticker\n")
            self.assertEqual(again.stderr, "")

    def test_a_qobject_class_added_after_a_build_is_mocd(self):
        built = self.script("build", "build")
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        # A second later, so the new files are newer than anything the build made.
        time.sleep(1.1)
        self.write("Clock.h", CLOCK_H)
        self.write("Clock.cpp", CLOCK_CPP)
        self.write("extra.cmake", "set(EXTRA_SOURCES Clock.cpp)\n")
        rebuilt = self.script("build", "build")
        self.assertEqual(rebuilt.returncode, 0, rebuilt.stdout + rebuilt.stderr)
        ran = subprocess.run([os.path.join(self.tree, "build", "bin", "zarurovev")],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(ran.stdout, "fixture ran with 0 words: ticker\n")

    def test_a_failed_build_fails_the_script(self):
        self.write("Ticker.cpp", "this is not C++\n")
        result = self.script("run")
        self.assertNotEqual(result.returncode, 0)
        self.assertNotIn("fixture ran", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
