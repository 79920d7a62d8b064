#!/usr/bin/python3
"""Round trip of ezdxf-made drawings through `qvhost convert`.

For each DXF version ezdxf writes and each origin (0, 1e6, 1e8 mm) it makes a drawing holding
every entity kind ezdxf can make, in model space and paper space, converts it with
`qvhost convert IN --dxf OUT --svg OUT.svg`, and checks that OUT passes ezdxf's audit, that
ogrinfo reads it, and that OUT holds the same entities (kinds and counts per layout, key
geometry within a relative 1e-9, texts byte-equal) and the same layers, styles and linetypes.

It also converts the drawings of host/dxf/tests/fixtures/interop/written_fixtures.py, made as
other programs write them (owners no record holds, an unused block, a solid fill with a
pattern scale and angle, a long text cut inside an escape, release 2013, duplicate handles):
each must convert with the warnings it calls for, pass the audit, hold what the case names,
and convert again unchanged.

Usage: sweep.py QVHOST [WORKDIR] [--keep]     prints one line per fault, exit 1 on any.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf
from ezdxf.math import OCS, Vec3

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "host",
                                "dxf", "tests", "fixtures", "interop"))
import written_fixtures  # noqa: E402

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]
ORIGINS = [0.0, 1e6, 1e8]
REL = 1e-9


def populate(doc, space, o, tag):
    """Adds every kind ezdxf makes to space, placed at origin o."""
    modern = doc.dxfversion > "AC1009"
    layer = doc.layers.add("QV-" + tag, color=3, linetype="DASHED")
    if modern:
        layer.dxf.lineweight = 50
        layer.dxf.plot = 0
    layer.lock()

    def p(x, y, z=0.0):
        return (o + x, o + y, z)

    a = {"layer": "QV-" + tag}
    space.add_line(p(0, 0), p(1000, 500), dxfattribs=a)
    space.add_arc(p(500, 500), 250, 10, 200, dxfattribs=a)
    space.add_circle(p(1500, 500), 125.5, dxfattribs=a)
    space.add_point(p(10, 20), dxfattribs=a)
    space.add_solid([p(0, 0), p(100, 0), p(0, 100), p(100, 100)], dxfattribs=a)
    space.add_trace([p(200, 0), p(300, 0), p(200, 100), p(300, 100)], dxfattribs=a)
    space.add_3dface([p(0, 0, 5), p(100, 0, 5), p(100, 100, 5), p(0, 100, 5)], dxfattribs=a)
    space.add_text("벽체 Wall 1", dxfattribs=dict(a, style="KSTYLE", height=250)).set_pos(
        p(100, 2000))
    space.add_polyline2d([p(0, 3000), p(500, 3000), p(500, 3500)], dxfattribs=a)
    space.add_polyline3d([p(0, 4000, 1), p(500, 4000, 2), p(500, 4500, 3)], dxfattribs=a)
    mesh = space.add_polymesh((3, 3), dxfattribs=a)
    for m in range(3):
        for n in range(3):
            mesh.set_mesh_vertex((m, n), p(m * 100, 5000 + n * 100, m * n))
    space.add_blockref("DOOR", p(3000, 3000), dxfattribs=dict(a, xscale=2, rotation=30)).add_attrib(
        "NO", "문-01", p(3000, 3100))
    space.add_blockref("NEST", p(4000, 3000), dxfattribs=a)
    if not modern:
        return
    space.add_ellipse(p(2000, 0), major_axis=(400, 100, 0), ratio=0.5, start_param=0.1,
                      end_param=5.0, dxfattribs=a)
    space.add_spline([p(0, 6000), p(300, 6400), p(700, 6100), p(1000, 6500)], dxfattribs=a)
    space.add_lwpolyline([(o + 0, o + 7000, 10, 20, 0.5), (o + 500, o + 7000, 0, 0, -1),
                          (o + 500, o + 7500, 5, 5, 0)], format="xyseb",
                         dxfattribs=dict(a, closed=True))
    space.add_mtext("평면도\\P2층 PLAN", dxfattribs=dict(a, style="KSTYLE", char_height=200,
                                                      insert=p(100, 8000)))
    h = space.add_hatch(color=2, dxfattribs=a)
    h.paths.add_polyline_path([p(0, 9000)[:2], p(500, 9000)[:2], p(500, 9500)[:2]], is_closed=True)
    h = space.add_hatch(dxfattribs=a)
    h.set_pattern_fill("ANSI31", scale=10)
    h.paths.add_polyline_path([p(1000, 9000)[:2], p(1500, 9000)[:2], p(1500, 9500)[:2]],
                              is_closed=True)
    space.add_xline(p(0, 0), (1, 1, 0), dxfattribs=a)
    space.add_ray(p(0, 0), (1, 0, 0), dxfattribs=a)
    space.add_leader([p(0, 10000), p(500, 10500), p(1000, 10500)], dxfattribs=a)
    d = space.add_linear_dim(base=p(0, 11500), p1=p(0, 11000), p2=p(3000, 11000),
                             dxfattribs=a)
    d.render()
    d = space.add_radius_dim(center=p(5000, 11000), radius=500, angle=45, dxfattribs=a)
    d.render()
    # Properties other programs set, a plane turned over, and kinds architects' files hold.
    props = dict(a, color=5, lineweight=35, ltscale=2.5, linetype="DASHED", thickness=10,
                 true_color=0x123456, transparency=0x02000040)
    space.add_line(p(0, 13000), p(100, 13100), dxfattribs=props)
    space.add_arc((-o - 500, o + 13000), 300, 30, 120, dxfattribs=dict(a, extrusion=(0, 0, -1)))
    tilted = (0.6, 0, 0.8)
    space.add_circle(OCS(tilted).from_wcs(p(0, 13000, 50)), 80,
                     dxfattribs=dict(a, extrusion=tilted))
    space.add_mline([p(0, 14000), p(1000, 14000), p(1000, 15000)], dxfattribs=a)
    pf = space.add_polyface(dxfattribs=a)
    pf.append_face([p(0, 16000), p(100, 16000), p(100, 16100), p(0, 16100)])
    m = space.add_mesh(dxfattribs=a)
    with m.edit_data() as data:
        data.vertices = [p(0, 17000), p(100, 17000), p(100, 17100)]
        data.faces = [(0, 1, 2)]
    space.add_wipeout([p(0, 18000)[:2], p(100, 18100)[:2]], dxfattribs=a)
    line = space.add_line(p(0, 19000), p(10, 19000), dxfattribs=a)
    line.set_xdata("QVAPP", [(1000, "벽 W1"), (1040, 3.25), (1010, p(1, 2, 3))])
    idef = doc.objects.add_image_def(filename="site.png", size_in_pixel=(640, 480)) \
        if "IMGDEF" not in doc.rootdict else None
    if idef is not None:
        space.add_image(idef, insert=p(0, 12000), size_in_units=(640, 480), dxfattribs=a)


def make(version, o, path, encoding=None):
    doc = ezdxf.new(version, setup=True)
    if encoding:
        doc.encoding = encoding
        doc.header["$DWGCODEPAGE"] = "ANSI_949"
    doc.header["$INSUNITS"] = 4
    doc.header["$LTSCALE"] = 50.0
    doc.header["$DIMSCALE"] = 100.0
    doc.header["$TEXTSIZE"] = 250.0
    doc.header["$PDMODE"] = 3
    doc.styles.new("KSTYLE", dxfattribs={"font": "txt.shx", "bigfont": "whgtxt.shx",
                                         "width": 0.8, "oblique": 15})
    blk = doc.blocks.new("DOOR")
    blk.add_line((0, 0), (900, 0))
    blk.add_arc((0, 0), 900, 0, 90)
    blk.add_attdef("NO", (0, 100), dxfattribs={"height": 100})
    inner = doc.blocks.new("INNER")
    inner.add_circle((0, 0), 50)
    outer = doc.blocks.new("NEST")
    outer.add_blockref("INNER", (100, 100))
    outer.add_line((0, 0), (200, 0))
    doc.appids.new("QVAPP")
    # ezdxf reads no \U+ escapes in names: Korean names only where the file holds them.
    if encoding or doc.dxfversion >= "AC1021":
        korean_names(doc, o)
    populate(doc, doc.modelspace(), o, "M")
    populate(doc, doc.layout("Layout1"), o, "P")
    doc.saveas(path, encoding=encoding) if encoding else doc.saveas(path)


def korean_names(doc, o):
    korean = doc.blocks.new("문틀-1")
    korean.add_line((0, 0), (0, 2100), dxfattribs={"layer": "벽체"})
    doc.layers.add("벽체", color=1)
    doc.modelspace().add_blockref("문틀-1", (o + 500, o + 500), dxfattribs={"layer": "벽체"})


def decode_dxf_unicode(s):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def key(e):
    """Kind and the numbers that place an entity, without handles."""
    t = e.dxftype()
    nums = []
    texts = [e.dxf.get("linetype", "BYLAYER").upper()] if e.dxf.is_supported("linetype") else []
    for name in ("start", "end", "center", "radius", "insert", "location", "vtx0", "vtx1",
                 "vtx2", "vtx3", "start_angle", "end_angle", "major_axis", "ratio",
                 "start_param", "end_param", "unit_vector", "xscale", "rotation", "height",
                 "char_height", "defpoint", "defpoint2", "defpoint3", "text_midpoint",
                 "elevation", "extrusion", "thickness", "color", "lineweight", "ltscale",
                 "true_color", "transparency", "invisible", "width", "oblique", "halign",
                 "valign", "align_point", "text_generation_flag", "attachment_point",
                 "flags", "count", "n_count", "m_count"):
        # Unset and set to the default are the same.
        v = e.dxf.get(name, e.dxf.get_default(name)) if e.dxf.is_supported(name) else None
        if v is None and name == "width" and t == "MTEXT":
            v = 0.0
        if v is not None and name == "align_point" and not (
                e.dxf.get("halign") or e.dxf.get("valign")):
            v = None  # left-aligned text has no second point
        if v is not None:
            nums.append((name, Vec3(v).xyz if isinstance(v, (tuple, Vec3)) else (float(v),)))
    if t == "LWPOLYLINE":
        nums.append(("points", sum((tuple(v) for v in e.get_points("xyseb")), ())))
    elif t == "POLYLINE":
        nums.append(("points", sum((Vec3(v.dxf.location).xyz for v in e.vertices), ())))
    elif t == "SPLINE":
        nums.append(("points", sum((Vec3(v).xyz for v in e.control_points), ())))
        nums.append(("fit", sum((Vec3(v).xyz for v in e.fit_points), ())))
        nums.append(("knots", tuple(e.knots)))
    elif t == "LEADER":
        nums.append(("points", sum((Vec3(v).xyz for v in e.vertices), ())))
    elif t == "HATCH":
        nums.append(("solid", (float(e.dxf.solid_fill),)))
        for i, path in enumerate(e.paths):
            nums.append((f"path{i}", sum((tuple(v) for v in getattr(path, "vertices", [])), ())))
    if t in ("TEXT", "ATTRIB", "ATTDEF"):
        texts.append(e.dxf.text)
    elif t == "MTEXT":
        texts.append(e.text)
    elif t == "INSERT":
        texts.append(e.dxf.name)
        texts.extend(a.dxf.text for a in e.attribs)
    elif t == "HATCH":
        texts.append(e.dxf.pattern_name)
    if e.has_xdata("QVAPP"):
        xd = e.get_xdata("QVAPP")
        texts.extend(str(v.value) for v in xd if v.code < 1010)
        nums.append(("xdata", sum((tuple(Vec3(v.value).xyz) if v.code == 1010 else
                                   (float(v.value),) for v in xd if v.code >= 1010), ())))
    if t == "MLINE":
        nums.append(("points", sum((Vec3(v.location).xyz for v in e.vertices), ())))
    elif t == "MESH":
        nums.append(("points", sum((Vec3(v).xyz for v in e.vertices), ())))
    elif t == "WIPEOUT":
        nums.append(("points", sum((tuple(v) for v in e.boundary_path), ())))
    # \U+XXXX escapes are one character whatever the case of their digits.
    return t, e.dxf.layer, dict(nums), [decode_dxf_unicode(s) for s in texts]


def differing(a, b):
    """Names whose numbers differ by more than REL."""
    def same(x, y):
        return len(x) == len(y) and all(
            math.isclose(p, q, rel_tol=REL, abs_tol=1e-12) for p, q in zip(x, y))
    return {n: (a.get(n), b.get(n)) for n in set(a) | set(b)
            if a.get(n) is None or b.get(n) is None or not same(a[n], b[n])}


def compare(src, out, faults, label):
    def layouts(doc):
        return {lay.name: [key(e) for e in lay] for lay in doc.layouts}

    def blocks(doc):
        # Anonymous blocks (dimensions' pictures) may be renamed: keyed by their content.
        out = {}
        for blk in doc.blocks:
            if blk.name.upper().startswith(("*MODEL_SPACE", "*PAPER_SPACE")):
                continue
            ents = [key(e) for e in blk]
            name = blk.name.upper() if not blk.name.startswith("*") else \
                "*" + repr(sorted((k[0], k[1], k[3]) for k in ents))
            out["block " + name] = ents
        return out

    a, b = layouts(src), layouts(out)
    a.update(blocks(src))
    b.update(blocks(out))
    for name in sorted(set(b) - set(a)):
        faults.append(f"{label}: {name} made")
    for name, ents in a.items():
        got = b.get(name)
        if got is None:
            faults.append(f"{label}: layout {name} lost")
            continue
        kinds_a = sorted(k[0] for k in ents)
        kinds_b = sorted(k[0] for k in got)
        if kinds_a != kinds_b:
            faults.append(f"{label}: {name} kinds {kinds_a} != {kinds_b}")
            continue
        for ka, kb in zip(sorted(ents, key=lambda k: k[0]), sorted(got, key=lambda k: k[0])):
            if ka[1] != kb[1]:
                faults.append(f"{label}: {name} {ka[0]} layer {ka[1]} != {kb[1]}")
            diff = differing(ka[2], kb[2])
            if diff:
                faults.append(f"{label}: {name} {ka[0]} {diff}")
            if ka[3] != kb[3]:
                faults.append(f"{label}: {name} {ka[0]} texts {ka[3]!r} != {kb[3]!r}")
    for table in ("layers", "styles", "linetypes"):
        na = {r.dxf.name.upper() for r in getattr(src, table)}
        nb = {r.dxf.name.upper() for r in getattr(out, table)}
        if na - nb:
            faults.append(f"{label}: {table} lost {sorted(na - nb)}")
    for sa in src.styles:
        if out.styles.has_entry(sa.dxf.name):
            sb = out.styles.get(sa.dxf.name)
            fields = ("font", "bigfont", "width", "height", "oblique", "generation_flags")
            va = [sa.dxf.get(f, sa.dxf.get_default(f)) for f in fields]
            vb = [sb.dxf.get(f, sb.dxf.get_default(f)) for f in fields]
            if va[:2] != vb[:2] or differing(dict(zip(fields[2:], ((v,) for v in va[2:]))),
                                             dict(zip(fields[2:], ((v,) for v in vb[2:])))):
                faults.append(f"{label}: style {sa.dxf.name} {va} != {vb}")
    for ta in src.linetypes:
        if out.linetypes.has_entry(ta.dxf.name):
            tb = out.linetypes.get(ta.dxf.name)
            pa = [t.value for t in ta.pattern_tags.tags if t.code in (40, 49)]
            pb = [t.value for t in tb.pattern_tags.tags if t.code in (40, 49)]
            if len(pa) != len(pb) or not all(math.isclose(x, y, rel_tol=REL)
                                             for x, y in zip(pa, pb)) or \
                    ta.dxf.description != tb.dxf.description:
                faults.append(f"{label}: linetype {ta.dxf.name} changed")
    for var in ("$INSUNITS", "$LTSCALE", "$DIMSCALE", "$TEXTSIZE", "$MEASUREMENT", "$LUNITS",
                "$LUPREC", "$CLAYER", "$TEXTSTYLE", "$DIMSTYLE", "$PDMODE", "$PDSIZE"):
        if var in src.header and src.header[var] != out.header.get(var):
            faults.append(f"{label}: header {var} {src.header[var]!r} != "
                          f"{out.header.get(var)!r}")
    for da in src.dimstyles:
        if not out.dimstyles.has_entry(da.dxf.name):
            faults.append(f"{label}: dimstyle {da.dxf.name} lost")
    for la in src.layers:
        lb = out.layers.get(la.dxf.name) if out.layers.has_entry(la.dxf.name) else None
        if lb is not None and (la.is_frozen(), la.is_locked(), la.dxf.get("lineweight", -3),
                               la.dxf.get("plot", 1)) != (lb.is_frozen(), lb.is_locked(),
                                                          lb.dxf.get("lineweight", -3),
                                                          lb.dxf.get("plot", 1)):
            faults.append(f"{label}: layer {la.dxf.name} state changed")
        lb = out.layers.get(la.dxf.name) if out.layers.has_entry(la.dxf.name) else None
        if lb is not None and (la.dxf.color, la.dxf.linetype.upper()) != (
                lb.dxf.color, lb.dxf.linetype.upper()):
            faults.append(f"{label}: layer {la.dxf.name} properties changed")


def ogr_messages(path):
    g = subprocess.run(["ogrinfo", "-ro", "-al", "-so", path], capture_output=True, text=True)
    if g.returncode != 0:
        return None
    return {re.sub(r"at line \d+ of .*", "", line) for line in g.stderr.splitlines()}


def svg_size(path):
    try:
        root = ET.parse(path).getroot()
        return root.get("width"), root.get("height")
    except (ET.ParseError, OSError):
        return None


def check_sizes_by_origin(svgs, faults, label=""):
    """Site coordinates move the drawing, not its picture's shape: one SVG size for every origin
    of SVGS (origin: path)."""
    sizes = {o: svg_size(path) for o, path in svgs.items()}
    if len(set(sizes.values())) > 1:
        faults.append(f"{label}SVG sizes by origin {sizes}")


def report(faults, drawings, work):
    """Prints one line per fault and the count on stderr; the exit status."""
    for f in faults:
        print(f)
    print(f"{drawings} drawings, {len(faults)} faults, in {work}", file=sys.stderr)
    return 1 if faults else 0


def check(qvhost, src_path, work, faults, label, args=()):
    out_path = os.path.join(work, label + ".out.dxf")
    svg_path = os.path.join(work, label + ".svg")
    r = subprocess.run([qvhost, "convert", src_path, "--dxf", out_path, "--svg", svg_path, *args],
                       capture_output=True, text=True)
    if r.returncode != 0:
        faults.append(f"{label}: qvhost failed: {r.stderr.strip()[:300]}")
        return
    if r.stderr.strip():
        faults.append(f"{label}: qvhost warned: {r.stderr.strip()[:300]}")
    try:
        root = ET.parse(svg_path).getroot()
        box = [float(v) for v in root.get("viewBox", "").split()]
        if len(box) != 4 or not all(math.isfinite(v) for v in box) or box[2] <= 0 or box[3] <= 0:
            faults.append(f"{label}: SVG viewBox {root.get('viewBox')!r}")
    except (ET.ParseError, ValueError) as ex:
        faults.append(f"{label}: SVG does not parse: {ex}")
    try:
        out = ezdxf.readfile(out_path)
    except Exception as ex:  # noqa: BLE001 - any failure is a fault to report
        faults.append(f"{label}: ezdxf cannot read output: {ex}")
        return
    auditor = out.audit()
    for entry in list(auditor.errors) + list(auditor.fixes):
        faults.append(f"{label}: audit: {entry.message}")
    # GDAL's own limits (splines by fit points only, rings it closes) show for the input too:
    # only what it says of the output alone is a fault.
    said_in, said_out = ogr_messages(src_path), ogr_messages(out_path)
    if said_out is None or not said_out <= said_in:
        faults.append(f"{label}: ogrinfo: {said_out and sorted(said_out - said_in)}")
    compare(ezdxf.readfile(src_path), out, faults, label)


def kinds(layout):
    return [e.dxftype() for e in layout]


def holds_moved_owners(doc):
    return kinds(doc.modelspace()) == ["LINE", "CIRCLE", "TEXT", "ARC"] and \
        kinds(doc.layout("Layout1")) == ["LINE"]


def holds_unused_block(doc):
    return "_OPEN" in doc.blocks and kinds(doc.blocks.get("_OPEN")) == ["SOLID"]


def holds_solid_scale_angle(doc):
    h = doc.modelspace()[0]
    return h.dxf.solid_fill == 1 and (h.dxf.pattern_scale, h.dxf.pattern_angle) == (64, 45)


def holds_cut_escape(doc):
    text = decode_dxf_unicode(doc.modelspace()[0].text)
    return text == "Format A4 " + "x" * 218 + "размеров"


def holds_new_handles(doc):
    handles = [e.dxf.handle for e in doc.modelspace()]
    return kinds(doc.modelspace()) == ["LINE", "CIRCLE", "TEXT", "TEXT"] and \
        len(set(handles)) == 4


# Each fixture: the warnings qvhost gives reading it, what the output must hold, its version.
WRITTEN = {
    "r14_owner_missing.dxf": (["ENTITIES 섹션의 엔티티 5개가"], holds_moved_owners, "AC1015"),
    "unused_arrow_block.dxf": (["블록 _OPEN의 BLOCK이"], holds_unused_block, "AC1015"),
    "solid_hatch_scale_angle.dxf": ([], holds_solid_scale_angle, "AC1015"),
    "mtext_cut_escape.dxf": ([], holds_cut_escape, "AC1015"),
    "r2013_version.dxf": ([], lambda doc: kinds(doc.modelspace()) == ["LINE", "TEXT"],
                          "AC1027"),
    "duplicate_handles.dxf": (["핸들 10이 두 번", "핸들 30이 두 번", "핸들 31이 두 번"],
                              holds_new_handles, "AC1015"),
}


def check_written(qvhost, work, faults):
    """Converts each written fixture twice: the first output holds what the case names."""
    for name, make in written_fixtures.FIXTURES.items():
        label = "written_" + name[:-4]
        src = os.path.join(work, name)
        with open(src, "w", newline="\n") as f:
            f.write(written_fixtures.dxf(make() + [(0, "EOF")]))
        warnings, holds, version = WRITTEN[name]
        outs = [os.path.join(work, label + ".out.dxf"), os.path.join(work, label + ".again.dxf")]
        r = subprocess.run([qvhost, "convert", src, "--dxf", outs[0]], capture_output=True,
                           text=True)
        if r.returncode != 0:
            faults.append(f"{label}: qvhost failed: {r.stderr.strip()[:300]}")
            continue
        for w in warnings:
            if w not in r.stderr:
                faults.append(f"{label}: no warning {w!r} in {r.stderr.strip()[:300]!r}")
        if not warnings and r.stderr.strip():
            faults.append(f"{label}: qvhost warned: {r.stderr.strip()[:300]}")
        r = subprocess.run([qvhost, "convert", outs[0], "--dxf", outs[1]], capture_output=True,
                           text=True)
        if r.returncode != 0 or r.stderr.strip():
            faults.append(f"{label}: second conversion: {r.stderr.strip()[:300]}")
            continue
        out = ezdxf.readfile(outs[0])
        auditor = out.audit()
        for entry in list(auditor.errors) + list(auditor.fixes):
            faults.append(f"{label}: audit: {entry.message}")
        if not holds(out):
            faults.append(f"{label}: the output does not hold what the fixture does")
        if out.dxfversion != version:
            faults.append(f"{label}: written as {out.dxfversion}, not {version}")
        compare(out, ezdxf.readfile(outs[1]), faults, label + " again")


def main(argv):
    qvhost = argv[1]
    work = argv[2] if len(argv) > 2 and not argv[2].startswith("--") else tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    faults = []
    cases = [(v, o, None) for v in VERSIONS for o in ORIGINS]
    cases += [("R2000", 0.0, "cp949"), ("R12", 1e6, "cp949")]
    for version, o, encoding in cases:
        label = f"{version}_{o:g}" + (f"_{encoding}" if encoding else "")
        src_path = os.path.join(work, label + ".dxf")
        try:
            make(version, o, src_path, encoding)
        except Exception as ex:  # noqa: BLE001
            faults.append(f"{label}: ezdxf could not make the drawing: {ex}")
            continue
        check(qvhost, src_path, work, faults, label)
    check_written(qvhost, work, faults)
    for version in VERSIONS:
        svgs = {o: os.path.join(work, f"{version}_{o:g}.svg") for o in ORIGINS}
        check_sizes_by_origin(svgs, faults, f"{version}: ")
    return report(faults, len(cases), work)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
