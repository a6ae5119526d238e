#!/usr/bin/env python3
# check_layers.py -- the layer check: libraries depend only downward, and only on what they link
#
#   check_layers.py graph   --floors docs/architecture.md --graph build/<preset>/layers.txt
#       Every wz_ library has a floor (the floors table of docs/architecture.md, lowest first); no
#       library links one of a higher floor, nor, on a floor whose libraries are written in order
#       (`wz_a` → `wz_b` → ..., lowest first), one that stands after it; the link graph has no cycle.
#   check_layers.py calls   --graph build/<preset>/layers.txt
#       Every symbol a library uses and another library defines is defined in a library it links
#       (directly or through those): a call upward cannot hide behind a program that links both.
#   check_layers.py folders --folders build/<preset>/layers_folders.txt
#       Every library a folder declares is exactly that folder: its sources are the folder's .cpp
#       files (but tests, benchmarks, mains and test support), none of them lies outside it or in a
#       sub-folder that is another library's, and no two libraries share a folder. So the folders
#       show the floors.
#   check_layers.py includes --folders build/<preset>/layers_folders.txt --root src
#       No file of a library's folder includes a header of another library's internal/ folder: what
#       another library reads is a public header beside its code (a test's reach into a library is
#       that library's *_testing.h). A header's library is the deepest library folder above it.
#   check_layers.py includes --folders ... --root src --floors docs/architecture.md
#       Also: no test or test kit (*_test.cpp, *_testing.h, *_testing.cpp) includes a header of a
#       library of a higher floor (or, on an ordered floor, of one after its own): a test that needs a
#       higher library is a test of that library's floor. The pairs that remain are listed, each with
#       its reason, in TEST_INCLUDE_EXCEPTIONS; a listed pair that no longer occurs is a fault too.
#   check_layers.py upcalls --floors docs/architecture.md --folders build/<preset>/layers_folders.txt
#       The tour's list of the tables of calls upward (the names in the first column of the table
#       between <!-- upcalls --> and <!-- /upcalls -->) is the code's: a table of calls upward is a
#       struct in a library's public header at least half of whose members are function pointers,
#       which a library of a higher floor (or one after it on an ordered floor) names in its sources
#       other than to read it (a const reference or pointer). A table missing from the list, and a
#       listed name that is no such table, are faults.
#   check_layers.py selftest
#       Shows on made-up graphs that an upward link (across floors and inside an ordered floor), a
#       cycle and an unplaced library are refused, on made-up folders that a source outside its
#       library's folder, one left out and two libraries in one folder are, and on made-up include
#       lines that one into another library's internal/ folder is, as is a test's or a test kit's
#       into a higher floor (but a listed exception, and a listed one gone is refused).
#
#       On made-up headers and sources it shows that an unlisted table, a listed one that is gone and
#       a record a higher floor only reads are judged so.
#
# The folders file is written there too, one library a line: "wz_app /path/to/src/app : sources".
# The graph file is written by cmake/layers.cmake at configure time, one library a line:
#   wz_app /path/to/libwz_app.a : wz_framework wz_render ...
import argparse
import os
import re
import subprocess
import sys


def read_floors(path):
    """The floors table between the <!-- floors --> markers: [(floor name, [libraries], ordered)].

    A floor whose libraries are joined by arrows (`wz_a` → `wz_b`) is ordered, lowest first: a
    library of it may link only those before it."""
    text = open(path, encoding="utf-8").read()
    m = re.search(r"<!-- floors\b[^>]*-->(.*?)<!-- /floors -->", text, re.S)
    if not m:
        raise SystemExit(f"{path}: no floors table (<!-- floors ... --> ... <!-- /floors -->)")
    floors = []
    for line in m.group(1).splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0] or set(cells[0]) <= set("-: "):
            continue
        libs = re.findall(r"`(wz_\w+)`", cells[1])
        if libs:
            floors.append((cells[0], libs, "→" in cells[1]))
    return floors


def read_graph(path):
    """{library: (archive path, [linked wz_ libraries])}"""
    graph = {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r"(\S+) (.+) :(.*)$", line.rstrip("\n"))
        if m:
            graph[m.group(1)] = (m.group(2), m.group(3).split())
    return graph


