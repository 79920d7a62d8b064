// A test fixture of a headless host in a throw-away install: fixture lines turned by an optional
// angle and moved to an optional site offset, typed points turned and moved alike, scripts run,
// the drawing's lines and system variables read back. Module fixtures derive from it directly;
// what one area's fixtures share is a mixin of that area holding a reference to the fixture,
// which is why the members are public.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "testing/headless_host.h"
#include "testing/same_geometry.h"
#include "testing/temp_install.h"

namespace qvtest {

class DrawingTest : public ::testing::Test {
 public:
  // Runs a script; its transcript.
  std::string run(const std::string& script);
  // Live LINEs of model space, and those of one layer.
  std::vector<Seg> lines();
  std::vector<Seg> linesOn(const std::string& layer);
  // Live model-space entities of a DXF kind ("SOLID", "TEXT", "LWPOLYLINE", ...).
  int count(const std::string& kind);
  // A fixture line at the current offset, its layer made (colour 2, CONTINUOUS) when missing;
  // with `restoreCurrentLayer` the current layer is set again after making it.
  host::db::ObjectId fixtureLine(const std::string& layer, double x1, double y1, double x2,
                                 double y2, bool restoreCurrentLayer = true);
  // Local coordinates turned by `turn` degrees about the local origin and moved by the offset.
  host::geom::Point3d pt(double x, double y) const;
  // "x,y" of local coordinates turned and moved; a turned point is written in full, as a snap
  // gives it, so that it lies on a turned line only to rounding.
  std::string at(double x, double y) const;
  // A segment of local coordinates moved by the offset.
  Seg seg(const std::string& layer, double x1, double y1, double x2, double y2) const;
  // System variables of the current drawing (-1, 0.0 or "" when unknown).
  int sysInt(const char* name);
  double sysReal(const char* name);
  std::string sysString(const char* name);
  void setString(const char* name, const std::string& value);
  void setReal(const char* name, double value);
  // Starts a new drawing and makes it current.
  void freshDrawing();

  double offset = 0;
  double turn = 0;
  TempInstall install;
  HeadlessHost host;
};

// How often `text` occurs in `out`.
std::size_t Occurrences(const std::string& out, const std::string& text);

}  // namespace qvtest
