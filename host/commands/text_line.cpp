#include "host/commands/text_line.h"

#include <cmath>
#include <memory>
#include <optional>

#include "host/commands/draw_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/database.h"
#include "host/db/text.h"
#include "host/db/text_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

using editor::initGet;
using geom::Point3d;
using geom::Vector3d;

namespace {

// Lines follow each other 5/3 of the text height apart.
constexpr double kLineSpacing = 5.0 / 3.0;

struct JustificationInfo {
  Justification value;
  const char* keyword;
  const char* pointPrompt;
  int horizontal, vertical;  // groups 72 and 73
};

const JustificationInfo kJustifications[] = {
    {Justification::kLeft, "Left", "\nSpecify start point of text: ", 0, 0},
    {Justification::kAlign, "Align", "\nSpecify first endpoint of text baseline: ", 3, 0},
    {Justification::kFit, "Fit", "\nSpecify first endpoint of text baseline: ", 5, 0},
    {Justification::kCenter, "Center", "\nSpecify center point of text: ", 1, 0},
    {Justification::kMiddle, "Middle", "\nSpecify middle point of text: ", 4, 0},
    {Justification::kRight, "Right", "\nSpecify right endpoint of text baseline: ", 2, 0},
    {Justification::kTL, "TL", "\nSpecify top-left point of text: ", 0, 3},
    {Justification::kTC, "TC", "\nSpecify top-center point of text: ", 1, 3},
    {Justification::kTR, "TR", "\nSpecify top-right point of text: ", 2, 3},
    {Justification::kML, "ML", "\nSpecify middle-left point of text: ", 0, 2},
    {Justification::kMC, "MC", "\nSpecify middle-center point of text: ", 1, 2},
    {Justification::kMR, "MR", "\nSpecify middle-right point of text: ", 2, 2},
    {Justification::kBL, "BL", "\nSpecify bottom-left point of text: ", 0, 1},
    {Justification::kBC, "BC", "\nSpecify bottom-center point of text: ", 1, 1},
    {Justification::kBR, "BR", "\nSpecify bottom-right point of text: ", 2, 1},
};

const JustificationInfo& infoOf(Justification j) {
  return kJustifications[int(j)];
}

std::optional<Justification> justificationNamed(const std::string& keyword) {
  for (const JustificationInfo& info : kJustifications)
    if (keyword == info.keyword) return info.value;
  return std::nullopt;
}

// The last text of each drawing, for Enter at the start point and the defaults.
struct LastText {
  bool valid = false;
  TextLine line;
};

LastText& lastText() {
  return editor::Session::current().currentDocument()->extension<LastText>();
}

db::ObjectId currentStyle(editor::Session& session, db::Database& db) {
  std::string name =
      session.sysvars().getString(session.currentDocument(), "TEXTSTYLE", "STANDARD");
  db::ObjectId id = db.findRecord(db::Database::kTextStyleTable, name);
  return id.isNull() ? db.findRecord(db::Database::kTextStyleTable, "STANDARD") : id;
}

const db::TextStyleTableRecord* styleRecord(db::ObjectId id) {
  return id.database() ? db::objectCast<db::TextStyleTableRecord>(id.database()->peek(id))
                       : nullptr;
}

// The Style option: a style of the drawing becomes current.
int askStyle(editor::Session& session, db::Database& db) {
  std::string current = db.recordName(currentStyle(session, db));
  std::string name;
  int rc = editor::getString(false, "\nEnter style name or [?] <" + current + ">: ", name);
  if (rc != RTNORM || name.empty()) return rc;
  db::ObjectId id = db.findRecord(db::Database::kTextStyleTable, name);
  if (id.isNull()) {
    session.print("\nCannot find text style \"" + name + "\".");
    return RTNORM;
  }
  session.sysvars().set(session.currentDocument(), "TEXTSTYLE",
                        db::TypedValue(editor::RTSTR, db.recordName(id)));
  return RTNORM;
}

void printCurrentStyle(editor::Session& session, db::Database& db) {
  double height = session.sysvars().getReal(session.currentDocument(), "TEXTSIZE", 2.5);
  const db::TextStyleTableRecord* style = styleRecord(currentStyle(session, db));
  if (style && style->textSize() > 0) height = style->textSize();
  editor::printMessage("\nCurrent text style:  \"" +
                       (style ? style->name() : std::string("STANDARD")) +
                       "\"  Text height:  " + editor::rtos(height));
}

// Where the justification puts the text's anchor, as fractions of its width and height from
// the start of the baseline.
void anchorOffsets(const JustificationInfo& info, double& alongWidth, double& upHeight) {
  db::textAnchorOffsets(info.horizontal, info.vertical, alongWidth, upHeight);
}

}  // namespace

