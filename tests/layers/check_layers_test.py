#!/usr/bin/env python3
"""tools/check-layers on small trees of its own, under the checkout's real tools/layers.txt: each
kind of crossing it must refuse, and what it must let pass.

Usage: check_layers_test.py CHECKOUT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKOUT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))

# A tree every case starts from: two targets of two layers, a host on the public header.
BASE = {
    "include/vorka_estornos.h": "",
    "src/platform/db/Query.h": "#pragma once\n",
    "src/platform/db/CMakeLists.txt": "add_library(vorka_platform_db STATIC Query.cpp)\n"
                                      "add_library(vorka::platform_db ALIAS vorka_platform_db)\n",
    "src/platform/ui/Platform.h": "#pragma once\n",
    "src/platform/ui/Platform.cpp": '#include "platform/ui/Platform.h"\n#include <QWidget>\n',
    "src/platform/ui/CMakeLists.txt": "add_library(vorka_platform_ui STATIC Platform.cpp)\n",
    "src/platform/report/Report.h": "#pragma once\n",
    "src/forms/TF_Preview.cpp": '#include "platform/db/Query.h"\n#include "platform/ui/Platform.h"\n',
    "src/plugin/Exports.cpp": '#include "vorka_estornos.h"\n',
    "src/plugin/CMakeLists.txt": "add_library(vorka_estornos_api INTERFACE)\n"
                                 "add_library(vorka::estornos_api ALIAS vorka_estornos_api)\n",
    "host/HostSession.h": "#pragma once\n",
    "host/main.cpp": '#include "vorka_estornos.h"\n#include "HostSession.h"\n#include <QString>\n#include <dlfcn.h>\n',
    "host/CMakeLists.txt": "add_executable(vorka-host main.cpp)\n"
                           "target_include_directories(vorka-host PRIVATE ${VORKA_SOURCE_ROOT}/include)\n"
                           "target_link_libraries(vorka-host PRIVATE vorka::estornos_api Qt6::Widgets)\n",
    "tests/forms/FormsTest.cpp": '#include "plugin/Exports.cpp"\n',
}

# (what, files added to BASE, the rule that must fail or None when every rule holds, text of the fault)
CASES = [
    ("the base tree", {}, None, ""),
    ("an include of a lower line", {"src/forms/Controls.cpp": '#include "platform/db/Query.h"\n'}, None, ""),
    ("a commented include", {"src/platform/db/Query.cpp": '// #include "forms/TF_Preview.h"\n'}, None, ""),
    ("tests include anything", {"tests/ui/UiTest.cpp": '#include "plugin/Exports.cpp"\n'}, None, ""),
    ("an include of a line below",
     {"src/platform/ui/Masking.cpp": '#include "forms/TF_Preview.cpp"\n'}, "layers",
     "src/platform/ui/Masking.cpp:1: includes forms/TF_Preview.cpp of src/forms"),
    ("an include of another folder on the same line",
     {"src/platform/ui/Safe.cpp": '\n#include "platform/db/Query.h"\n'}, "layers",
     "src/platform/ui/Safe.cpp:2: includes platform/db/Query.h of src/platform/db"),
    ("an include by a path relative to the file",
     {"src/platform/ui/Safe.cpp": '#include "../db/Query.h"\n'}, "layers", "includes ../db/Query.h of src/platform/db"),
    ("an include in angle brackets",
     {"src/platform/ui/Safe.h": "#include <platform/report/Report.h>\n"}, "layers",
     "src/platform/ui/Safe.h:1: includes platform/report/Report.h of src/platform/report"),
    ("a feature including the public header",
     {"src/forms/Exported.cpp": '#include "vorka_estornos.h"\n'}, "layers", "includes vorka_estornos.h of include"),
    ("a folder in no layer", {"src/extras/Extra.cpp": ""}, "layers", "src/extras/Extra.cpp: in no layer"),
    ("a link to a target on the same line",
     {"src/platform/ui/CMakeLists.txt": "add_library(vorka_platform_ui STATIC Platform.cpp)\n"
                                        "target_link_libraries(vorka_platform_ui\n  PUBLIC Qt6::Widgets\n"
                                        "  PRIVATE vorka_platform_db)\n"}, "links",
     "src/platform/ui/CMakeLists.txt:2: vorka_platform_ui links vorka_platform_db of src/platform/db"),
    ("a link by alias to a target on the same line",
     {"src/platform/ui/CMakeLists.txt": "add_library(vorka_platform_ui STATIC Platform.cpp)\n"
                                        "target_link_libraries(vorka_platform_ui PRIVATE vorka::platform_db)\n"},
     "links", "vorka_platform_ui links vorka::platform_db of src/platform/db"),
    ("src/ on a library's include path",
     {"src/platform/ui/CMakeLists.txt": "add_library(vorka_platform_ui STATIC Platform.cpp)\n"
                                        "target_include_directories(vorka_platform_ui PUBLIC\n"
                                        "  ${VORKA_SOURCE_ROOT}/src)\n"},
     "include-dirs", "src/platform/ui/CMakeLists.txt:2: vorka_platform_ui has src/ on its include path"),
    ("a parent folder of src/ on a library's include path",
     {"src/forms/viewer/CMakeLists.txt": "target_include_directories(vorka_forms_viewer PUBLIC\n"
                                         "  $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/..>)\n"},
     "include-dirs", "vorka_forms_viewer has src/forms/ on its include path"),
    ("src/ on a test's include path",
     {"tests/forms/CMakeLists.txt": "target_include_directories(forms_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)\n"},
     "include-dirs", "tests/forms/CMakeLists.txt:1: forms_tests has src/ on its include path"),
    ("src/ on the include path of a folder's every target",
     {"tests/forms/CMakeLists.txt": "# (a comment)\ninclude_directories(${VORKA_SOURCE_ROOT}/src)\n"}, "include-dirs",
     "tests/forms/CMakeLists.txt:2: every target of the folder has src/ on its include path"),
    ("the host including a header of src/",
     {"host/main.cpp": '#include "vorka_estornos.h"\n#include "platform/db/Query.h"\n'}, "host",
     "host/main.cpp:2: includes platform/db/Query.h (src/platform/db/Query.h)"),
    ("the host including a header that is nowhere",
     {"host/main.cpp": '#include "platform/db/SafeText.h"\n'}, "host",
     "host/main.cpp:1: includes platform/db/SafeText.h (no file of host/)"),
    ("the host with src/ on its include path",
     {"host/CMakeLists.txt": "target_include_directories(vorka-host PRIVATE ${VORKA_SOURCE_ROOT}/include\n"
                             "  ${VORKA_SOURCE_ROOT}/src)\n"}, "host", "vorka-host has src/ on its include path"),
    ("the host linking a part of the library",
     {"host/CMakeLists.txt": "target_link_libraries(vorka-host PRIVATE vorka::estornos_api vorka_platform_db)\n"},
     "host", "vorka-host links vorka_platform_db of src/platform/db"),
]

RULES = ("layers", "links", "include-dirs", "host")


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, rule):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "tools"))
            shutil.copy(os.path.join(CHECKOUT, "tools", "layers.txt"), os.path.join(root, "tools"))
            for path, text in {**BASE, **files}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(text)
            return subprocess.run([os.path.join(CHECKOUT, "tools", "check-layers"), "--root", root, "--rule", rule],
                                  capture_output=True, text=True, check=False)

    def test_cases(self):
        for what, files, failing, fault in CASES:
            for rule in RULES:
                with self.subTest(case=what, rule=rule):
                    result = self.run_check(files, rule)
                    if rule == failing:
                        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                        self.assertIn(fault, result.stdout)
                    else:
                        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                        self.assertIn(f"{rule}: ", result.stdout)
                        self.assertIn(": ok", result.stdout)

    def test_help_and_wrong_command_line(self):
        script = os.path.join(CHECKOUT, "tools", "check-layers")
        shown = subprocess.run([script, "--help"], capture_output=True, text=True, check=False)
        self.assertEqual(shown.returncode, 0)
        for rule in RULES:
            self.assertIn(rule, shown.stdout)
        wrong = subprocess.run([script, "--rule", "upwards"], capture_output=True, text=True, check=False)
        self.assertEqual(wrong.returncode, 2)


if __name__ == "__main__":
    unittest.main()
