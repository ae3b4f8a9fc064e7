"""scripts/check-layering on a small tree of its own: clean, then with one planted violation of
each rule; and on the repository itself."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layering")
REPOSITORY = os.path.join(HERE, "..", "..")

TREE = {
    # The platform may use a parsing library, and so may its tests and a fuzzer that compiles it.
    "platform/core/CMakeLists.txt": "hw_add_library(platform_core PRIVATE_DEPS nlohmann_json::nlohmann_json)\n",
    "platform/core/Clock.h": "#pragma once\n",
    "platform/core/Clock.cpp": '#include "platform/core/Clock.h"\n#include "platform/core/detail/Ticks.h"\n'
    "#include <nlohmann/json.hpp>\n",
    "platform/core/detail/Ticks.h": "#pragma once\n",
    "platform/display/CMakeLists.txt": "hw_add_library(platform_display DEPS platform_core)\n",
    "platform/display/Stage.h": '#pragma once\n#include "platform/core/Clock.h"\n',
    "platform/display/Stage.cpp": '#include "platform/display/Stage.h"\n',
    "src/vodurozarorezi/utils/CMakeLists.txt": "hw_add_library(vz_utils DEPS platform_core\n  PRIVATE_DEPS platform_display)\n",
    "src/vodurozarorezi/utils/Utils.h": "#pragma once\n",
    "src/vodurozarorezi/utils/Utils.cpp": '#include "vodurozarorezi/utils/Utils.h"\n#include <vector>\n'
    '#include "platform/display/Stage.h"\n',
    "src/vodurozarorezi/hedgewick/save/CMakeLists.txt": "hw_add_library(hw_save DEPS vz_utils)\n",
    "src/vodurozarorezi/hedgewick/save/Save.h": "#pragma once\n",
    "src/vodurozarorezi/hedgewick/save/Save.cpp": '#include "vodurozarorezi/hedgewick/save/Save.h"\n'
    '#include "vodurozarorezi/utils/Utils.h"\n',
    "src/vodurozarorezi/hedgewick/save/detail/Rules.h": "#pragma once\n",
    "tests/platform/core/CMakeLists.txt": "hw_add_test(tests_platform_core LABEL platform.core DEPS platform_core)\n",
    "tests/platform/core/ClockTest.cpp": '#include "platform/core/Clock.h"\n#include "platform/core/detail/Ticks.h"\n'
    "#include <pugixml.hpp>\n",
    "tests/vodurozarorezi/utils/CMakeLists.txt": "hw_add_test(tests_vz_utils LABEL utils DEPS vz_utils)\n",
    "tests/vodurozarorezi/utils/UtilsTest.cpp": '#include "vodurozarorezi/utils/Utils.h"\n',
    # A library's benchmarks may use its internals, like its tests.
    "bench/platform/core/CMakeLists.txt": "hw_add_bench(bench_platform_core DEPS platform_core)\n",
    "bench/platform/core/ClockBench.cpp": '#include "platform/core/detail/Ticks.h"\n',
    # A benchmark's bare peer is a program on SDL alone.
    "bench/platform/core/bare/CMakeLists.txt": "add_executable(bench_clock_bare Bare.cpp)\n",
    "bench/platform/core/bare/Bare.cpp": "#include <SDL.h>\n",
    # A function that adds targets is no target of its own folder.
    "tests/support/CMakeLists.txt": "function(hw_add_doubles target)\n  add_library(${target} STATIC x.cpp)\nendfunction()\n",
    "tests/support/Helper.h": '#pragma once\n#include "platform/display/Stage.h"\n',
    # Two header-only libraries in one folder: the headers one lists are its own.
    "tests/support/doubles/CMakeLists.txt": "add_library(hw_doubles INTERFACE)\n"
    "target_link_libraries(hw_doubles INTERFACE platform_core)\n"
    "add_library(hw_save_doubles INTERFACE)\n"
    "target_sources(hw_save_doubles INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/SaveDouble.h)\n"
    "target_link_libraries(hw_save_doubles INTERFACE hw_save)\n",
    "tests/support/doubles/ClockDouble.h": '#pragma once\n#include "platform/core/Clock.h"\n',
    "tests/support/doubles/SaveDouble.h": '#pragma once\n#include "vodurozarorezi/hedgewick/save/Save.h"\n',
    # A fuzzer that compiles a library's sources itself may use its internals and what it declares.
    "fuzz/clock/CMakeLists.txt": "set(core ${HW_ROOT}/platform/core)\n"
    "hw_add_fuzzer(clock SOURCES ClockFuzz.cpp ${core}/Clock.cpp LIBS platform_core nlohmann_json::nlohmann_json)\n",
    "fuzz/clock/ClockFuzz.cpp": '#include "platform/core/Clock.h"\n#include "platform/core/detail/Ticks.h"\n',
}

# (rule, file, the line planted at its end)
PLANTED = [
    ("platform-src", "platform/display/Stage.cpp", '#include "vodurozarorezi/utils/Utils.h"'),
    ("common-game", "src/vodurozarorezi/utils/Utils.cpp", '#include "vodurozarorezi/hedgewick/save/Save.h"'),
    ("detail", "src/vodurozarorezi/utils/Utils.cpp", '#include "platform/core/detail/Ticks.h"'),
    ("undeclared", "src/vodurozarorezi/hedgewick/save/Save.cpp", '#include "platform/display/Stage.h"'),
    ("undeclared", "tests/platform/core/ClockTest.cpp", '#include "platform/display/Stage.h"'),
    ("sdl", "platform/display/Stage.cpp", "#include <SDL.h>"),
    ("sdl", "platform/display/Stage.cpp", '#include "SDL.h"'),
    ("sdl", "src/vodurozarorezi/utils/Utils.cpp", '#include "SDL2/SDL_video.h"'),
    ("sdl", "fuzz/clock/ClockFuzz.cpp", '#include "SDL_events.h"'),
    ("sdl", "bench/platform/core/ClockBench.cpp", "#include <SDL.h>"),
    ("undeclared", "fuzz/clock/ClockFuzz.cpp", '#include "platform/display/Stage.h"'),
    ("detail", "fuzz/clock/ClockFuzz.cpp", '#include "src/vodurozarorezi/hedgewick/save/detail/Rules.h"'),
    ("parsers", "src/vodurozarorezi/utils/Utils.cpp", "#include <nlohmann/json.hpp>"),
    ("parsers", "src/vodurozarorezi/hedgewick/save/Save.cpp", '#include "pugixml.hpp"'),
    ("parsers", "fuzz/clock/ClockFuzz.cpp", "#include <simdjson.h>"),
    ("parsers", "src/vodurozarorezi/utils/CMakeLists.txt", "target_link_libraries(vz_utils PRIVATE pugixml::pugixml)"),
    ("parsers", "tests/vodurozarorezi/utils/UtilsTest.cpp", "#include <nlohmann/json.hpp>"),
    ("parsers", "tests/vodurozarorezi/utils/CMakeLists.txt", "target_link_libraries(tests_vz_utils PRIVATE simdjson::simdjson)"),
]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


class CheckLayeringTest(unittest.TestCase):
    def make_tree(self, directory):
        for path, text in TREE.items():
            full = os.path.join(directory, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)

    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as directory:
            self.make_tree(directory)
            result = run(directory)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_violation_fails_naming_its_file_and_rule(self):
        for rule, path, line in PLANTED:
            with self.subTest(rule=rule, file=path), tempfile.TemporaryDirectory() as directory:
                self.make_tree(directory)
                with open(os.path.join(directory, path), "a", encoding="utf-8") as f:
                    f.write(line + "\n")
                result = run(directory)
                self.assertEqual(result.returncode, 1, result.stdout)
                planted_at = f"{path}:{len(TREE[path].splitlines()) + 1}: "
                problems = result.stdout.splitlines()
                self.assertTrue(problems and all(p.startswith(planted_at) for p in problems), result.stdout)
                self.assertTrue(any(p.startswith(planted_at + rule + ": ") for p in problems), result.stdout)

    def test_the_repository_passes(self):
        result = run(REPOSITORY)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
