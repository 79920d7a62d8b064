// ZOOM: the headless view (VIEWCTR, VIEWSIZE): All, Center, Extents, Previous, Scale, Window,
// a window's first corner, or a scale factor ("n" of the limits, "nX" of the view).
#include <charconv>
#include <string>

#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/commands/view_state.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using namespace settings;

using editor::getPoint;
using editor::initGet;

namespace {

geom::Extents3d limitsBox() {
  return {pointVar("LIMMIN"), pointVar("LIMMAX")};
}

// "2", "0.5x", "2xp": the factor and whether it is relative to the view (X, XP) rather
// than to the limits.
bool parseScale(std::string_view text, double& factor, bool& ofView) {
  std::string lower;
  for (char c : text)
    lower += char(std::tolower(static_cast<unsigned char>(c)));
  ofView = false;
  if (lower.ends_with("xp")) {
    lower.resize(lower.size() - 2);
    ofView = true;
  } else if (lower.ends_with("x")) {
    lower.pop_back();
    ofView = true;
  }
  auto [end, ec] = std::from_chars(lower.data(), lower.data() + lower.size(), factor);
  return ec == std::errc() && end == lower.data() + lower.size() && factor > 0;
}

void zoomScale(double factor, bool ofView) {
  if (ofView) {
    setView(pointVar("VIEWCTR"), realVar("VIEWSIZE") / factor);
    return;
  }
  geom::Extents3d lim = limitsBox();
  double h = std::max(lim.max().y - lim.min().y, (lim.max().x - lim.min().x) / kViewAspect);
  setView(lim.center(), h / factor);
}

void window(const geom::Point3d& first) {
  geom::Point3d second;
  initGet(editor::kNoLimits);
  if (editor::getCorner(first, "\nSpecify opposite corner: ", second) != RTNORM) return;
  // The view is the world's: the corners given in the UCS are found there.
  showBox({ucsToWorld(first), ucsToWorld(second)});
}

void askScale() {
  for (;;) {
    std::string text;
    if (editor::getString(false, "\nEnter a scale factor (nX or nXP): ", text) != RTNORM ||
        text.empty())
      return;
    double factor;
    bool ofView;
    if (parseScale(text, factor, ofView)) return zoomScale(factor, ofView);
    if (refuseAnswer("\nRequires a distance, numberX, or option keyword.")) return;
  }
}

void center() {
  geom::Point3d c;
  initGet(editor::kNoLimits);
  if (getPoint(nullptr, "\nSpecify center point: ", c) != RTNORM) return;
  c = ucsToWorld(c);
  double height = realVar("VIEWSIZE");
  std::string text;
  if (editor::getString(false, "\nEnter magnification or height <" + editor::rtos(height) + ">: ",
                        text) != RTNORM)
    return;
  double factor = height;
  bool ofView = false;
  if (!text.empty() && parseScale(text, factor, ofView)) height = ofView ? height / factor : factor;
  setView({c.x, c.y, 0}, height);
}

}  // namespace

void zoomCommand() {
  if (!activeDocument()) return;
  for (;;) {
    // A view's corners are no drawn points: LIMCHECK does not refuse them.
    initGet(editor::kArbitraryText | editor::kNoLimits,
            "All Center Dynamic Extents Previous Scale Window");
    geom::Point3d corner;
    int rc = getPoint(nullptr,
                      "\nSpecify corner of window, enter a scale factor (nX or nXP), or\n"
                      "[All/Center/Dynamic/Extents/Previous/Scale/Window] <real time>: ",
                      corner);
    if (rc == RTNORM) return window(corner);
    if (rc != RTKWORD) return;  // Enter: real time, which a headless view has not
    std::string option;
    editor::getInput(option);
    if (option == "All") {
      geom::Extents3d box = limitsBox();
      if (auto ext = drawingExtents()) box.addExtents(*ext);
      return showBox(box);
    }
    if (option == "Extents") {
      if (auto ext = drawingExtents()) {
        setPointVar("EXTMIN", ext->min(), true);
        setPointVar("EXTMAX", ext->max(), true);
        showBox(*ext);
      } else {
        showBox(limitsBox());
      }
      return;
    }
    if (option == "Previous") {
      if (!previousView()) session().print("\nNo previous view saved.");
      return;
    }
    if (option == "Window") {
      geom::Point3d first;
      initGet(editor::kNoLimits);
      if (getPoint(nullptr, "\nSpecify first corner: ", first) != RTNORM) return;
      return window(first);
    }
    if (option == "Scale") return askScale();
    if (option == "Center") return center();
    if (option == "Dynamic") return;
    double factor;
    bool ofView;
    if (parseScale(option, factor, ofView)) return zoomScale(factor, ofView);
    if (refuseAnswer("\nRequires a distance, numberX, or option keyword.")) return;
  }
}

}  // namespace host::commands