def check_graph(floors, graph):
    """The faults of the link graph against the floors, each a line naming both libraries."""
    level = {}
    for i, (floor, libs, ordered) in enumerate(floors):
        for k, lib in enumerate(libs):
            level[lib] = (i, floor, k if ordered else 0)
    faults = []
    for lib in sorted(graph):
        if lib not in level:
            faults.append(f"{lib} has no floor: add it to the floors table of docs/architecture.md")
    for lib in sorted(graph):
        for dep in graph[lib][1]:
            if lib not in level or dep not in level:
                continue
            if level[dep][0] > level[lib][0]:
                faults.append(f"{lib} (floor {level[lib][1]}) links {dep} of the higher floor {level[dep][1]}")
            elif level[dep][0] == level[lib][0] and level[dep][2] > level[lib][2]:
                faults.append(f"{lib} (floor {level[lib][1]}) links {dep}, which stands above it in the floor's order")
    # Cycles: a depth-first walk; a library met again on the current path closes one.
    state, path = {}, []

    def walk(lib):
        state[lib] = "open"
        path.append(lib)
        for dep in graph.get(lib, ("", []))[1]:
            if state.get(dep) == "open":
                cycle = path[path.index(dep):] + [dep]
                faults.append("link cycle: " + " -> ".join(cycle))
            elif dep not in state:
                walk(dep)
        path.pop()
        state[lib] = "done"

    for lib in sorted(graph):
        if lib not in state:
            walk(lib)
    return faults


def read_folders(path):
    """{library: (folder, [sources])}"""
    owned = {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r"(\S+) (\S+) :(.*)$", line.rstrip("\n"))
        if m:
            owned[m.group(1)] = (m.group(2).rstrip("/"), m.group(3).split())
    return owned


def is_production(path):
    """A source that belongs in its folder's library: not a test, benchmark, main or test support."""
    name = path.rsplit("/", 1)[-1]
    return (name.endswith(".cpp") and not re.search(r"_(test|bench|testing|fuzz)\.cpp$", name)
            and name != "main.cpp" and "/testkit/" not in path)


def library_home(path, nested):
    """The library folder a path lies in: the deepest folder with a CMakeLists above it ("" none)."""
    best = ""
    for d in nested:
        if path.startswith(d + "/") and len(d) > len(best):
            best = d
    return best


def check_folders(owned, files, nested):
    """The faults of the libraries' folders: files are the .cpp paths below each folder, nested the
    folders that hold a CMakeLists of their own (other libraries' folders)."""
    faults = []
    by_folder = {}
    for lib, (folder, _) in sorted(owned.items()):
        by_folder.setdefault(folder, []).append(lib)
    for folder, libs in sorted(by_folder.items()):
        if len(libs) > 1:
            faults.append(f"{' and '.join(libs)} share the folder {folder}: one folder, one library")

    def home(path):
        return library_home(path, nested)

    for lib, (folder, srcs) in sorted(owned.items()):
        for s in srcs:
            if not s.startswith(folder + "/"):
                faults.append(f"{lib} builds {s}, outside its folder {folder}")
            elif home(s) != folder:
                faults.append(f"{lib} builds {s}, which lies in the folder of another library ({home(s)})")
        mine = {f for f in files if f.startswith(folder + "/") and home(f) == folder and is_production(f)}
        for f in sorted(mine - set(srcs)):
            faults.append(f"{f} lies in the folder of {lib} but is not built into it")
    return faults


def walk_folders(owned):
    """The .cpp files below every library's folder and the folders holding a CMakeLists."""
    import os
    files, nested = [], set()
    for folder, _ in owned.values():
        for d, _, names in os.walk(folder):
            if "CMakeLists.txt" in names:
                nested.add(d)
            files += [f"{d}/{n}" for n in names if n.endswith(".cpp")]
    return files, nested


def check_internal_includes(owned, includes, nested):
    """The include lines into another library's internal/ folder. includes: (file, line number,
    the included name, the header's path) of every include line naming an internal/ folder."""
    lib_of = {folder: lib for lib, (folder, _) in owned.items()}
    faults = []
    for path, line, name, target in includes:
        mine, theirs = library_home(path, nested), library_home(target, nested)
        if theirs in lib_of and mine != theirs:
            who = lib_of.get(mine, "no library")
            faults.append(f"{path}:{line} ({who}) includes {name}, an internal header of {lib_of[theirs]}:"
                          " give what it reads a public header (a test's, a *_testing.h) beside its code")
    return faults


