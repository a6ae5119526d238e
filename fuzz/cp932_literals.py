#!/usr/bin/env python3
# cp932_literals.py -- the Shift-JIS step of the clang fuzz build (cp932.sh): copies a C++ source
# from standard input to standard output with every non-ASCII character of a plain string or
# character literal written as the octal escapes of its Shift-JIS bytes, as gcc's
# -fexec-charset=CP932 stores it. Escapes, not raw bytes: a second byte of 0x5C ("ソ", "表") would
# otherwise escape the next character and end the literal elsewhere. Comments, prefixed literals
# (u8"", L"" ...) and raw strings stay as they are. A character Shift-JIS lacks is an error, as
# under gcc.
import re
import subprocess
import sys

IDENT = re.compile(r"[A-Za-z0-9_]")
RAW_ESCAPES = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "?": "\\?"}


def shift_jis_of(text):
    """Each non-ASCII character of the text and its Shift-JIS bytes as iconv gives them (gcc
    converts through iconv, which also maps a few characters Python's codec lacks, as U+00A5 to
    0x5C); None for a character iconv cannot convert."""
    chars = sorted({ch for ch in text if ord(ch) > 0x7F})

    def iconv(data):
        return subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=data, capture_output=True)

    # All at once, one a line; one by one only when some character cannot be converted.
    r = iconv("\n".join(chars).encode("utf-8"))
    if r.returncode == 0 and len(r.stdout.split(b"\n")) == len(chars):
        return dict(zip(chars, r.stdout.split(b"\n")))
    table = {}
    for ch in chars:
        r = iconv(ch.encode("utf-8"))
        table[ch] = r.stdout if r.returncode == 0 else None
    return table


def escape(ch, table, where):
    data = table.get(ch)
    if data is None:
        sys.exit(f"cp932_literals: {where}: U+{ord(ch):04X} has no Shift-JIS form")
    return "".join(f"\\{b:03o}" for b in data)


def convert(text, name):
    table = shift_jis_of(text)
    out = []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j])
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            out.append(text[i:j])
            i = j
            continue
        if c in "\"'":
            k = i
            while k > 0 and IDENT.match(text[k - 1]):
                k -= 1
            tok = text[k:i]
            if c == '"' and tok in ("R", "u8R", "uR", "UR", "LR"):
                m = re.compile(r'"([^(\s]{0,16})\(').match(text, i)
                end = text.find(")" + m.group(1) + '"', i) if m else -1
                j = n if end < 0 else end + len(m.group(1)) + 2
                body = text[m.end() : end] if m and end >= 0 else ""
                if tok == "R" and any(ord(ch) > 0x7F for ch in body):
                    # Escapes work in a plain literal only: the raw one becomes one.
                    out.pop()  # the R, copied as a character of its own
                    chars = (RAW_ESCAPES.get(ch) or (escape(ch, table, f"{name}:{line}") if ord(ch) > 0x7F else ch) for ch in body)
                    out.append('"' + "".join(chars) + '"')
                else:
                    out.append(text[i:j])
                line += text.count("\n", i, j)
                i = j
                continue
            prefixed = tok in ("u8", "u", "U", "L")
            # Digit separators (1'000) are no literal.
            if c == "'" and tok and not prefixed:
                out.append(c)
                i += 1
                continue
            j = i + 1
            body = [c]
            while j < n and text[j] != c and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n:
                    body.append(text[j : j + 2])
                    j += 2
                    continue
                ch = text[j]
                body.append(escape(ch, table, f"{name}:{line}") if ord(ch) > 0x7F and not prefixed else ch)
                j += 1
            if j < n and text[j] == c:
                body.append(c)
                j += 1
            out.append("".join(body))
            i = j
            continue
        out.append(c)
        i += 1
    return "".join(out)


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "<stdin>"
    text = sys.stdin.buffer.read().decode("utf-8")
    sys.stdout.buffer.write(convert(text, name).encode("utf-8"))


if __name__ == "__main__":
    main()
