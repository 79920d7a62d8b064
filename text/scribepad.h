// The text editor SCRIBEPAD: its settings kept while the module is loaded, the picked texts in
// reading order, and the writing of the editor's lines as TEXT entities.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/geom/point.h"

namespace qv::scribepad {

using host::db::ObjectId;
using host::geom::Point3d;

enum TextEditMode { kCreate = 0, kModifyMany = 1, kModifyOne = 2 };

// What the command copies into the editor and back after OK.
struct TextProperties {
  int align = 0;  // 0 left, 1 centre, 2 right; 3 to 5 as a picked TEXT had them; -1 none
  int color = 0;  // 0 BYBLOCK, 256 BYLAYER, -1 still to be taken from the layer
  double lineSpacing = 500;
  double angle = 0;   // degrees
  double height = 0;  // a paper height
  double widthFactor = 1;
  double areaHeight = 0, areaWidth = 0;
  int areaMode = 0;  // 0 lines lineSpacing apart, 1 spread over areaHeight
  std::string styleName = "STANDARD";
  std::string layerName;
};

// Which properties a picked text takes.
struct ApplyFlags {
  bool style = false, layer = false, color = false, height = false, width = false, angle = false,
       align = false;
};

// One picked text: its insertion point, its entity and its text as one line.
struct TextEditRecord {
  Point3d insertion;
  ObjectId entity;
  std::string text;
};

struct TextEditSettings : TextProperties {
  ApplyFlags apply;
  std::vector<std::string> lines;       // the editor's lines after OK
  std::vector<TextEditRecord> records;  // the picked texts in reading order
  std::string selection;                // the picked texts' selection set, within one run
};

class CTextEditorDlg;

// The settings and the editor dialog, from the module's load to its unload.
struct Scribepad {
  Scribepad();
  ~Scribepad();
  Scribepad(Scribepad&&) noexcept;
  Scribepad& operator=(Scribepad&&) noexcept;
  TextEditSettings settings;
  std::unique_ptr<CTextEditorDlg> dialog;
};
Scribepad& scribepad();

// An MTEXT's contents as one line: a paragraph code at the very start or end dropped, any
// other one a blank.
std::string flattenParagraphs(const std::string& contents);
// The whole text of an entity data list: a TEXT's group 1, an MTEXT's chunks (3) and 1.
std::string textOfData(const host::db::TypedValues& data);
// Inserts the record so that `records` stays in reading order: higher Y first, then smaller X,
// then smaller Z; an equal one goes before those there.
void insertInReadingOrder(std::vector<TextEditRecord>& records, TextEditRecord record);
// Fills the settings from a picked text's data (`scale` is LTSCALE).
void takeSettingsFrom(const host::db::TypedValues& data, double scale, TextEditSettings& s);

// Writes the lines after OK by the mode, then frees the selection set.
void WriteEditedTexts(TextEditSettings& s, TextEditMode mode);
// One TEXT in model space at `point` in the entity coordinates of `normal`; false (and the
// host's failure print) when it is refused.
bool MakeText(const std::string& text, const Point3d& point, int align, double height,
              double widthFactor, double rotation, const std::string& styleName,
              const std::string& layerName, int color,
              const host::geom::Vector3d& normal = host::geom::Vector3d::zAxis());
// Rewrites a picked TEXT or MTEXT with `text` and the properties whose flags are on. An MTEXT
// whose line is still `lineAsRead` keeps its contents and paragraphs.
void ChangeText(const TextEditSettings& s, ObjectId entity, const std::string& text,
                const std::string& lineAsRead = {});

}  // namespace qv::scribepad

extern "C" void TextEdit();