def read_includes(owned, root, pattern, name_filter=lambda n: True):
    """The include lines matching pattern in the files of every library's folder whose name passes
    the filter, each resolved as the compiler does: under the include root, else beside the
    including file. [(file, line number, the included name, the header's path)]"""
    import os
    includes, seen, root = [], set(), os.path.abspath(root)
    for folder, _ in owned.values():
        for d, _, names in os.walk(folder):
            for n in names:
                path = f"{d}/{n}"
                if not n.endswith((".cpp", ".h")) or not name_filter(n) or path in seen:
                    continue
                seen.add(path)
                for number, text in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                    m = pattern.match(text)
                    if not m:
                        continue
                    target = os.path.normpath(os.path.join(root, m.group(1)))
                    if not os.path.exists(target):
                        target = os.path.normpath(os.path.join(d, m.group(1)))
                    includes.append((path, number, m.group(1), target))
    return includes


def read_internal_includes(owned, root):
    """The include lines naming an internal/ folder in the files of every library's folder."""
    return read_includes(owned, root, re.compile(r'^\s*#\s*include\s+"([^"]*\binternal/[^"]*)"'))


def is_test_file(name):
    """A test or a test kit: *_test.cpp (display tests too), *_testing.h, *_testing.cpp."""
    return re.search(r"(_test\.cpp|_testing\.(h|cpp))$", name) is not None


def read_test_includes(owned, root):
    """Every include line of the tests and test kits of the libraries' folders."""
    return read_includes(owned, root, re.compile(r'^\s*#\s*include\s+"([^"]+)"'), is_test_file)


# The tests and test kits whose includes still run to a higher floor, each (the file and the header
# as they are included, below the include root) with its reason. A listed pair that no longer
# occurs is a fault too, so the list stays the code's.
TEST_INCLUDE_EXCEPTIONS = {
    ("game/game_testing.h", "flow/gameservices.h"):
        "the game's own CGame for the tests of the whole game floor installs the game's entries of the"
        " lower floors' tables as the game root does; those entries are the flow's",
    ("game/party_testing.h", "displays/ingame/standins_testing.h"):
        "the party's game context answers the screens' waits of the game floor's tests through the"
        " in-game displays' stand-in script",
    ("game/party_testing.h", "screens/notices/localevent_testing.h"):
        "the party's game context selects and clears the local events the party session's, the"
        " match's and the logs' tests read",
}


def check_test_includes(floors, owned, includes, nested, root, exceptions):
    """The include lines of tests and test kits into a library of a higher floor (or one after
    the includer's on an ordered floor), but for the listed exceptions; and the listed exceptions
    that no longer occur. includes: as read_test_includes gives them."""
    import os
    level = {}
    for i, (floor, libs, ordered) in enumerate(floors):
        for k, lib in enumerate(libs):
            level[lib] = (i, k if ordered else 0, floor)
    lib_of = {folder: lib for lib, (folder, _) in owned.items()}
    faults, met = [], set()
    for path, line, name, target in includes:
        if not is_test_file(path.rsplit("/", 1)[-1]):
            continue
        mine, theirs = lib_of.get(library_home(path, nested)), lib_of.get(library_home(target, nested))
        if mine is None or theirs is None or mine == theirs or mine not in level or theirs not in level:
            continue
        if level[theirs][:2] <= level[mine][:2]:
            continue
        key = (os.path.relpath(path, root), name)
        if key in exceptions:
            met.add(key)
            continue
        where = (f"which stands after it on the floor {level[theirs][2]}" if level[theirs][0] == level[mine][0]
                 else f"of the higher floor {level[theirs][2]}")
        faults.append(f"{path}:{line} ({mine}, floor {level[mine][2]}) includes {name} of {theirs}, {where}:"
                      f" a test that needs {theirs} is a test of its floor; move it (or its cases) to the"
                      " folder of the lowest library it needs")
    for f, name in sorted(set(exceptions) - met):
        faults.append(f"the exception {f} -> {name} no longer occurs: drop it from TEST_INCLUDE_EXCEPTIONS")
    return faults


