// Texts for points, vectors, angles, distances, colours, handles and classes; each writes the
// given string and returns it.
#pragma once

#include <string>

#include "host/db/object.h"
#include "host/geom/point.h"

const std::string& rxPoint3dText(const host::geom::Point3d& p, std::string& text, int unit = -1,
                                 int precision = -1);
const std::string& rxVector3dText(const host::geom::Vector3d& v, std::string& text, int unit = -1,
                                  int precision = -1);
const std::string& rxPoint2dText(const host::geom::Point2d& p, std::string& text, int unit = -1,
                                 int precision = -1);
const std::string& rxVector2dText(const host::geom::Vector2d& v, std::string& text, int unit = -1,
                                  int precision = -1);
const std::string& rxAngleText(double angle, std::string& text, int unit = -1, int precision = -1);
const std::string& rxDistText(double distance, std::string& text, int unit = -1,
                              int precision = -1);
const std::string& rxIntText(int value, std::string& text);
// "True" for 1, "False" for anything else.
const std::string& rxBoolText(int value, std::string& text);
// BYBLOCK, BYLAYER, the names of colours 1 to 7 with `names`, else the number (sign dropped).
const std::string& rxColorText(int color, std::string& text, bool names);
const std::string& rxHandleText(const host::db::DbObject& object, std::string& text);
const std::string& rxAdsNameText(const host::db::DbObject& object, std::string& text);
std::string rxClassName(const host::db::DbObject& object);
// "\nNot Implemented Yet: <text>" on the command line.
void rxPrintNotImplemented(const std::string& text);
