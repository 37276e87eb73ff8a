#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own, when the portable layers include Windows, or when a
file of the app layer other than the form and the process entry includes the form."""
import pathlib
import re
import sys

# Lowest first: a layer may include its own and those before it.
LAYERS = ["lang", "engine", "win32", "framework", "components", "app"]
PORTABLE = {"lang", "engine"}
FORM = "app/Unit1.h"
FORM_USERS = {"app/Unit1.cpp", "app/main.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def faults_of(src: pathlib.Path, path: pathlib.Path):
    name = path.relative_to(src).as_posix()
    layer = name.split("/", 1)[0]
    rank = LAYERS.index(layer)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, header = match.groups()
        where = f"src/{name}:{number}: {header}"
        target = header.split("/", 1)[0]
        if bracket == '"' and target in LAYERS and LAYERS.index(target) > rank:
            yield f"{where}: {layer} includes the layer {target} above it"
        if bracket == "<" and header.lower() == "windows.h" and layer in PORTABLE:
            yield f"{where}: the portable {layer} layer includes Windows"
        if header == FORM and name not in FORM_USERS:
            yield f"{where}: only {' and '.join(sorted(FORM_USERS))} include the form; pass a page what it uses"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    files = sorted(p for layer in LAYERS for p in (src / layer).rglob("*") if p.suffix in (".h", ".cpp"))
    if not files:
        print(f"no sources under {src}", file=sys.stderr)
        return 1
    faults = [fault for path in files for fault in faults_of(src, path)]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