def read_upcall_list(path):
    """The names the tour lists as tables of calls upward: the backticked names of the first column
    of the table between <!-- upcalls --> and <!-- /upcalls -->."""
    text = open(path, encoding="utf-8").read()
    m = re.search(r"<!-- upcalls\b[^>]*-->(.*?)<!-- /upcalls -->", text, re.S)
    if not m:
        raise SystemExit(f"{path}: no list of the tables of calls upward (<!-- upcalls --> ... <!-- /upcalls -->)")
    names = set()
    for line in m.group(1).splitlines():
        cells = line.strip().strip("|").split("|")
        if len(cells) >= 2:
            names |= set(re.findall(r"`(\w+)`", cells[0]))
    return names


FUNCTION_POINTER = re.compile(r"\(\s*\*\s*\w+\s*\)\s*\(")


def function_tables(text):
    """{struct name: function-pointer members} of the structs in a header at least half of whose
    members are function pointers."""
    tables = {}
    for m in re.finditer(r"^\s*struct\s+(\w+)[^;{()]*\{", text, re.M):
        i, depth, start = m.end(), 1, m.end()
        while depth and i < len(text):
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        body, statements, level, part = text[start:i - 1], [], 0, ""
        body = re.sub(r"//[^\n]*", "", body)
        for ch in body:
            level += {"{": 1, "}": -1, "(": 1, ")": -1}.get(ch, 0)
            if ch == ";" and level == 0:
                statements.append(part.strip())
                part = ""
            else:
                part += ch
        pointers = sum(1 for s in statements if FUNCTION_POINTER.search(s))
        data = sum(1 for s in statements if not FUNCTION_POINTER.search(s) and "(" not in s
                   and not re.match(r"(using|typedef|static|friend|enum|struct|public|private)\b", s.split(":")[-1].strip()
                                    if s.startswith(("public", "private")) else s))
        if pointers and pointers >= data:
            tables[m.group(1)] = pointers
    return tables


def find_upcall_tables(floors, owned, texts, nested):
    """{table: (header, its library, [the higher libraries that fill it])}. texts: {path: text} of
    every header and source of the libraries' folders."""
    level = {}
    for i, (_, libs, ordered) in enumerate(floors):
        for k, lib in enumerate(libs):
            level[lib] = (i, k if ordered else 0)
    lib_of = {folder: lib for lib, (folder, _) in owned.items()}

    def lib(path):
        return lib_of.get(library_home(path, nested))

    tables = {}
    for path, text in sorted(texts.items()):
        name = path.rsplit("/", 1)[-1]
        if name.endswith(".h") and "/internal/" not in path and "_testing" not in name:
            for table in function_tables(text):
                tables.setdefault(table, path)
    found = {}
    for table, header in sorted(tables.items()):
        home = lib(header)
        named = re.compile(r"\b" + table + r"\b")
        read = re.compile(r"\bconst\s+" + table + r"\s*[&*]")
        fillers = set()
        for path, text in texts.items():
            other = lib(path)
            if (not path.endswith(".cpp") or not is_production(path) or other in (None, home)
                    or other not in level or home not in level or level[other] <= level[home]):
                continue
            if len(named.findall(text)) > len(read.findall(text)):
                fillers.add(other)
        if fillers:
            found[table] = (header, home, sorted(fillers))
    return found


def check_upcalls(listed, found):
    faults = []
    for table, (header, home, fillers) in sorted(found.items()):
        if table not in listed:
            faults.append(f"{table} ({header}, {home}) is a table of calls upward, filled by {' '.join(fillers)}:"
                          " list it in the tour's table of them (docs/architecture.md, <!-- upcalls -->)")
    for table in sorted(listed - set(found)):
        faults.append(f"the tour lists {table} as a table of calls upward, but no library's public header declares"
                      " it as one that a higher floor fills: drop it from the list")
    return faults


def read_sources(owned):
    import os
    texts = {}
    for folder, _ in owned.values():
        for d, _, names in os.walk(folder):
            for n in names:
                if n.endswith((".h", ".cpp")):
                    texts[f"{d}/{n}"] = open(f"{d}/{n}", encoding="utf-8", errors="replace").read()
    return texts


