"""Loads a DXF file with ezdxf, audits it and prints what it found.

Output: "errors <n>" and "fixes <n>" lines, the audit messages as "! <message>" lines, then
one line of JSON: {"entities": [...], "paper": [...], "layers": [...]} where each entity is
{"type", "layer", "texts"} (TEXT/MTEXT/ATTRIB strings and the attributes of an INSERT).
"""
import json
import re
import sys

import ezdxf


def decode_unicode(s):
    """ezdxf leaves the \\U+XXXX escapes of a code page file's texts as they are."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def entity_summary(e):
    kind = e.dxftype()
    texts = []
    if kind in ("TEXT", "ATTRIB", "ATTDEF"):
        texts.append(e.dxf.text)
    elif kind == "MTEXT":
        texts.append(e.text)
    elif kind == "INSERT":
        texts.extend(a.dxf.text for a in e.attribs)
    return {"type": kind, "layer": e.dxf.layer, "texts": [decode_unicode(t) for t in texts]}


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    print("fixes", len(auditor.fixes))
    for entry in list(auditor.errors) + list(auditor.fixes):
        print("!", entry.message)
    summary = {
        "entities": [entity_summary(e) for e in doc.modelspace()],
        "paper": [entity_summary(e) for e in doc.layouts.active_layout()],
        "layers": sorted(layer.dxf.name for layer in doc.layers),
    }
    print(json.dumps(summary, ensure_ascii=False, sort_keys=True))


if __name__ == "__main__":
    main(sys.argv[1])
