#!/usr/bin/env python3
"""scripts/check-layers on a small tree of its own: the tree as it is passes,
and each wrong include put into it fails, named by file, line and include."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers")

TABLE = """\
# Architecture

## What each folder may include

| folder | may include |
|---|---|
| `platform/rtl` | `rtl/` |
| `platform/vcl` | `vcl/`, `rtl/`, Qt |
| `numstrct` | `numstrct/`, `rtl/` |
| `realedit` | `realedit/`, `numstrct/`, `vcl/`, `rtl/` |
| `widgets` | `widgets/`, what `realedit` may include, Qt |
| `tests/<folder>` | what `<folder>` may include, `tests/support/` and GoogleTest; Qt where `<folder>` may include `vcl/` |
| `tests/support` | `tests/support/`, `rtl/`, GoogleTest |

## Next
"""

FILES = {
    "platform/rtl/Types.h": '#pragma once\n#include <cstdint>\n',
    "platform/vcl/Forms.h": '#pragma once\n#include <QWidget>\n#include "rtl/Types.h"\n',
    "numstrct/NumberReading.h": '#pragma once\n',
    "numstrct/NumStrCt.h": textwrap.dedent("""\
        #pragma once
        #include "NumberReading.h"
        #include "rtl/Types.h"
        /* Not an include of this file:
        #include "vcl/Forms.h"
        */
        """),
    "realedit/RealEdit.h": '#pragma once\n#include "numstrct/NumStrCt.h"\n#include "vcl/Forms.h"\n',
    "widgets/Widget.cpp": '#include <QLineEdit>\n#include "realedit/RealEdit.h"\n',
    "tests/support/Guard.h": '#pragma once\n#include <gtest/gtest.h>\n#include "rtl/Types.h"\n',
    "tests/numstrct/ReadingTest.cpp": textwrap.dedent("""\
        #include <gtest/gtest.h>
        #include "Guard.h"
        #include "numstrct/NumStrCt.h"
        const char* kProgram = R"(
        #include <QWidget>
        )";
        """),
    "tests/realedit/KeysTest.cpp": '#include <QLineEdit>\n#include "realedit/RealEdit.h"\n',
}


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.fresh_tree()

    def fresh_tree(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        self.write("docs/architecture.md", TABLE)
        for path, text in FILES.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def append(self, path, line):
        with open(os.path.join(self.root, path), encoding="utf-8") as f:
            lines = f.read().count("\n")
        with open(os.path.join(self.root, path), "a", encoding="utf-8") as f:
            f.write(line + "\n")
        return lines + 1

    def check(self):
        run = subprocess.run([sys.executable, SCRIPT, "--root", self.root],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_the_tree_as_written_passes(self):
        code, out = self.check()
        self.assertEqual(code, 0, out)
        self.assertIn("9 files keep the layers", out)

    def test_a_wrong_include_fails_by_file_line_and_include(self):
        cases = [
            # file, include, what the message says about it
            ("platform/rtl/Types.h", '#include "vcl/Forms.h"', "which is platform/vcl/Forms.h"),
            ("numstrct/NumStrCt.h", '#include "realedit/RealEdit.h"', "which is realedit/"),
            ("numstrct/NumStrCt.h", '#include "Forms.h"', "which is platform/vcl/Forms.h"),
            ("numstrct/NumStrCt.h", "#include <QString>", "a Qt header"),
            ("realedit/RealEdit.h", "#include <QLineEdit>", "a Qt header"),
            ("numstrct/NumStrCt.h", "#include <gtest/gtest.h>", "a GoogleTest header"),
            ("tests/numstrct/ReadingTest.cpp", "#include <QWidget>", "a Qt header"),
            ("tests/support/Guard.h", '#include "vcl/Forms.h"', "which is platform/vcl/"),
            ("widgets/Widget.cpp", '#include "tests/support/Guard.h"', "which is tests/support/"),
        ]
        for path, include, why in cases:
            with self.subTest(path=path, include=include):
                self.fresh_tree()
                line = self.append(path, include)
                code, out = self.check()
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:{line}: {include}, {why}", out)

    def test_a_folder_without_a_row_fails(self):
        self.write("graph/paint/Painter.cpp", '#include "rtl/Types.h"\n')
        code, out = self.check()
        self.assertEqual(code, 1, out)
        self.assertIn("graph/paint/Painter.cpp: no row", out)

    def test_a_row_naming_what_is_not_there_is_an_error_of_the_table(self):
        self.write("docs/architecture.md",
                   TABLE.replace("what `realedit` may include", "what `realedits` may include"))
        code, out = self.check()
        self.assertEqual(code, 2, out)
        self.assertIn("`realedits` is neither a folder of a row", out)


if __name__ == "__main__":
    unittest.main()