def closure(graph, lib):
    seen, todo = set(), [lib]
    while todo:
        for dep in graph.get(todo.pop(), ("", []))[1]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def symbols(archive):
    """(defined, used) mangled names of an archive: strong definitions, and undefined references."""
    out = subprocess.run(["nm", "--no-sort", archive], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        m = re.match(r"\s*(?:[0-9a-f]+)?\s+([A-Za-z]) (\S+)$", line)
        if not m:
            continue
        if m.group(1) == "U":
            used.add(m.group(2))
        elif m.group(1) in "TDBR":
            defined.add(m.group(2))
    return defined, used


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True)
    return out.stdout.split("\n")[: len(names)] if out.returncode == 0 else list(names)


def check_calls(graph):
    """The symbols each library takes from a library it does not link."""
    tables = {lib: symbols(archive) for lib, (archive, _) in sorted(graph.items())}
    owner = {}
    for lib, (defined, _) in tables.items():
        for sym in defined:
            owner.setdefault(sym, lib)
    faults = []
    for lib, (defined, used) in tables.items():
        reach = closure(graph, lib) | {lib}
        wrong = {}
        for sym in used - defined:
            other = owner.get(sym)
            if other is not None and other not in reach:
                wrong.setdefault(other, []).append(sym)
        for other, syms in sorted(wrong.items()):
            shown = demangle(sorted(syms)[:3])
            faults.append(f"{lib} calls {other}, which it does not link: " + ", ".join(shown)
                          + (" ..." if len(syms) > 3 else ""))
    return faults


