#!/usr/bin/env python3
"""Makes slides for DCL image tiles from DXF drawings (LINE, CIRCLE, ARC, LWPOLYLINE and
POLYLINE vertices of the ENTITIES section), in the host's text slide format.

  dxf_slide.py DRAWING.dxf > NAME.sld          one slide
  dxf_slide.py -l LIB.slb NAME=DRAWING.dxf ...  a slide library, one slide per drawing

The drawing's extents are fitted into a 100-unit square with a margin, its aspect kept."""
import math
import sys

SIZE = 100.0
MARGIN = 5.0


def pairs(path):
    with open(path, 'rb') as f:
        lines = f.read().decode('cp949', 'replace').splitlines()
    for i in range(0, len(lines) - 1, 2):
        yield lines[i].strip(), lines[i + 1].strip()


def entities(path):
    """Each entity of ENTITIES as (kind, {code: [values]})."""
    in_entities = False
    current = None
    prev_code = None
    for code, value in pairs(path):
        if code == '2' and prev_code == '0' and current and current[0] == 'SECTION':
            in_entities = value == 'ENTITIES'
        if code == '0':
            if current and in_entities and current[0] != 'SECTION':
                yield current
            current = (value, {})
        elif current is not None:
            current[1].setdefault(code, []).append(value)
        prev_code = code
    if current and in_entities:
        yield current


def segments(path):
    segs = []
    vertices = []
    for kind, g in entities(path):
        num = lambda c, i=0: float(g[c][i]) if c in g and len(g[c]) > i else 0.0
        if kind == 'LINE':
            segs.append((num('10'), num('20'), num('11'), num('21')))
        elif kind in ('CIRCLE', 'ARC'):
            x, y, r = num('10'), num('20'), num('40')
            a1, a2 = (num('50'), num('51')) if kind == 'ARC' else (0.0, 360.0)
            if a2 <= a1:
                a2 += 360.0
            steps = max(4, int((a2 - a1) / 15))
            pts = [(x + r * math.cos(math.radians(a1 + (a2 - a1) * k / steps)),
                    y + r * math.sin(math.radians(a1 + (a2 - a1) * k / steps))) for k in range(steps + 1)]
            segs += [(p[0], p[1], q[0], q[1]) for p, q in zip(pts, pts[1:])]
        elif kind == 'LWPOLYLINE':
            pts = list(zip(map(float, g.get('10', [])), map(float, g.get('20', []))))
            if int(g.get('70', ['0'])[0]) & 1 and pts:
                pts.append(pts[0])
            segs += [(p[0], p[1], q[0], q[1]) for p, q in zip(pts, pts[1:])]
        elif kind == 'VERTEX':
            vertices.append((num('10'), num('20')))
        elif kind == 'SEQEND':
            segs += [(p[0], p[1], q[0], q[1]) for p, q in zip(vertices, vertices[1:])]
            vertices = []
    return segs


def slide_text(path, name=None):
    segs = segments(path)
    xs = [v for s in segs for v in (s[0], s[2])] or [0.0]
    ys = [v for s in segs for v in (s[1], s[3])] or [0.0]
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    scale = (SIZE - 2 * MARGIN) / max(w, h, 1e-9)
    ox = MARGIN + ((SIZE - 2 * MARGIN) - w * scale) / 2 - min(xs) * scale
    oy = MARGIN + ((SIZE - 2 * MARGIN) - h * scale) / 2 - min(ys) * scale
    out = ['slide %s' % name] if name else ['QVSLIDE 1']
    out.append('size %g %g' % (SIZE, SIZE))
    for x1, y1, x2, y2 in segs:
        out.append('v %.3f %.3f %.3f %.3f 7' % (x1 * scale + ox, y1 * scale + oy,
                                                x2 * scale + ox, y2 * scale + oy))
    return '\n'.join(out) + '\n'


def main(argv):
    if len(argv) >= 3 and argv[1] == '-l':
        text = 'QVSLIB 1\n' + ''.join(slide_text(p, n) for n, p in (a.split('=', 1) for a in argv[3:]))
        with open(argv[2], 'w') as f:
            f.write(text)
        return 0
    if len(argv) == 2:
        sys.stdout.write(slide_text(argv[1]))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
