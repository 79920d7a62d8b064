#!/usr/bin/python3
"""Round trip of GDAL-written drawings through `qvhost convert`.

Makes small GeoJSON inputs (labels in Korean, points, 2D and 3D lines, polygons with holes,
multi-geometries, block inserts) at origins 0, 1e6, 1e8 and -1e6, writes each with
`ogr2ogr -f DXF` (GDAL's own header template, and a template stating other units), converts
the result with `qvhost convert IN --dxf OUT [--dxf-version R2000|R2018] --svg OUT.svg` and
checks: qvhost says nothing, ezdxf's audit of OUT is clean, ezdxf finds the same entities in
IN and OUT (sweep.py's comparison), and ogrinfo reads the same features from IN and OUT
(layer, text, style, geometry within a relative 1e-12). Then the host's own commands on a
GDAL parcel at 1e8 (AREA of GDAL's hatch with a hole, -BOUNDARY inside the rings, LIST, -HATCH,
EXPLODE, MOVE): what they save passes ezdxf's audit and ogrinfo, and UNDO Back gives the
drawing read byte for byte. GDAL 3.6 decodes R2007 and later files by $DWGCODEPAGE too: its
strings are decoded again here as the file's code page makes them.

Usage: ogr_sweep.py QVHOST [WORKDIR]     prints one line per fault, exit 1 on any.
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile

import ezdxf
from osgeo import ogr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sweep  # noqa: E402

ORIGINS = {"0": 0.0, "1e6": 1e6, "1e8": 1e8, "m1e6": -1e6}
REL = 1e-12
GDAL_HEADER = "/usr/share/gdal/header.dxf"


def features(o):
    def p(x, y, z=None):
        return [o + x, o + y] if z is None else [o + x, o + y, z]

    def f(geom, **props):
        return {"type": "Feature", "properties": props, "geometry": geom}

    square = [p(0, 0), p(1000, 0), p(1000, 1000), p(0, 1000), p(0, 0)]
    hole = [p(200, 200), p(400, 200), p(400, 400), p(200, 400), p(200, 200)]
    return [
        f({"type": "Point", "coordinates": p(10, 20)}, Layer="지적",
          OGR_STYLE='LABEL(f:"Arial",t:"서울 시청 Seoul",s:2.5g,a:30,p:5)'),
        f({"type": "Point", "coordinates": p(60, 20)}, Layer="지적",
          OGR_STYLE='LABEL(f:"Arial",t:"필지 123-4",s:1.5g,p:2)'),
        f({"type": "Point", "coordinates": p(50, 20)}, Layer="PTS",
          OGR_STYLE='SYMBOL(id:"ogr-sym-2",c:#ff0000)'),
        f({"type": "Point", "coordinates": p(30, 40, 5.5)}, Layer="PTS"),
        f({"type": "LineString", "coordinates": [p(0, 0), p(100, 0), p(100, 50)]},
          Layer="ROAD", OGR_STYLE="PEN(c:#00ff00,w:0.5mm)"),
        f({"type": "LineString", "coordinates": [p(0, 0, 1), p(100, 0, 2), p(100, 50, 3)]},
          Layer="LINE3D"),
        f({"type": "LineString",
           "coordinates": [p(0, 2000), p(500, 2000), p(500, 2500), p(0, 2000)]},
          Layer="ROAD"),
        f({"type": "Polygon", "coordinates": [square, hole]}, Layer="PARCEL"),
        f({"type": "MultiLineString",
           "coordinates": [[p(0, 0), p(5, 5)], [p(10, 10), p(20, 10)]]}, Layer="MULTI"),
        f({"type": "MultiPolygon",
           "coordinates": [[[p(0, 0), p(10, 0), p(10, 10), p(0, 0)]],
                           [[p(20, 0), p(30, 0), p(30, 10), p(20, 0)]]]}, Layer="MULTI"),
        f({"type": "Polygon",
           "coordinates": [[p(0, 0, 7), p(10, 0, 7), p(10, 10, 7), p(0, 0, 7)]]},
          Layer="POLY3D"),
        f({"type": "Point", "coordinates": p(3000, 3000)}, Layer="BLK", BlockName="TREE",
          BlockScale=[2.0, 2.0, 1.0], BlockAngle=30.0),
    ]


def blocks():
    # GDAL defines a block from the features of its "blocks" layer.
    def f(geom):
        return {"type": "Feature", "properties": {"Block": "TREE"}, "geometry": geom}
    return [f({"type": "LineString", "coordinates": [[-50, 0], [50, 0]]}),
            f({"type": "Polygon",
               "coordinates": [[[0, 0], [30, 0], [30, 30], [0, 30], [0, 0]]]})]


# Labels with OGR styles, pens with dash patterns, curves GDAL strokes, filled polygons with
# holes and 3D geometries, at national grid coordinates with fractions.
CSV = """WKT,Layer,OGR_STYLE
"POINT (123456789.123456789 45678901.987654321)",라벨,"LABEL(f:""Gulim"",t:""대지 경계 A-1"",s:3g,c:#0000ff,p:7,a:45,bo:1,it:1,w:80)"
"POINT (123456800 45678950)",라벨,"LABEL(t:""줄1 줄2"",s:2g,p:2)"
"LINESTRING (123456789.1 45678901.2,123456889.3 45678951.4)",DASH,"PEN(c:#ff8000,w:0.35g,p:""10g 5g"")"
"LINESTRING (123456789.1 45678801.2,123456889.3 45678851.4)",DASH,"PEN(c:#ff8000,w:0.5g,p:""4g 2g 1g 2g"")"
"CIRCULARSTRING (123456000 45678000,123456100 45678100,123456200 45678000)",CURVE,
"CURVEPOLYGON (CIRCULARSTRING (123457000 45678000,123457100 45678100,123457200 45678000,123457100 45677900,123457000 45678000))",CURVE,"BRUSH(fc:#00ff0080)"
"COMPOUNDCURVE ((123458000 45678000,123458100 45678000),CIRCULARSTRING (123458100 45678000,123458150 45678050,123458100 45678100))",CURVE,
"POLYGON ((123459000 45678000,123459100 45678000,123459100 45678100,123459000 45678000))",BR,"BRUSH(fc:#ff0000);PEN(c:#0000ff)"
"MULTIPOLYGON (((123460000 45678000,123460100 45678000,123460100 45678100,123460000 45678000)),((123460200 45678000,123460300 45678000,123460300 45678100,123460200 45678000),(123460250 45678010,123460290 45678010,123460290 45678050,123460250 45678010)))",BR,
"LINESTRING Z (123461000 45678000 10.5,123461100 45678000 -20.25)",Z,
"POINT Z (123462000 45678000 99.125)",Z,
"GEOMETRYCOLLECTION (POINT (123463000 45678000),LINESTRING (123463000 45678000,123463100 45678100))",GC,
"""


def header_with(path, **values):
    """GDAL's header template with some header variables set otherwise."""
    lines = open(GDAL_HEADER, encoding="latin-1").read().split("\n")
    for name, value in values.items():
        i = lines.index("$" + name)
        lines[i + 2] = f"{value:6d}"
    open(path, "w", encoding="latin-1").write("\n".join(lines))