def selftest():
    """Each made-up graph must be judged as its row says; a refused one must name both libraries."""
    floors = [("host", ["wz_host"], False), ("graphics core", ["wz_graphics_core"], False),
              ("render", ["wz_render"], False), ("game", ["wz_game", "wz_quiz", "wz_screens", "wz_flow"], True)]
    good = {"wz_host": ("", []), "wz_graphics_core": ("", ["wz_host"]), "wz_render": ("", ["wz_graphics_core"]),
            "wz_game": ("", ["wz_render"]), "wz_quiz": ("", ["wz_game"]), "wz_screens": ("", ["wz_game"]),
            "wz_flow": ("", ["wz_screens", "wz_quiz"])}
    cases = [
        ("links only downward", good, []),
        ("a lower library links a higher one", dict(good, wz_graphics_core=("", ["wz_host", "wz_render"])),
         ["wz_graphics_core", "wz_render", "higher floor"]),
        ("a cycle", dict(good, wz_host=("", ["wz_graphics_core"])), ["link cycle", "wz_host", "wz_graphics_core"]),
        ("a library without a floor", dict(good, wz_font=("", ["wz_host"])), ["wz_font has no floor"]),
        ("a library of an ordered floor links one above it", dict(good, wz_quiz=("", ["wz_game", "wz_screens"])),
         ["wz_quiz", "wz_screens", "above it in the floor's order"]),
        ("a cycle on an ordered floor", dict(good, wz_game=("", ["wz_render", "wz_quiz"])),
         ["link cycle", "wz_game", "wz_quiz", "above it in the floor's order"]),
    ]
    folders = {"wz_game": ("/s/game", ["/s/game/a.cpp", "/s/game/x/b.cpp"]),
               "wz_match": ("/s/game/match", ["/s/game/match/m.cpp"])}
    tree = (["/s/game/a.cpp", "/s/game/x/b.cpp", "/s/game/a_test.cpp", "/s/game/testkit/k.cpp",
             "/s/game/match/m.cpp"], {"/s/game", "/s/game/match"})
    folder_cases = [
        ("each library is its folder", folders, tree, []),
        ("a source outside its library's folder",
         dict(folders, wz_match=("/s/game/match", ["/s/game/match/m.cpp", "/s/quiz/q.cpp"])), tree,
         ["wz_match builds /s/quiz/q.cpp, outside its folder"]),
        ("a source in the folder of another library",
         dict(folders, wz_game=("/s/game", ["/s/game/a.cpp", "/s/game/x/b.cpp", "/s/game/match/m.cpp"])), tree,
         ["wz_game builds /s/game/match/m.cpp", "another library"]),
        ("a source of the folder left out", dict(folders, wz_game=("/s/game", ["/s/game/a.cpp"])), tree,
         ["/s/game/x/b.cpp lies in the folder of wz_game but is not built into it"]),
        ("two libraries in one folder", dict(folders, wz_quiz=("/s/game", [])), tree,
         ["wz_game and wz_quiz share the folder /s/game"]),
    ]
    nested = tree[1]
    include_cases = [
        ("a library includes its own internal header", [("/s/game/a.cpp", 3, "game/internal/x.h", "/s/game/internal/x.h")],
         []),
        ("a library includes another library's internal header",
         [("/s/quiz/q.cpp", 7, "game/internal/x.h", "/s/game/internal/x.h")],
         ["/s/quiz/q.cpp:7 (wz_quiz) includes game/internal/x.h, an internal header of wz_game"]),
        ("a library inside another's folder includes the outer one's internal header",
         [("/s/game/match/m.cpp", 2, "game/internal/x.h", "/s/game/internal/x.h")],
         ["/s/game/match/m.cpp:2 (wz_match) includes game/internal/x.h, an internal header of wz_game"]),
        ("a library includes the internal header of a library inside its folder",
         [("/s/game/a.cpp", 4, "game/match/internal/y.h", "/s/game/match/internal/y.h")],
         ["/s/game/a.cpp:4 (wz_game)", "an internal header of wz_match"]),
    ]
    # Tests' includes: the made-up floors above, a library a folder; the game floor ordered.
    t_owned = {lib: (f"/s/{lib[3:]}", []) for lib in ["wz_host", "wz_graphics_core", "wz_render", "wz_game", "wz_quiz",
                                                      "wz_screens", "wz_flow"]}
    t_nested = {folder for folder, _ in t_owned.values()}

    def inc(path, name):
        return (path, 5, name, "/s/" + name)

    test_cases = [
        ("a test includes its own library's, its floor's and lower headers",
         [inc("/s/quiz/q_test.cpp", "quiz/q.h"), inc("/s/quiz/q_test.cpp", "game/g_testing.h"),
          inc("/s/render/r_testing.h", "host/h.h")], {}, []),
        ("a test includes a header of a higher floor",
         [inc("/s/render/sprite_test.cpp", "game/g.h")], {},
         ["/s/render/sprite_test.cpp:5 (wz_render, floor render) includes game/g.h of wz_game, of the higher floor game"]),
        ("a test kit on an ordered floor includes one after its library",
         [inc("/s/game/party_testing.h", "screens/notice.h")], {},
         ["/s/game/party_testing.h:5 (wz_game, floor game) includes screens/notice.h of wz_screens, which stands after"]),
        ("a display test and a test kit's source are tests too",
         [inc("/s/host/h_display_test.cpp", "render/r.h"), inc("/s/quiz/k_testing.cpp", "flow/f.h")], {},
         ["/s/host/h_display_test.cpp:5 (wz_host", "/s/quiz/k_testing.cpp:5 (wz_quiz"]),
        ("a production source's include is no test's (the link check holds it)",
         [inc("/s/render/sprite.cpp", "game/g.h")], {}, []),
        ("a listed exception is let through",
         [inc("/s/game/party_testing.h", "screens/notice.h")], {("game/party_testing.h", "screens/notice.h"): "why"},
         []),
        ("a listed exception that no longer occurs",
         [], {("game/party_testing.h", "screens/notice.h"): "why"},
         ["the exception game/party_testing.h -> screens/notice.h no longer occurs"]),
    ]
    up_floors = [("host", ["wz_host"], False), ("render", ["wz_render"], False), ("game", ["wz_game"], False)]
    up_owned = {"wz_host": ("/s/host", []), "wz_render": ("/s/render", []), "wz_game": ("/s/game", [])}
    up_nested = {"/s/host", "/s/render", "/s/game"}
    up_texts = {
        "/s/render/links.h": "struct RenderLinks {\n    int (*size)();\n    void (*log)(const char* l);\n};\n",
        "/s/render/area.h": "struct Area {\n    int x, y;\n    int w;\n    int h;\n    void (*hit)();\n};\n",
        "/s/host/io.h": "struct HostIo {\n    int (*open)(const char* p);\n};\n",
        "/s/game/game.cpp": "const RenderLinks kLinks = {Size, Log};\nArea a = {};\nconst HostIo& io = HostIo_Get();\n",
    }
    up_cases = [
        ("the list is the code's; a record that holds a hook is no table", {"RenderLinks"}, []),
        ("a table the list lacks", set(), ["RenderLinks (/s/render/links.h, wz_render) is a table of calls upward"]),
        ("a listed table that is gone", {"RenderLinks", "SoundHooks"}, ["the tour lists SoundHooks"]),
        ("a record or a table a higher floor only reads is none", {"RenderLinks", "HostIo"}, ["the tour lists HostIo"]),
    ]
    failed = 0
    runs = [(name, check_upcalls(listed, find_upcall_tables(up_floors, up_owned, up_texts, up_nested)), expect)
            for name, listed, expect in up_cases]
    runs += [(name, check_graph(floors, graph), expect) for name, graph, expect in cases]
    runs += [(name, check_folders(owned, *walked), expect) for name, owned, walked, expect in folder_cases]
    runs += [(name, check_internal_includes(dict(folders, wz_quiz=("/s/quiz", [])), includes, nested | {"/s/quiz"}),
              expect)
             for name, includes, expect in include_cases]
    runs += [(name, check_test_includes(floors, t_owned, includes, t_nested, "/s", exceptions), expect)
             for name, includes, exceptions, expect in test_cases]
    for name, faults, expect in runs:
        text = "\n".join(faults)
        ok = (not expect and not faults) or (expect and all(e in text for e in expect))
        print(f"{'ok  ' if ok else 'FAIL'} {name}: " + ("; ".join(faults) or "accepted"))
        failed += not ok
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("mode", choices=["graph", "calls", "folders", "includes", "upcalls", "selftest"])
    ap.add_argument("--root")
    ap.add_argument("--floors")
    ap.add_argument("--graph")
    ap.add_argument("--folders")
    args = ap.parse_args()
    if args.mode == "selftest":
        return selftest()
    if args.mode == "upcalls":
        owned = read_folders(args.folders)
        found = find_upcall_tables(read_floors(args.floors), owned, read_sources(owned), walk_folders(owned)[1])
        faults = check_upcalls(read_upcall_list(args.floors), found)
        for f in faults:
            print(f)
        if not faults:
            print(f"{len(found)} tables of calls upward, each listed in the tour: " + " ".join(sorted(found)))
        return 1 if faults else 0
    if args.mode == "includes":
        owned = read_folders(args.folders)
        nested = walk_folders(owned)[1]
        includes = read_internal_includes(owned, args.root)
        faults = check_internal_includes(owned, includes, nested)
        tests = []
        if args.floors:
            tests = read_test_includes(owned, args.root)
            faults += check_test_includes(read_floors(args.floors), owned, tests, nested,
                                          os.path.abspath(args.root), TEST_INCLUDE_EXCEPTIONS)
        for f in faults:
            print(f)
        if not faults:
            print(f"{len(owned)} libraries: {len(includes)} include lines into internal/ folders, each its own library's")
            if args.floors:
                print(f"{len(tests)} include lines of tests and test kits, none to a higher floor but the"
                      f" {len(TEST_INCLUDE_EXCEPTIONS)} listed exceptions:")
                for (f, name), why in sorted(TEST_INCLUDE_EXCEPTIONS.items()):
                    print(f"  {f} -> {name}: {why}")
        return 1 if faults else 0
    if args.mode == "folders":
        owned = read_folders(args.folders)
        faults = check_folders(owned, *walk_folders(owned))
        for f in faults:
            print(f)
        if not faults:
            print(f"{len(owned)} libraries: each one is exactly its folder")
        return 1 if faults else 0
    graph = read_graph(args.graph)
    faults = check_graph(read_floors(args.floors), graph) if args.mode == "graph" else check_calls(graph)
    for f in faults:
        print(f)
    if not faults:
        print(f"{len(graph)} libraries: every one depends only downward" if args.mode == "graph"
              else f"{len(graph)} libraries: every call lands in a library they link")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
