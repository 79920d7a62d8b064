// -STYLE: makes or changes a text style at the command line (font and big font, fixed height,
// width factor, obliquing angle, backwards, upside-down, vertical) and makes it current.
#include <cstdlib>
#include <filesystem>

#include "host/base/ascii_case.h"
#include "host/commands/text_commands.h"
#include "host/db/database.h"
#include "host/db/font_metrics.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/paths.h"

namespace host::commands {

namespace {

// Looks only at the title, without folder or extension: it is either one of the listed names or
// has a ".fm" file in the host's fonts folder, ignoring case.
bool isHostFontTitle(const std::string& file) {
  std::string title = upperAscii(os::fileTitle(file));
  for (const char* known : {"TXT", "SIMPLEX", "ROMANS", "ROMAND", "WHGTXT", "WHGDTXT"})
    if (title == known) return true;
  return !os::findCaseInsensitive(db::fontsFolder() / (os::fileTitle(file) + ".fm")).empty();
}

// The error code overload makes a folder that does not exist answer false instead of throwing.
bool isHostFontsFolder(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::equivalent(os::toHostPath(folder), db::fontsFolder(), ec);
}

// SHX fonts the host knows by name, also when named in its fonts folder; any other SHX must be
// found as a file.
bool isKnownShxFont(const std::string& file) {
  // An extension other than SHX settles the matter at once; a name without one is treated as a
  // possible SHX font.
  std::string ext = upperAscii(os::fileExtension(file));
  if (!ext.empty() && ext != ".SHX") return false;
  const std::string folder = os::folderOf(file);
  // A known title in the host's own fonts folder is accepted without looking for the SHX file
  // itself.
  if (!folder.empty() && isHostFontsFolder(folder) && isHostFontTitle(file)) return true;
  if (folder.empty()) {
    if (isHostFontTitle(file)) return true;
    // A bare name is looked for in the support folder and its Fonts subfolder, with ".shx" added
    // when no extension was typed: "abc" is sought as "abc.shx". Without the environment variable
    // this step is skipped.
    if (const char* support = std::getenv("QV_SUPPORT_DIR"))
      for (const char* sub : {"", "Fonts"})
        if (!os::findCaseInsensitive(std::filesystem::path(support) / sub /
                                     (ext.empty() ? file + ".shx" : file))
                 .empty())
          return true;
    return false;
  }
  // A name with a folder is looked for exactly there, ignoring case, with no extension added.
  return !os::findCaseInsensitive(os::toHostPath(file)).empty();
}

// Enter counts as success with the current value, so callers compare with RTNORM alone. Since
// `current` is passed by value, a caller may give the same variable as default and result.
int askYesNo(const std::string& prompt, bool current, bool& answer) {
  editor::initGet(0, "Yes No");
  std::string keyword;
  int rc = editor::getKword(prompt + (current ? " <Y>: " : " <N>: "), keyword);
  if (rc == RTNONE)
    answer = current;
  else if (rc == RTNORM)
    answer = keyword == "Yes";
  return rc == RTNONE ? RTNORM : rc;
}

// Works on a copy, so a cancelled prompt leaves the caller's value alone; Enter is reported as
// RTNORM with the value kept. Zero is allowed, and a caller that cannot use it must check for
// itself.
int askReal(const std::string& prompt, bool isDistance, double& value) {
  double v = value;
  editor::initGet(editor::kNoNegative);
  int rc = isDistance ? editor::getDist(nullptr, prompt, v) : editor::getReal(prompt, v);
  if (rc == RTNORM) value = v;
  return rc == RTNONE ? RTNORM : rc;
}

}  // namespace

// Collects all answers before writing to the drawing, so leaving at any prompt creates no style,
// changes none and keeps TEXTSTYLE.
void styleCommand() {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  db::Database* db = session.workingDatabase();
  if (!db) return;
  std::string current = session.sysvars().getString(doc, "TEXTSTYLE", "STANDARD");
  std::string name;
  if (editor::getName("\nEnter name of text style or [?] <" + current + ">: ", name) != RTNORM)
    return;
  if (name.empty()) name = current;
  if (!db::SymbolTableRecord::isValidName(name)) {
    session.print("\nInvalid style name.");
    return;
  }
  db::ObjectId existing = db->findRecord(db::Database::kTextStyleTable, name);
  // A working record outside the database: it supplies the defaults of the prompts, taken from the
  // existing style or, for a new one, from a freshly made record.
  db::TextStyleTableRecord values;
  if (auto* old = db::objectCast<db::TextStyleTableRecord>(db->peek(existing))) {
    values.setFileName(old->fileName());
    values.setBigFontFileName(old->bigFontFileName());
    values.setTextSize(old->textSize());
    values.setWidthFactor(old->widthFactor());
    values.setObliqueAngle(old->obliqueAngle());
    values.setGeneration(old->generation());
    values.setFlags(old->flags());
    session.print("\nExisting style.");
  } else {
    session.print("\nNew style.");
  }

  std::string font = values.fileName();
  if (!values.bigFontFileName().empty()) font += "," + values.bigFontFileName();
  std::string typed;
  if (editor::getString(
          true, "\nSpecify full font name or font filename (TTF or SHX) <" + font + ">: ", typed) !=
      RTNORM)
    return;
  // Enter keeps both fonts. "a" sets the font and clears the big font, "a,b" sets both, ",b"
  // changes only the big font, and "a," sets the font and clears the big font.
  if (!typed.empty()) {
    std::size_t comma = typed.find(',');
    if (comma == std::string::npos) {
      values.setFileName(typed);
      values.setBigFontFileName("");
    } else {
      if (comma > 0) values.setFileName(typed.substr(0, comma));
      values.setBigFontFileName(typed.substr(comma + 1));
    }
  }

  double height = values.textSize();
  if (askReal("\nSpecify height of text <" + editor::rtos(height) + ">: ", true, height) != RTNORM)
    return;
  double width = values.widthFactor();
  // The prompt refuses negative numbers but lets 0 through, so the loop asks again until the
  // factor is positive.
  do {
    if (askReal("\nSpecify width factor <" + editor::rtos(width) + ">: ", false, width) != RTNORM)
      return;
  } while (width <= 0);
  double oblique = values.obliqueAngle();
  int rc = editor::getAngle(
      nullptr, "\nSpecify obliquing angle <" + editor::angtos(oblique) + ">: ", oblique);
  if (rc != RTNORM && rc != RTNONE) return;
  bool backwards = values.generation() & db::TextStyleTableRecord::kBackward;
  bool upsideDown = values.generation() & db::TextStyleTableRecord::kUpsideDown;
  bool vertical = values.isVertical();
  if (askYesNo("\nDisplay text backwards? [Yes/No]", backwards, backwards) != RTNORM) return;
  if (askYesNo("\nDisplay text upside-down? [Yes/No]", upsideDown, upsideDown) != RTNORM) return;
  // Only SHX fonts can run vertically; the question is left out for the others.
  if (isKnownShxFont(values.fileName())) {
    if (askYesNo("\nVertical? [Yes/No]", vertical, vertical) != RTNORM) return;
  } else {
    // A style that was vertical loses the setting when its font is changed to one that cannot run
    // vertically.
    vertical = false;
  }

  db::TextStyleTableRecord* style = nullptr;
  // The new record joins the table only now, after the last question. Ownership passes to the
  // database, and the returned id lets new and existing styles share the code below.
  if (existing.isNull()) {
    auto fresh = std::make_unique<db::TextStyleTableRecord>();
    fresh->setName(name);
    existing = db::addRecordTo(*db, db->textStyleTableId(), std::move(fresh));
  }
  // If the record cannot be opened, the command ends before the current style is switched.
  if (db->open(style, existing, db::OpenMode::kForWrite) != ErrorStatus::eOk) return;
  style->setFileName(values.fileName());
  style->setBigFontFileName(values.bigFontFileName());
  style->setTextSize(height);
  style->setWidthFactor(width);
  style->setObliqueAngle(oblique);
  // The flags are rebuilt from the two answers alone: yes to both sets both bits, no to both gives
  // 0.
  style->setGeneration((backwards ? db::TextStyleTableRecord::kBackward : 0) |
                       (upsideDown ? db::TextStyleTableRecord::kUpsideDown : 0));
  style->setIsVertical(vertical);
  // Takes the name as the record holds it, which may differ from what was typed, and does so
  // before the record is closed.
  name = style->name();
  style->close();
  session.sysvars().set(doc, "TEXTSTYLE", db::TypedValue(editor::RTSTR, name));
  session.print("\n" + name + " is now the current text style.");
}

}  // namespace host::commands