def write_inputs(work):
    """(label, path) of each GDAL-written drawing."""
    out = []
    blk = os.path.join(work, "blocks.geojson")
    json.dump({"type": "FeatureCollection", "features": blocks()}, open(blk, "w"))
    units = os.path.join(work, "header_m.dxf")
    header_with(units, INSUNITS=6, MEASUREMENT=1)
    for tag, o in ORIGINS.items():
        src = os.path.join(work, f"in_{tag}.geojson")
        json.dump({"type": "FeatureCollection", "features": features(o)},
                  open(src, "w", encoding="utf-8"), ensure_ascii=False)
        for variant, dsco in (("gdal", []), ("units", ["-dsco", "HEADER=" + units])):
            if variant == "units" and tag not in ("1e6",):
                continue
            path = os.path.join(work, f"{variant}_{tag}.dxf")
            if os.path.exists(path):
                os.remove(path)
            # The blocks layer first, then the features that insert them.
            vrt = os.path.join(work, f"both_{tag}.vrt")
            open(vrt, "w").write(
                "<OGRVRTDataSource>"
                f"<OGRVRTLayer name='blocks'><SrcDataSource>{blk}</SrcDataSource>"
                "<SrcLayer>blocks</SrcLayer></OGRVRTLayer>"
                f"<OGRVRTLayer name='entities'><SrcDataSource>{src}</SrcDataSource>"
                f"<SrcLayer>in_{tag}</SrcLayer></OGRVRTLayer></OGRVRTDataSource>")
            cmd = ["ogr2ogr", "-f", "DXF", *dsco, path, vrt]
            r = subprocess.run(cmd, capture_output=True, text=True)
            if r.returncode != 0 or not os.path.exists(path):
                print(f"{variant}_{tag}: ogr2ogr failed: {r.stderr.strip()[:300]}")
                continue
            out.append((f"{variant}_{tag}", path))
    csv = os.path.join(work, "styles.csv")
    open(csv, "w", encoding="utf-8").write(CSV)
    path = os.path.join(work, "styles.dxf")
    if os.path.exists(path):
        os.remove(path)
    r = subprocess.run(["ogr2ogr", "-f", "DXF", path, csv, "-oo", "GEOM_POSSIBLE_NAMES=WKT",
                        "-oo", "KEEP_GEOM_COLUMNS=NO"], capture_output=True, text=True)
    if r.returncode != 0 or not os.path.exists(path):
        print(f"styles: ogr2ogr failed: {r.stderr.strip()[:300]}")
    else:
        out.append(("styles", path))
    return out


