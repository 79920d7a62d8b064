// Command-line utilities: points, distances and entities in world coordinates, selection by
// pick or handle, point lists, pauses, yes/no questions, file and symbol-name prompts, typing
// into the command line; with the value texts, temporary graphics and dialog helpers.
#pragma once

#include <string>

#include "host/db/entity.h"
#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "rxDatabase.h"
#include "rxDialogUtils.h"
#include "rxMessageBoxes.h"
#include "rxTempGraphics.h"
#include "rxValueTexts.h"

// Points in world coordinates; the host's result code.
int rxGetPoint3d(const char* prompt, host::geom::Point3d& out);
int rxGetPoint2d(const char* prompt, host::geom::Point2d& out);
// Rubber-banded from a world base point (the 2-D form at Z 0).
int rxGetPoint3dFrom(const host::geom::Point3d& base, const char* prompt, host::geom::Point3d& out);
int rxGetPoint2dFrom(const host::geom::Point2d& base, const char* prompt, host::geom::Point2d& out);
int rxGetDist(const char* prompt, double& out);
int rxGetDistFrom(const host::geom::Point3d& base, const char* prompt, double& out);
host::geom::Point2d rxPoint3dTo2d(const host::geom::Point3d& p);

// Picks an entity ("\n>> Select an entity: " without a prompt) and opens it; null when nothing
// was picked or it cannot be opened.
host::db::Entity* rxSelectEntity(const char* prompt, host::db::OpenMode mode);
bool rxSelectEntityId(const char* prompt, host::db::ObjectId& id);
// A pick, or Enter and a handle typed next.
bool rxSelectEntityOrHandle(host::db::ObjectId& id);

// Points until Enter, drawn as temporary vectors while picked and wiped at the end: 0, or 3
// with the message when fewer than two were given.
int rxGetPointList(RxPoint3dArray& points);
// Waits for Enter ("\nPAUSE: Press <RETURN> to continue >>> " without a prompt).
void rxPause(const char* prompt);
// A circle on layer "0" around the point, then a pause.
void rxMarkPoint(const host::geom::Point3d& point, double radius);

// Types the text into the host's command line, then Enter; Escape twice.
void rxSendToCommandLine(const std::string& text);
void rxSendCancel();

// File requests: 0 and the path, or 3 when cancelled.
int rxGetFileName(bool save, const std::string& title, const std::string& defaultPath,
                  const std::string& extension, std::string& path, bool defaultIsFolder,
                  bool anyExtension);
int rxGetOpenFileName(const std::string& title, const std::string& defaultPath,
                      const std::string& extension, std::string& path, bool defaultIsFolder,
                      bool anyExtension);
int rxGetSaveFileName(const std::string& title, const std::string& defaultPath,
                      const std::string& extension, std::string& path, bool defaultIsFolder,
                      bool anyExtension);
// The host's support file of that name: 0 and its path, or 3 after the warning box.
int rxFindAcadFile(const std::string& fileName, std::string& path);

// Yes or No on the command line: 3 and the answer (1 yes, 0 no), or 0 when cancelled.
int rxGetYesNo(const std::string& prompt, int& answer);
int rxGetYesNoDefault(const std::string& prompt, int& answer, int defaultAnswer);

// Symbol names of a record class ("AcDbLayerTableRecord") in the working database, asked until
// a valid name that is new (or that exists) is typed: 3 and the name, 0 when cancelled.
int rxGetNewSymbolName(const std::string& prompt, std::string_view recordClass, std::string& name);
int rxGetExistingSymbolName(const std::string& prompt, std::string_view recordClass,
                            std::string& name, bool allowPipe);
