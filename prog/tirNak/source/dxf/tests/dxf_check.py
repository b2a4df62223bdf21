#!/usr/bin/env python3
"""Reads back every DXF file the tests wrote (one folder) with ezdxf and checks that it is well formed.

Per file: the audit reports no errors and fixes nothing; the entity count after the audit equals the count of
entities written; every entity's layer is in the layer table; layer colours lie in 1..255; $EXTMIN <= $EXTMAX;
the entry count of each table equals its entries.
"""
import glob
import os
import sys

try:
    import ezdxf
except ImportError:
    print("dxf_check: the Python module ezdxf is missing (Debian package python3-ezdxf)")
    sys.exit(1)

ENTITY_KINDS = {"LINE", "POLYLINE", "CIRCLE", "TEXT"}


def read_pairs(path):
    with open(path, "r", encoding="latin-1") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) % 2:
        raise ValueError("odd number of lines")
    return [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines), 2)]


def raw_facts(pairs):
    """Written entity count, and per table its declared count and entries, from the file itself."""
    section = None
    entities = 0
    tables = {}
    table = None
    for i, (code, value) in enumerate(pairs):
        if code != "0":
            continue
        if value == "SECTION":
            section = pairs[i + 1][1]
        elif section == "ENTITIES" and value in ENTITY_KINDS:
            entities += 1
        elif section == "TABLES" and value == "TABLE":
            table = pairs[i + 1][1]
            count = next(int(v) for c, v in pairs[i + 2:] if c == "70")
            tables[table] = [count, 0]
        elif section == "TABLES" and value == "ENDTAB":
            table = None
        elif section == "TABLES" and table is not None and value == table:
            tables[table][1] += 1
    return entities, tables


def check(path):
    problems = []
    try:
        entities, tables = raw_facts(read_pairs(path))
    except (ValueError, IndexError, StopIteration) as e:
        return ["malformed: %s" % e]
    for name, (declared, found) in tables.items():
        if declared != found:
            problems.append("table %s declares %d entries, holds %d" % (name, declared, found))
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # noqa: BLE001 - any read failure is a finding
        return problems + ["ezdxf cannot read it: %s" % e]
    auditor = doc.audit()
    for entry in auditor.errors:
        problems.append("audit error: %s" % entry.message)
    for entry in auditor.fixes:
        problems.append("audit fix: %s" % entry.message)
    msp = doc.modelspace()
    if len(msp) != entities:
        problems.append("%d entities after audit, %d written" % (len(msp), entities))
    layers = {layer.dxf.name.lower(): layer for layer in doc.layers}
    for entity in msp:
        if entity.dxf.layer.lower() not in layers:
            problems.append("entity %s on layer %r missing from the table" % (entity.dxftype(), entity.dxf.layer))
    for layer in doc.layers:
        if not 1 <= abs(layer.dxf.color) <= 255:
            problems.append("layer %r colour %d" % (layer.dxf.name, layer.dxf.color))
    lo = doc.header.get("$EXTMIN")
    hi = doc.header.get("$EXTMAX")
    if lo is None or hi is None or lo[0] > hi[0] or lo[1] > hi[1]:
        problems.append("extents %r .. %r" % (lo, hi))
    return problems


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    files = sorted(glob.glob(os.path.join(folder, "*.dxf")))
    if not files:
        print("dxf_check: no DXF files in %s" % folder)
        return 1
    failed = 0
    for path in files:
        problems = check(path)
        if problems:
            failed += 1
            print("%s:" % os.path.basename(path))
            for p in problems[:20]:
                print("  " + p)
    print("dxf_check: %d files, %d with problems" % (len(files), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
