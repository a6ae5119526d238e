#!/usr/bin/env python3
# cp932_literals_test.py -- the clang fuzz build's Shift-JIS step: literal bytes as gcc's
# -fexec-charset=CP932 gives them (codes from the Shift-JIS table), everything else untouched.
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cp932_literals  # noqa: E402


class Cp932Literals(unittest.TestCase):
    def test_literals_become_octal_escapes(self):
        cases = [
            # A second byte of 0x5C stays a byte, never an escape of what follows.
            ('f("ソ表A");', 'f("\\203\\134\\225\\134A");'),
            ('"a\\"ソ\\\\"', '"a\\"\\203\\134\\\\"'),
            ('"\\x41あ1"', '"\\x41\\202\\2401"'),
            ("'あ'", "'\\202\\240'"),
            ('"¥"', '"\\134"'),  # iconv's CP932, as gcc's
            ('R"x(ソ"\n)x"', '"\\203\\134\\"\\n"'),
        ]
        for source, want in cases:
            with self.subTest(source=source):
                self.assertEqual(cp932_literals.convert(source, "t.cpp"), want)

    def test_comments_prefixed_literals_and_separators_stay(self):
        for source in ['// "ソ" it\'s\n', '/* "表" */', 'u8"ソ"', 'L"ソ"', "int n = 1'000'000; // ソ", 'R"(ascii)"']:
            with self.subTest(source=source):
                self.assertEqual(cp932_literals.convert(source, "t.cpp"), source)

    def test_a_character_shift_jis_lacks_is_an_error(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "cp932_literals.py"), "t.cpp"],
                           input='"\u2600"'.encode("utf-8"), capture_output=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(b"U+2600", r.stderr)


if __name__ == "__main__":
    unittest.main()
