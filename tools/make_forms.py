#!/usr/bin/env python3
"""Draws the title-block forms of data/Libr/FORM (A1, A2 and A3 at paper size in millimetres,
origin at the lower left) through the host, which saves each with its preview, and writes the
box file (".cdf", code page 949) beside each: the box of every title field in form units.

  make_forms.py QVHOST FOLDER     e.g. build/test/apps/qvhost/qvhost data/Libr/FORM"""
import os
import subprocess
import sys
import tempfile

PAPERS = {'A1': (841.0, 594.0), 'A2': (594.0, 420.0), 'A3': (420.0, 297.0)}
MARGIN = 10.0
BLOCK_W, ROW = 180.0, 8.0
LABEL_W = 25.0
TEXT_H = 2.5

# Rows of the title block from the bottom: (label, field key, x from, x to) cells, x relative to
# the block's left edge; the label takes LABEL_W before its value cell.
ROWS = [
    [('축척', 'Scale', 0, 60), ('일련번호', 'SheetNo', 60, 180)],
    [('도면번호', 'DwgNo', 0, 60), ('날짜', 'Date', 60, 180)],
    [('설계자', 'Designer', 0, 60), ('검토자', 'Inspector', 60, 120), ('승인자', 'Approval', 120, 180)],
    [('공사코드', 'ProjCode', 0, 180)],
    [('도면명', 'Title', 0, 180)],
    [('건물명', 'Building', 0, 180)],
    [('공사명', 'Project', 0, 180)],
]
KEYS = ['Project', 'Building', 'Title', 'Designer', 'Inspector', 'Approval', 'Date', 'DwgNo',
        'ProjCode', 'Scale', 'SheetNo']


def line(a, b):
    return '(entmake (list (cons 0 "LINE") (cons 8 "0") (list 10 %g %g 0.0) (list 11 %g %g 0.0)))' % (
        a[0], a[1], b[0], b[1])


def text(at, value, height):
    return ('(entmake (list (cons 0 "TEXT") (cons 8 "0") (list 10 %g %g 0.0) (list 11 %g %g 0.0)'
            ' (cons 40 %g) (cons 1 "%s") (cons 72 1) (cons 73 2)))' % (at[0], at[1], at[0], at[1],
                                                                        height, value))


def rect(x1, y1, x2, y2):
    return [line((x1, y1), (x2, y1)), line((x2, y1), (x2, y2)), line((x2, y2), (x1, y2)),
            line((x1, y2), (x1, y1))]


def form(paper):
    w, h = PAPERS[paper]
    lines = rect(0, 0, w, h) + rect(MARGIN, MARGIN, w - MARGIN, h - MARGIN)
    left = w - MARGIN - BLOCK_W
    top = MARGIN + ROW * len(ROWS)
    lines.append(line((left, MARGIN), (left, top)))
    lines.append(line((left, top), (w - MARGIN, top)))
    boxes = {}
    for r, cells in enumerate(ROWS):
        y1, y2 = MARGIN + ROW * r, MARGIN + ROW * (r + 1)
        lines.append(line((left, y2), (w - MARGIN, y2)))
        for label, key, x1, x2 in cells:
            a, b = left + x1, left + x2
            if x1 > 0:
                lines.append(line((a, y1), (a, y2)))
            lines.append(line((a + LABEL_W, y1), (a + LABEL_W, y2)))
            lines.append(text((a + LABEL_W / 2, (y1 + y2) / 2), label, TEXT_H))
            boxes[key] = (a + LABEL_W, y1, b, y2)
    lines.append(text((w / 2, h - MARGIN / 2), 'QUARVENT %s FORM' % paper, TEXT_H))
    return lines, boxes


def main():
    qvhost, folder = sys.argv[1], sys.argv[2]
    for paper in PAPERS:
        lines, boxes = form(paper)
        w, h = PAPERS[paper]
        name = '%sFORM' % paper
        with tempfile.NamedTemporaryFile('w', suffix='.scr', delete=False, encoding='utf-8') as f:
            f.write('\n'.join(lines + ['zoom', 'e', '']))
            script = f.name
        target = os.path.abspath(os.path.join(folder, name + '.dxf'))
        subprocess.run([qvhost, 'run', script, '-q', '--save', target], check=True)
        os.remove(script)
        cdf = ['[FORM]', 'Path=Libr\\FORM\\%s.dwg' % name]
        for key in KEYS:
            cdf.append('%s=%f,%f,%f,%f' % ((key,) + boxes[key]))
        with open(os.path.join(folder, name + '.cdf'), 'wb') as f:
            f.write(('\r\n'.join(cdf) + '\r\n').encode('cp949'))


if __name__ == '__main__':
    main()
