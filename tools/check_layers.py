#!/usr/bin/env python3
"""Checks that the #include lines of src/platform follow the layer graph the build declares.

    python3 tools/check_layers.py SRC_DIR LAYERS_FILE

LAYERS_FILE has one "layer: dependency dependency ..." line per railsite_platform_module() call
(CMake writes it into the build folder). Every folder of src/platform must be a declared layer; a
file in layer A may include headers of A and of the layers A reaches through its dependencies;
the folders must not include each other in a cycle; and nothing in src/platform includes the
game's folders (src/levelplay, src/app, ...). Each violation is printed as FILE:LINE: reason, and
the exit status is 1 when there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_layers(path):
    layers = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            name, sep, deps = line.partition(":")
            if not sep:
                raise SystemExit("%s:%d: expected 'layer: dependencies'" % (path, number))
            layers[name.strip()] = deps.split()
    return layers


def reachable(layers, start):
    """The layers `start` may use: itself and everything below it in the declared graph."""
    seen, todo = {start}, [start]
    while todo:
        for dep in layers.get(todo.pop(), []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def find_cycle(graph):
    """One cycle of `graph` (node -> set of nodes) as a list of nodes, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def platform_includes(src):
    """(layer, file, line number, included path) for every #include in src/platform."""
    root = os.path.join(src, "platform")
    for folder in sorted(os.listdir(root)):
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            yield folder, path, number, m.group(1)


def check(src, layers):
    problems = []
    game_folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)) and d != "platform"}
    folders = {d for d in os.listdir(os.path.join(src, "platform"))
               if os.path.isdir(os.path.join(src, "platform", d))}
    for folder in sorted(folders - set(layers)):
        problems.append("%s: a platform folder without a layer; declare it with "
                        "railsite_platform_module(%s DEPENDS ...) in CMakeLists.txt"
                        % (os.path.join(src, "platform", folder), folder))
    for name, deps in sorted(layers.items()):
        for dep in deps:
            if dep not in layers:
                problems.append("layer '%s' depends on '%s', which is not a layer" % (name, dep))
    declared_cycle = find_cycle({name: set(deps) for name, deps in layers.items()})
    if declared_cycle:
        problems.append("the declared layers form a cycle: " + " -> ".join(declared_cycle))

    used = {}
    for folder, path, number, included in platform_includes(src):
        top = included.split("/")[0]
        if top == "platform":
            parts = included.split("/")
            if len(parts) < 3:
                continue
            target = parts[1]
            if target == folder:
                continue
            used.setdefault(folder, set()).add(target)
            if folder in layers and target not in reachable(layers, folder):
                problems.append("%s:%d: platform/%s includes platform/%s, which it does not depend on "
                                "(add it to DEPENDS if it is lower, or move the code)"
                                % (path, number, folder, target))
        elif top in game_folders:
            problems.append("%s:%d: src/platform must not include the game's folders (%s)"
                            % (path, number, included))
    include_cycle = find_cycle(used)
    if include_cycle:
        problems.append("platform folders include each other in a cycle: " + " -> ".join(include_cycle))
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    src, layers_file = argv[1], argv[2]
    problems = check(src, read_layers(layers_file))
    for p in problems:
        print(p)
    if not problems:
        print("platform layers: %s" % ", ".join(sorted(read_layers(layers_file))))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
