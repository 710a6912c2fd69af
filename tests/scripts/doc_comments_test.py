#!/usr/bin/env python3
"""Checks scripts/doc_comments.py on small headers: what becomes `///` and what stays `//`."""

import importlib.util
import os
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "doc_comments.py")
spec = importlib.util.spec_from_file_location("doc_comments", SCRIPT)
doc_comments = importlib.util.module_from_spec(spec)
spec.loader.exec_module(doc_comments)


def converted(text):
    return doc_comments.convert(text)[0]


class DocCommentsTest(unittest.TestCase):
    def check(self, before, after):
        self.assertEqual(converted(before), after)
        self.assertEqual(converted(after), after, "a second run changes nothing")

    def unchanged(self, text):
        self.assertEqual(converted(text), text)

    def test_comments_above_declarations_at_namespace_and_class_scope(self):
        self.check(
            "#pragma once\n\nnamespace a {\n\n// A node.\n// Two lines.\nclass Node {\n"
            "  public:\n    // Adds a child.\n    void add();\n    int size_ = 0; // trailing\n};\n\n}\n",
            "#pragma once\n\nnamespace a {\n\n/// A node.\n/// Two lines.\nclass Node {\n"
            "  public:\n    /// Adds a child.\n    void add();\n    int size_ = 0; // trailing\n};\n\n}\n",
        )

    def test_remarks_inside_function_bodies_stay(self):
        self.unchanged(
            "#pragma once\nstruct S {\n    int f() const {\n        // why\n        int x = 1;\n"
            "        return x;\n    }\n    template <class T> void g(T t) {\n        // why\n"
            "        use(t);\n    }\n};\ninline auto h = [] {\n    // why\n    return 1;\n};\n"
        )

    def test_constructor_bodies_after_initialiser_braces_stay(self):
        self.unchanged(
            "#pragma once\nstruct S {\n    S() : a_{1} {\n        // why\n        b_ = 2;\n    }\n};\n"
        )

    def test_banners_headings_and_separated_comments_stay(self):
        self.unchanged(
            "// Copyright and licence words of the file.\n#pragma once\n\nstruct S {\n"
            "    // Drawing ------------------------------------------\n    void draw();\n\n"
            "    // Geometry.\n    void move();\n    // A remark about the group below.\n\n"
            "    void turn();\n    // clang-format off\n    int table[2] = {1, 2};\n"
            "    // The end of the struct.\n};\n"
        )

    def test_one_word_after_code_is_a_doc_comment(self):
        self.check(
            "#pragma once\nstruct S {\n    void a();\n    // Degrees.\n    void turn(float d);\n};\n",
            "#pragma once\nstruct S {\n    void a();\n    /// Degrees.\n    void turn(float d);\n};\n",
        )

    def test_comments_above_includes_and_access_labels_stay(self):
        self.unchanged(
            "#pragma once\n// The pieces it needs.\n#include <vector>\nclass C {\n    // Below.\n"
            "  private:\n    int x;\n};\n"
        )

    def test_mixed_blocks_become_one_style_and_enumerators_count(self):
        self.check(
            "#pragma once\n/// A kind.\n// More of it.\nenum class Kind {\n    // The first.\n    A,\n};\n",
            "#pragma once\n/// A kind.\n/// More of it.\nenum class Kind {\n    /// The first.\n    A,\n};\n",
        )

    def test_braces_in_strings_and_characters_do_not_count(self):
        self.check(
            '#pragma once\ninline const char* open = "{";\ninline char close = \'}\';\n'
            "// A type.\nstruct T;\n",
            '#pragma once\ninline const char* open = "{";\ninline char close = \'}\';\n'
            "/// A type.\nstruct T;\n",
        )

    def test_a_line_made_too_long_is_rewrapped_within_the_limit(self):
        words = " ".join(["word"] * 18) + " end"  # 100 columns with two slashes
        before = "#pragma once\n    // " + words + "\n    // end.\n    void f();\n"
        self.assertEqual(len(before.split("\n")[1]), doc_comments.COLUMN_LIMIT)
        after = converted(before)
        self.assertTrue(all(len(line) <= doc_comments.COLUMN_LIMIT for line in after.split("\n")))
        self.assertEqual(after.split("\n")[2], "    /// end end.", "the word moves to the next line")
        self.assertEqual(converted(after), after)

    def test_code_is_never_changed(self):
        text = open(SCRIPT.replace("scripts/doc_comments.py", "platform/stage/Node.hpp")).read()
        strip = lambda t: [l for l in t.split("\n") if not l.lstrip().startswith("//")]
        self.assertEqual(strip(converted(text)), strip(text))


if __name__ == "__main__":
    unittest.main()
