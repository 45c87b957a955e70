#!/usr/bin/env python3
"""The Debian package: built once from the build folder with cpack, then
checked by lintian (where it is installed) and for what lintian does not
judge: the dependencies worked out from the binaries, the fonts it
recommends, no maintainer scripts, and a changelog of its own version."""

import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

CPACK, BUILD_FOLDER = sys.argv[1], sys.argv[2]


def control_field(control, name):
    for line in control.splitlines():
        if line.startswith(name + ":"):
            return line[len(name) + 1:].strip()
    return None


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="ruvo-package-")
        build = subprocess.run(
            [CPACK, "-G", "DEB", "--config", os.path.join(BUILD_FOLDER, "CPackConfig.cmake"),
             "-B", cls.folder], capture_output=True, text=True)
        packages = [name for name in os.listdir(cls.folder) if name.endswith(".deb")]
        cls.package = os.path.join(cls.folder, packages[0]) if packages else None
        cls.build_report = build.stdout + build.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def setUp(self):
        self.assertIsNotNone(self.package, "cpack made no package:\n" + self.build_report)

    def test_lintian_finds_no_error(self):
        if not shutil.which("lintian"):
            self.skipTest("lintian is not installed (scripts/setup installs it)")
        # lintian leaves a cache file in the temporary folder: this test's own.
        result = subprocess.run(["lintian", "--fail-on", "error", self.package],
                                capture_output=True, text=True,
                                env=dict(os.environ, TMPDIR=self.folder))
        errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def control(self):
        return subprocess.run(["dpkg-deb", "--field", self.package], capture_output=True,
                              text=True, check=True).stdout

    def test_control_has_the_dependencies_and_no_maintainer_scripts(self):
        control = self.control()
        # Worked out from the program and its library.
        depends = control_field(control, "Depends") or ""
        for package in ("libc6", "libqt6widgets6"):
            self.assertIn(package, depends)
        self.assertEqual(control_field(control, "Recommends"),
                         "fonts-liberation2 | fonts-liberation")
        # The private library needs no ldconfig, so nothing runs on install.
        members = subprocess.run(["dpkg-deb", "--ctrl-tarfile", self.package],
                                 capture_output=True, check=True).stdout
        listing = subprocess.run(["tar", "-t"], input=members, capture_output=True,
                                 check=True).stdout.decode().split()
        scripts = [m for m in listing if os.path.basename(m) in
                   ("preinst", "postinst", "prerm", "postrm", "triggers")]
        self.assertEqual(scripts, [])

    def test_installed_size_is_the_size_of_what_it_installs(self):
        # Counted as dpkg-gencontrol does: each file and link its own size in
        # whole KiB rounded up, each folder 1 KiB. The program's link for
        # XScreenSaver counts as a link, not as a second program.
        files = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.package],
                               capture_output=True, check=True).stdout
        kib = 0
        with tarfile.open(fileobj=io.BytesIO(files)) as tar:
            for member in tar.getmembers():
                if member.name in (".", "./"):
                    continue
                if member.isdir():
                    kib += 1
                elif member.issym():
                    kib += (len(member.linkname) + 1023) // 1024
                else:
                    kib += (member.size + 1023) // 1024
        self.assertEqual(int(control_field(self.control(), "Installed-Size")), kib)

    def test_the_changelog_starts_with_the_packages_version(self):
        files = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.package],
                               capture_output=True, check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(files)) as tar:
            changelog = tar.extractfile("./usr/share/doc/ruvo-zarurovev/changelog.gz").read()
        latest = re.match(r"ruvo-zarurovev \(([^)]+)\)", gzip.decompress(changelog).decode())
        self.assertIsNotNone(latest, "the changelog does not begin with an entry")
        self.assertEqual(latest.group(1), control_field(self.control(), "Version"))


if __name__ == "__main__":
    # 77 tells CTest that every check that could run passed but one was skipped.
    result = unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result
    sys.exit(1 if not result.wasSuccessful() else 77 if result.skipped else 0)
