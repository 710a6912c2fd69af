#!/usr/bin/env python3
"""The layer check finds the includes that reach up, and only those, in a small made-up tree."""

import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_layers  # noqa: E402


class IncludeLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.write("platform/stage/Node.hpp", "#pragma once\n")
        self.write("rules/core/Card.hpp", "#pragma once\n")
        self.write("Classes/common/Widget.hpp", "#pragma once\n")
        self.write("Classes/interfaces/home-scene/HomeScene.hpp", "#pragma once\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as file:
            file.write(text)

    def violations(self):
        found, _, _ = include_layers.scan(self.root)
        # The made-up tree holds none of the known exceptions: their stale notices are not the
        # point here.
        return [line for line in found if "known exception" not in line]

    def test_an_include_that_points_down_passes(self):
        self.write("Classes/common/Widget.cpp",
                   '#include "Classes/common/Widget.hpp"\n#include "platform/stage/Node.hpp"\n'
                   "#include <string>\n")
        self.write("rules/drel/State.hpp", '#pragma once\n#include "rules/core/Card.hpp"\n')
        self.assertEqual(self.violations(), [])

    def test_each_include_that_reaches_up_is_named_with_its_line(self):
        self.write("rules/drel/State.cpp", '// the state\n#include "platform/stage/Node.hpp"\n')
        self.write("platform/stage/Scene.cpp", '#include "rules/core/Card.hpp"\n')
        self.write("Classes/common/Menu.cpp",
                   '#include "Classes/interfaces/home-scene/HomeScene.hpp"\n')
        self.assertEqual(sorted(self.violations()), [
            "Classes/common/Menu.cpp:1: layer app/common may not include app/home-scene",
            "platform/stage/Scene.cpp:1: layer stage may not include rules/core",
            "rules/drel/State.cpp:2: layer rules/drel may not include stage",
        ])

    def test_the_control_drives_the_rules_which_know_nothing_of_it(self):
        self.write("control/core/Scheduler.hpp", "#pragma once\n")
        self.write("control/drel/Controller.cpp",
                   '#include "control/core/Scheduler.hpp"\n#include "rules/core/Card.hpp"\n')
        self.write("rules/drel/AiFactory.cpp", '#include "control/core/Scheduler.hpp"\n')
        self.write("search/Tree.hpp", '#pragma once\n#include "control/core/Scheduler.hpp"\n')
        self.assertEqual(sorted(self.violations()), [
            "rules/drel/AiFactory.cpp:1: layer rules/drel may not include control/core",
            "search/Tree.hpp:2: layer search may not include control/core",
        ])

    def test_only_the_desktop_shell_includes_window_headers(self):
        self.write("platform/desktop/Window.cpp", "#include <SDL.h>\n#include <epoxy/gl.h>\n")
        self.write("platform/stage/Texture.cpp", "#include <GL/gl.h>\n")
        self.write("Classes/common/Input.cpp", "#include <SDL2/SDL_events.h>\n")
        self.assertEqual(sorted(self.violations()), [
            "Classes/common/Input.cpp:1: layer app/common may not include SDL2/SDL_events.h",
            "platform/stage/Texture.cpp:1: layer stage may not include GL/gl.h",
        ])

    def test_a_known_exception_that_is_mended_asks_to_leave_the_list(self):
        # The list may be empty; the check is of an entry whose include has gone.
        source, target = "Classes/common/Old.cpp", "Classes/interfaces/home-scene/HomeScene.hpp"
        with mock.patch.object(include_layers, "KNOWN_EXCEPTIONS", [(source, target, "gone")]):
            found, _, _ = include_layers.scan(self.root)
        self.assertIn(f"{source}: the known exception for {target} is mended; drop it from the "
                      "list", found)

    def test_the_graph_counts_includes_between_layers(self):
        self.write("Classes/common/Widget.cpp",
                   '#include "platform/stage/Node.hpp"\n#include "rules/core/Card.hpp"\n'
                   '#include "platform/stage/Node.hpp"\n')
        _, arrows, _ = include_layers.scan(self.root)
        self.assertEqual(arrows, {("app/common", "stage"): 2, ("app/common", "rules/core"): 1})


if __name__ == "__main__":
    unittest.main()