int askTextLine(TextLine& line, bool& continued) {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return RTERROR;
  continued = false;
  printCurrentStyle(session, *db);

  std::optional<Justification> justification;
  for (;;) {
    initGet(0, "Justify Style Left Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR");
    int rc =
        editor::getPoint(nullptr, "\nSpecify start point of text or [Justify/Style]: ", line.point);
    if (rc == RTNORM) break;
    if (rc == RTNONE) {
      if (!lastText().valid) return RTNONE;
      line = lineBelow(lastText().line);
      continued = true;
      return RTNORM;
    }
    if (rc != RTKWORD) return rc;
    std::string keyword;
    editor::getInput(keyword);
    if (keyword == "Style") {
      if ((rc = askStyle(session, *db)) != RTNORM) return rc;
      printCurrentStyle(session, *db);
      continue;
    }
    if (keyword == "Justify") {
      initGet(0, "Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR");
      rc = editor::getKword(
          "\nEnter an option [Align/Fit/Center/Middle/Right/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ",
          keyword);
      if (rc != RTNORM) return rc;
    }
    justification = justificationNamed(keyword);
    if (!justification) continue;
    const JustificationInfo& info = infoOf(*justification);
    if ((rc = editor::getPoint(nullptr, info.pointPrompt, line.point)) != RTNORM) return rc;
    break;
  }
  line.justification = justification.value_or(Justification::kLeft);
  line.style = currentStyle(session, *db);
  const bool twoPoints =
      line.justification == Justification::kAlign || line.justification == Justification::kFit;
  if (twoPoints) {
    int rc =
        editor::getPoint(&line.point, "\nSpecify second endpoint of text baseline: ", line.second);
    if (rc != RTNORM) return rc;
    line.rotation = std::atan2(line.second.y - line.point.y, line.second.x - line.point.x);
  }

  const db::TextStyleTableRecord* style = styleRecord(line.style);
  editor::Document* doc = session.currentDocument();
  line.height = session.sysvars().getReal(doc, "TEXTSIZE", 2.5);
  if (style && style->textSize() > 0) {
    line.height = style->textSize();
  } else if (line.justification != Justification::kAlign) {
    initGet(editor::kNoZero | editor::kNoNegative);
    double height = line.height;
    int rc = editor::getDist(&line.point,
                             "\nSpecify height <" + editor::rtos(line.height) + ">: ", height);
    if (rc == RTNORM) {
      line.height = height;
      session.sysvars().set(doc, "TEXTSIZE", db::TypedValue(editor::RTREAL, height));
    } else if (rc != RTNONE) {
      return rc;
    }
  }
  if (!twoPoints) {
    double rotation = lastText().valid ? lastText().line.rotation : 0;
    int rc = editor::getAngle(
        &line.point,
        "\nSpecify rotation angle of text <" + editor::angtos(rotation) + ">: ", rotation);
    if (rc != RTNORM && rc != RTNONE) return rc;
    line.rotation = rotation;
  }
  return RTNORM;
}

TextLine lineBelow(const TextLine& line) {
  TextLine next = line;
  const double d = kLineSpacing * line.height;
  const Vector3d down(std::sin(line.rotation) * d, -std::cos(line.rotation) * d, 0);
  next.point = line.point + down;
  next.second = line.second + down;
  return next;
}

db::ObjectId addTextLine(const TextLine& line, const std::string& string) {
  const db::TextStyleTableRecord* style = styleRecord(line.style);
  const JustificationInfo& info = infoOf(line.justification);
  auto text = std::make_unique<db::Text>(line.point, string, line.height, line.rotation);
  if (style) {
    text->setTextStyle(line.style);
    text->setWidthFactor(style->widthFactor());
    text->setOblique(style->obliqueAngle());
    text->setGenerationFlags(style->generation());
  }
  text->setHorizontalMode(db::TextHorzMode(info.horizontal));
  text->setVerticalMode(db::TextVertMode(info.vertical));
  const Vector3d u(std::cos(line.rotation), std::sin(line.rotation), 0);
  const Vector3d v(-u.y, u.x, 0);
  // Measured in the style's fonts, as the text box service measures the text.
  const double width = db::styleTextWidth(string, line.height, text->widthFactor(), style);
  if (line.justification == Justification::kAlign || line.justification == Justification::kFit) {
    text->setAlignmentPoint(line.second);
    const double length = (line.second - line.point).length();
    if (width > 0 && line.justification == Justification::kAlign)
      text->setHeight(line.height * length / width);
    if (width > 0 && line.justification == Justification::kFit)
      text->setWidthFactor(text->widthFactor() * length / width);
  } else if (line.justification != Justification::kLeft) {
    double alongWidth = 0, upHeight = 0;
    anchorOffsets(info, alongWidth, upHeight);
    text->setAlignmentPoint(line.point);
    text->setPosition(line.point - u * (alongWidth * width) - v * (upHeight * line.height));
  }
  db::ObjectId id = addFromUcs(std::move(text));
  if (!id.isNull()) lastText() = {true, line};
  return id;
}

}  // namespace host::commands
