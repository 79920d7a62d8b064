// The toilet command's pieces: the kinds of fixture, the two dialogs, and the rows of
// washbowls, urinals and cubicles along a wall line.
#pragma once

#include <string>

#include "host/geom/point.h"

namespace qv::detail {

// The kind's tile of the style dialog ("s0" ... "e2") and its slide ("QUAR4(s0)").
std::string toiletStyleTile(int kind);
// The picture of the main dialog: a cubicle kind with its side panels, else the kind's slide.
std::string toiletPicture(int kind, int sidePanels);
bool isCubicleKind(int kind);
// The block file of the kind in the Libr folder's "toil" folder.
std::string toiletBlockPath(int kind);

// One showing of the main dialog and, after its OK, the rows drawn; true when the dialog is
// to be shown again (Enter at the start point).
bool ShowToiletDialog();
bool PlaceToiletFixtures();

void DrawFixtureRow(const host::geom::Point3d& p, const host::geom::Point3d& q,
                    const std::string& block);
// The plan counter on the side of direction b; its side angle (the fixtures' rotation).
double DrawPlanCounter(const host::geom::Point3d& p, const host::geom::Point3d& q, double a,
                       double b);
void DrawElevationCounter(const host::geom::Point3d& p, const host::geom::Point3d& q, double a);
void DrawCubicleRow(const host::geom::Point3d& p, const host::geom::Point3d& q,
                    const std::string& block);

// A row of n cubicles of width w from P along a, depth along b, with the door angles.
struct CubicleRow {
  host::geom::Point3d p, q, d;
  int n = 0;
  double w = 0, depth = 0;
  double a = 0, b = 0, h = 0;  // P to Q, P to D, D to P
  double s = 0, t = 0, u = 0;  // door leaf, middle of its swing, across the leaf
};
void DrawLineCubicles(const CubicleRow& row, const std::string& block);
void DrawPanelCubicles(const CubicleRow& row, const std::string& block);

}  // namespace qv::detail
