#!/usr/bin/env python3
"""One style for the comments that document a declaration in a header: `///`.

A block of whole-line `//` comments that stands directly above a declaration at file, namespace,
class or enum scope of a header is a doc comment and is written with `///`. Everything else stays
as it is: remarks inside function bodies, comments followed by a blank line, a preprocessor line
or a closing brace, banners (a run of dashes or equals signs), licence text, comments at the end
of a code line, the tools' own markers (clang-format, NOLINT) and one-word headings of a group
of declarations ("// Geometry." after a blank line).

    scripts/doc_comments.py --check [--root DIR] [FILE...]   # lists what --fix would change
    scripts/doc_comments.py --fix [--root DIR] [FILE...]     # rewrites those comments

--check exits 1 when anything would change, 0 otherwise. Without files, every header under the
root is read (build folders and .git left out). Running --fix twice changes nothing the second
time.
"""

import argparse
import os
import re
import sys

HEADER_SUFFIXES = (".hpp", ".h")
# The longest line .clang-format allows; a comment made longer by its third slash is rewrapped.
COLUMN_LIMIT = 100
SKIPPED_FOLDERS = {".git", "node_modules", "third_party", "vendor"}
SCOPE_WORDS = re.compile(r"\b(namespace|class|struct|union|enum)\b")
# What may follow a function's parameter list before its body opens.
FUNCTION_TAIL = re.compile(r"\)\s*(const|noexcept|override|final|mutable|&|&&|->\s*[\w:<>,\s*&]+|\s)*$")
BANNER = re.compile(r"^\s*//.*[-=*#]{4,}")
TOOL_MARKERS = re.compile(r"clang-format|NOLINT|IWYU|cppcheck-suppress")
LICENCE = re.compile(r"copyright|spdx-license", re.IGNORECASE)
# A group's heading: one word on a line of its own after a blank line ("// Geometry.").
GROUP_HEADING = re.compile(r"^\s*//\s*[A-Z][\w-]*[.:]?\s*$")
ACCESS_LABEL = re.compile(r"^\s*(public|protected|private)\s*:\s*$")


def blank_out(text):
    """The text with comments, string and character literals replaced by spaces (lines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i)
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "'" and 0 < i < n - 1 and text[i - 1].isalnum() and text[i + 1].isalnum():
            out.append(c)  # a digit separator: 1'000'000
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j]) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def opens_scope(prefix):
    """Whether the code before a '{' opens a namespace, class or enum (not a body or a value)."""
    code = prefix.strip()
    if re.search(r'\bextern\s+"[^"]*"\s*$', code):
        return True
    if not SCOPE_WORDS.search(code) or "=" in code.replace("==", ""):
        return False
    return not FUNCTION_TAIL.search(code)


def scope_at_each_line(text):
    """For every line, whether its start lies in code that declares (file, namespace, class or
    enum scope) rather than in a function body, a lambda or an initialiser."""
    code = blank_out(text)
    stack = []  # True for a declaring scope
    last_break = 0
    declaring = []
    line_start = True
    for i, c in enumerate(code):
        if line_start:
            declaring.append(all(stack))
            line_start = False
        if c == "\n":
            line_start = True
        elif c == "{":
            stack.append(opens_scope(code[last_break:i]))
            last_break = i + 1
        elif c == "}":
            if stack:
                stack.pop()
            last_break = i + 1
        elif c == ";":
            last_break = i + 1
    if line_start:
        declaring.append(all(stack))
    return declaring


def is_comment_line(line):
    stripped = line.lstrip()
    return stripped.startswith("//")


def starts_declaration(line):
    stripped = line.strip()
    if not stripped or stripped.startswith(("#", "}", "//", "/*", "*")):
        return False
    return not ACCESS_LABEL.match(line)


def doc_blocks(lines, declaring):
    """The (first, last) line indexes of the `//` blocks that document the line after them."""
    i = 0
    while i < len(lines):
        if not is_comment_line(lines[i]):
            i += 1
            continue
        first = i
        while i < len(lines) and is_comment_line(lines[i]):
            i += 1
        last = i - 1
        block = lines[first:i]
        if i >= len(lines) or not starts_declaration(lines[i]) or not declaring[first]:
            continue
        if first == 0 or not any(line.strip() for line in lines[:first] if not is_comment_line(line)):
            continue  # the file's own heading, before any code
        if any(BANNER.match(line) or TOOL_MARKERS.search(line) or LICENCE.search(line) for line in block):
            continue
        if len(block) == 1 and GROUP_HEADING.match(block[0]) and not lines[first - 1].strip():
            continue
        indent = len(lines[i]) - len(lines[i].lstrip())
        if any(len(line) - len(line.lstrip()) != indent for line in block):
            continue  # a comment set apart from what follows it
        if all(line.lstrip().startswith("///") for line in block):
            continue
        yield first, last


def to_doc_comment(line):
    indent = line[: len(line) - len(line.lstrip())]
    body = line.lstrip()
    if body.startswith("///"):
        return line
    return indent + "///" + body[2:]


def within_limit(block):
    """The block's lines, words carried over to the next line where one runs past the limit."""
    if all(len(line) <= COLUMN_LIMIT for line in block):
        return block
    indent = block[0][: len(block[0]) - len(block[0].lstrip())]
    lead = indent + "/// "
    texts = [line.lstrip()[3:].strip() for line in block]
    result = []
    carry = []
    for index, text in enumerate(texts):
        words = carry + text.split()
        carry = []
        if not words:
            result.append(indent + "///")
            continue
        while len(lead + " ".join(words)) > COLUMN_LIMIT and len(words) > 1:
            carry.insert(0, words.pop())
        result.append(lead + " ".join(words))
        if carry and (index + 1 == len(texts) or not texts[index + 1]):
            result.append(lead + " ".join(carry))  # no next line of text to take them
            carry = []
    return result


def convert(text):
    """The text with its declaration comments in `///`, and the numbers of the lines changed."""
    lines = text.split("\n")
    declaring = scope_at_each_line(text)
    changed = []
    for first, last in reversed(list(doc_blocks(lines, declaring))):
        old = lines[first : last + 1]
        new = within_limit([to_doc_comment(line) for line in old])
        if new != old:
            lines[first : last + 1] = new
            changed.extend(range(first + 1, first + len(new) + 1))
    return "\n".join(lines), sorted(changed)


def headers_under(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name for name in subfolders if name not in SKIPPED_FOLDERS and not name.startswith("build")
        )
        for name in sorted(files):
            if name.endswith(HEADER_SUFFIXES):
                yield os.path.join(folder, name)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true", help="list what --fix would change")
    mode.add_argument("--fix", action="store_true", help="rewrite the comments")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args(argv)
    files = args.files or list(headers_under(args.root))
    pending = 0
    for path in files:
        with open(path, encoding="utf-8") as source:
            text = source.read()
        new, changed = convert(text)
        if not changed:
            continue
        pending += len(changed)
        shown = os.path.relpath(path, args.root)
        if args.fix:
            with open(path, "w", encoding="utf-8") as out:
                out.write(new)
            print(f"{shown}: {len(changed)} lines now ///")
        else:
            for number in changed:
                print(f"{shown}:{number}: a comment above a declaration is written with ///")
    if args.check and pending:
        print(f"{pending} lines to change; run scripts/doc_comments.py --fix")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