def dxf_version(path):
    with open(path, "rb") as f:
        head = f.read(200).split()
    return head[head.index(b"$ACADVER") + 2].decode() if b"$ACADVER" in head else "AC1009"


def gdal_text(s, version):
    """A string GDAL read, as the file's code page makes it.

    GDAL 3.6 decodes every file by $DWGCODEPAGE as Latin-1, also the UTF-8 of R2007 and
    later files; its \\U+ escapes come out decoded already.
    """
    if s is None:
        return None
    try:
        raw = s.encode("latin-1")
    except UnicodeEncodeError:
        return s
    if version >= "AC1021":
        return raw.decode("utf-8", errors="replace")
    return undefined_bytes(raw.decode("cp1252", errors="surrogateescape"))


def ogr_features(path):
    """Sorted (layer, text, block, geometry numbers) of every feature GDAL reads."""
    ds = ogr.Open(path)
    if ds is None:
        return None
    version = dxf_version(path)
    feats = []
    for lay in ds:
        for f in lay:
            g = f.GetGeometryRef()
            wkt = g.ExportToIsoWkt() if g else ""
            nums = tuple(float(v) for v in re.findall(r"-?\d+(?:\.\d*)?(?:e[-+]?\d+)?", wkt))
            kind = re.match(r"[A-Z ]*", wkt).group(0).strip()
            # A 2D point comes back with its group 30 of 0, which GDAL reads as 3D.
            if kind.endswith(" Z") and not any(nums[2::3]):
                kind, nums = kind[:-2], tuple(v for i, v in enumerate(nums) if i % 3 != 2)
            fields = {n: gdal_text(f.GetField(n), version)
                      for n in ("Layer", "Text", "BlockName") if f.GetFieldIndex(n) >= 0}
            style = gdal_text(f.GetStyleString(), version)
            feats.append((fields.get("Layer"), fields.get("Text"), fields.get("BlockName"),
                          kind, style, nums))
    return sorted(feats, key=lambda t: tuple("" if v is None else str(v) for v in t[:5]) +
                  (t[5][:2],))


def same_features(a, b):
    if len(a) != len(b):
        return [f"feature count {len(a)} != {len(b)}"]
    out = []
    for fa, fb in zip(a, b):
        if fa[:5] != fb[:5] or len(fa[5]) != len(fb[5]) or not all(
                math.isclose(x, y, rel_tol=REL, abs_tol=1e-9) for x, y in zip(fa[5], fb[5])):
            out.append(f"feature {fa[:5]} {fa[5][:6]} != {fb[:5]} {fb[5][:6]}")
    return out


def undefined_bytes(s):
    # ezdxf keeps a byte its code page leaves undefined as a surrogate; Windows makes it the
    # control character of the same number.
    return re.sub("[\udc80-\udcff]", lambda m: chr(ord(m.group(0)) - 0xDC00), s)


def undefined_names(doc):
    """doc with its layer names as undefined_bytes makes them."""
    for e in doc.entitydb.values():
        if e.dxf.is_supported("layer") and e.dxf.hasattr("layer"):
            e.dxf.layer = undefined_bytes(e.dxf.layer)
    for layer in doc.layers:
        layer.dxf.name = undefined_bytes(layer.dxf.name)
    return doc


def check(qvhost, label, src, work, version, faults):
    tag = f"{label}_{version or 'same'}"
    out = os.path.join(work, tag + ".out.dxf")
    if os.path.exists(out):
        os.remove(out)
    sweep.check(qvhost, src, work, faults, tag, ["--dxf-version", version] if version else [])
    if not os.path.exists(out):
        return
    fa, fb = ogr_features(src), ogr_features(out)
    if not fa:
        faults.append(f"{tag}: GDAL wrote no features")
    if fb is None:
        faults.append(f"{tag}: GDAL cannot open output")
    else:
        faults.extend(f"{tag}: ogr {d}" for d in same_features(fa, fb))


def commands(qvhost, work, faults):
    """The host's commands on a GDAL drawing at 1e8: a parcel's rings as lines, the same parcel
    as GDAL's hatch; AREA, -BOUNDARY, LIST, EXPLODE, -HATCH, then UNDO Back to the file read."""
    o = 1e8
    outer = [[o + x + 0.5, 2 * o + y + 0.25] for x, y in ((0, 0), (1000, 0), (1000, 1000),
                                                          (0, 1000), (0, 0))]
    hole = [[o + x + 0.5, 2 * o + y + 0.25] for x, y in ((200, 200), (400, 200), (400, 400),
                                                         (200, 400), (200, 200))]
    shift = lambda ring: [[x + 2000, y] for x, y in ring]  # noqa: E731
    feats = [{"type": "Feature", "properties": {"Layer": "LOT"},
              "geometry": {"type": "LineString", "coordinates": ring}} for ring in (outer, hole)]
    feats.append({"type": "Feature", "properties": {"Layer": "HAT"},
                  "geometry": {"type": "Polygon", "coordinates": [shift(outer), shift(hole)]}})
    src = os.path.join(work, "parcel.geojson")
    json.dump({"type": "FeatureCollection", "features": feats}, open(src, "w"))
    dxf = os.path.join(work, "parcel.dxf")
    if os.path.exists(dxf):
        os.remove(dxf)
    subprocess.run(["ogr2ogr", "-f", "DXF", dxf, src], check=True)

    def at(x, y):
        return f"{o + x + 0.5!r},{2 * o + y + 0.25!r}"
    edits = ["AREA", "o", at(2000, 500), "-BOUNDARY", at(100, 100), "", "AREA", "o", "l",
             "LIST", "l", "", "-HATCH", "U", "30", "100", "N", "l", "", "", "EXPLODE", "l", "",
             "EXPLODE", at(2000, 500), "", "MOVE", at(0, 500), "", "0,0", "10,10"]
    expected = ["Area = 960000.0000, Perimeter = 4800.0000", "BOUNDARY created 2 polylines"]
    runs = {"read": [""], "edited": edits, "undone": edits + ["UNDO", "B", "", ""]}
    for name, lines in runs.items():
        scr = os.path.join(work, f"parcel_{name}.scr")
        open(scr, "w", encoding="utf-8").write("\n".join(lines) + "\n")
        out = os.path.join(work, f"parcel_{name}.dxf")
        r = subprocess.run([qvhost, "run", scr, "--open", dxf, "--save", out],
                           capture_output=True, text=True)
        if r.returncode != 0 or r.stderr.strip():
            faults.append(f"parcel {name}: qvhost: {r.stderr.strip()[:300]}")
            continue
        if name == "edited":
            faults.extend(f"parcel: {e!r} not printed" for e in expected if e not in r.stdout)
            doc = ezdxf.readfile(out)
            auditor = doc.audit()
            faults.extend(f"parcel edited: audit: {e.message}"
                          for e in list(auditor.errors) + list(auditor.fixes))
            said_in, said_out = sweep.ogr_messages(dxf), sweep.ogr_messages(out)
            if said_out is None or not said_out <= said_in:
                faults.append(f"parcel edited: ogrinfo: {said_out and sorted(said_out - said_in)}")
    read, undone = (os.path.join(work, f"parcel_{n}.dxf") for n in ("read", "undone"))
    if os.path.exists(undone) and open(read, "rb").read() != open(undone, "rb").read():
        faults.append("parcel: UNDO Back does not give the drawing read")


def main(argv):
    qvhost = argv[1]
    work = argv[2] if len(argv) > 2 else tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    sweep.REL = REL
    plain = sweep.decode_dxf_unicode
    sweep.decode_dxf_unicode = lambda s: undefined_bytes(plain(s))
    compare = sweep.compare
    sweep.compare = lambda a, b, faults, label: compare(undefined_names(a), undefined_names(b),
                                                        faults, label)
    faults = []
    inputs = write_inputs(work)
    for label, src in inputs:
        for version in (None, "R2000", "R2018"):
            check(qvhost, label, src, work, version, faults)
    commands(qvhost, work, faults)
    svgs = {tag: os.path.join(work, f"gdal_{tag}_R2000.svg") for tag in ORIGINS}
    sweep.check_sizes_by_origin(svgs, faults)
    return sweep.report(faults, len(inputs), work)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
