/*
 * Runs three commands around the calculator window: one opens or closes it, one appends the
 * numbers of picked drawing texts to its expression, and one writes the expression, the result or
 * both as a new text. They share g_pCalcDlg, the open window, and g_idCalcRefText, the text whose
 * look new output may copy. Selecting sets that reference, output reads it or asks for it, and
 * opening or closing the window clears it. Selecting and output do nothing without a window.
 */
#include "area/calc_commands.h"

#include <cctype>
#include <memory>
#include <string>

#include "area/calc_dialog.h"
#include "area/calc_text.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/text.h"
#include "host/editor/prompts.h"
#include "host/editor/resource_store.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/ui/host_dialogs.h"
#include "runtime/command_frame.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/text_style_helpers.h"
#include "rxCoordSystems.h"

namespace qv::calc {
namespace {

constexpr const char* kNothingToWrite = "출력할 텍스트 내용이 없습니다!     ";
constexpr const char* kPickReference = "적용할 문자를 선택하십시오!     ";

enum class Output { kBoth, kResult, kExpression };

// The body is a plain function pointer, so the command lambdas cannot capture anything and reach
// the window through its global.
void guarded(void (*body)()) {
  runCommand({.guard = true, .keepVars = false}, body);
}

host::db::Database* drawing() {
  return host::editor::Session::current().workingDatabase();
}

// A TEXT's string; an MTEXT's contents after their last ';' (past a leading format code).
std::string numberTextOf(host::db::ObjectId id) {
  const host::db::DbObject* o = drawing()->peek(id);
  if (auto* t = dynamic_cast<const host::db::Text*>(o)) return t->textString();
  if (auto* m = dynamic_cast<const host::db::MText*>(o)) {
    const std::string& contents = m->contents();
    // Contents of \A1;1,250 give 1,250. An object that is neither TEXT nor MTEXT ends in an empty
    // string, which collectTexts skips.
    const std::size_t semicolon = contents.rfind(';');
    return semicolon == std::string::npos ? contents : contents.substr(semicolon + 1);
  }
  return {};
}

void collectTexts(CCalcDlg& w) {
  const host::db::TypedValues filter{{-4, "<or"}, {0, "TEXT"}, {0, "MTEXT"}, {-4, "or>"}};
  std::string set;
  if (host::editor::ssGet("", nullptr, nullptr, &filter, set) != host::RTNORM) return;
  std::int64_t count = 0;
  host::editor::ssLength(set, count);
  int found = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    host::db::ObjectId id;
    if (host::editor::ssName(set, i, id) != host::RTNORM) break;
    const std::string text = numberTextOf(id);
    if (text.empty()) continue;
    // The first non-empty text becomes the reference for later output. It is joined with '?' only
    // after certain endings of an existing expression, while each later number gets one
    // regardless: 1200 and 300 picked into an empty expression give 1200?300.
    if (found++ == 0) {
      g_idCalcRefText = id;
      const int last = w.m_strExpr.empty() ? 11 : GetCalcCharClass(w.m_strExpr.back());
      if (last == 0 || last == 6 || last == 7 || last == 8) w.m_strExpr += '?';
    } else {
      w.m_strExpr += '?';
    }
    std::string number = RemoveCommas(StripToCalcChars(text));
    w.m_strExpr += w.COMMA ? InsertThousandsSeparators(number) : number;
  }
  host::editor::ssFree(set);
}

// The place and what goes there; false when the user stopped.
bool askPlace(Output& mode, Point3d& at) {
  print("\n>> 계산값 출력 위치지정.....");
  for (;;) {
    // 128 lets any typed input come back like a keyword, so a wrong answer reaches the warning
    // below and the question is put again. The setting holds for one prompt, hence its place
    // inside the loop.
    host::editor::initGet(128, "R F");
    const int rc = host::editor::getPoint(
        nullptr, "\n<수식+결과 출력위치 지정> / 결과만 출력(R) / 수식만 출력(F) : ", at);
    if (!g_pCalcDlg || rc == host::RTCAN) return false;
    if (rc == host::RTNORM) {
      mode = Output::kBoth;
      return true;
    }
    if (rc == host::RTKWORD) {
      std::string answer;
      host::editor::getInput(answer);
      for (char& c : answer)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (answer == "R" || answer == "F") {
        const bool result = answer == "R";
        const int second = host::editor::getPoint(
            nullptr, result ? "\n결과 출력위치 지정 : " : "\n수식 출력위치 지정 : ", at);
        if (second != host::RTNORM || !g_pCalcDlg) return false;
        mode = result ? Output::kResult : Output::kExpression;
        return true;
      }
    }
    print("\n<*WARNING*> 입력값이 바르지 않습니다!");
  }
}

// The reference text of this drawing, or the object the user picks for it; null when none.
const host::db::Entity* referenceEntity() {
  host::db::Database* db = drawing();
  const auto reference = [&]() -> const host::db::Entity* {
    // An id from another drawing counts as no reference, which is settled before the peek into
    // this drawing's database.
    if (g_idCalcRefText.isNull() || g_idCalcRefText.database() != db) return nullptr;
    const host::db::DbObject* o = db->peek(g_idCalcRefText);
    return o && !o->isErased() ? dynamic_cast<const host::db::Entity*>(o) : nullptr;
  };
  if (const host::db::Entity* e = reference()) return e;
  host::ui::messageBox(kPickReference);
  host::db::ObjectId picked;
  Point3d at;
  if (host::editor::entSel("\nSelect an object: ", picked, at) != host::RTNORM) {
    print("\n<*ERROR*> 정확하게 선택하세요.");
    return nullptr;
  }
  // Kept for later outputs too, then put through the same checks, so an unusable pick gives null.
  g_idCalcRefText = picked;
  return reference();
}

// The new text's look: the calculator's style and height, or the reference's.
std::unique_ptr<host::db::Text> styledText(const CCalcDlg& w) {
  host::db::Database* db = drawing();
  auto text = std::make_unique<host::db::Text>();
  text->setDatabaseDefaults(*db);
  // Rotation and current style are set first because they remain where the branches below change
  // only a part: an MTEXT reference gives just its height, and an unknown TXTSTYLE leaves the
  // current style.
  text->setRotation(rxUcsToWcsAngle(0));
  if (const host::db::ObjectId current = FindTextStyleId(sysString("TEXTSTYLE")); !current.isNull())
    text->setTextStyle(current);
  if (w.STYLE) {
    text->setHeight(w.TXTHEIGHT);
    if (const host::db::ObjectId style = FindTextStyleId(w.TXTSTYLE); !style.isNull())
      text->setTextStyle(style);
    return text;
  }
  const host::db::Entity* reference = referenceEntity();
  if (!reference) return nullptr;
  if (auto* m = dynamic_cast<const host::db::MText*>(reference))
    text->setHeight(m->textHeight());
  else
    text->copyFrom(*reference);  // another kind than TEXT leaves the defaults
  return text;
}

// The place is asked before the window is touched, since the window may close during that prompt;
// askPlace returns true only while it is still open.
void writeOutput() {
  Output mode = Output::kBoth;
  Point3d at;
  if (!askPlace(mode, at)) return;
  CCalcDlg& w = *g_pCalcDlg;
  w.TakeControls();
  std::unique_ptr<host::db::Text> text = styledText(w);
  if (!text) return;
  const std::string content = mode == Output::kResult       ? w.m_strResult
                              : mode == Output::kExpression ? w.m_strExpr
                                                            : w.m_strExpr + "=" + w.m_strResult;
  if (content.empty()) {
    host::ui::messageBox(kNothingToWrite);
    return;
  }
  const Point3d world = toWorld(at);
  // Set after styledText, since a copied TEXT brings its own place and string.
  text->setPosition(world);
  text->setAlignmentPoint(world);
  text->setTextString(content);
  text->adjustAlignment();
  AppendToModelSpace(std::move(text));
}

}  // namespace

void textCalc() {
  guarded([] {
    g_idCalcRefText = {};
    if (g_pCalcDlg) {
      closeCalculator();
      return;
    }
    host::editor::ResourceModuleScope scope(moduleName());
    openCalculator();
  });
}

void textSel() {
  guarded([] {
    if (!g_pCalcDlg) return;
    collectTexts(*g_pCalcDlg);
    if (!g_pCalcDlg) return;
    g_pCalcDlg->ShowMembers();
    g_pCalcDlg->setFocus(CCalcDlg::kSelectText);
    g_pCalcDlg->SetExprCaret(-1);
  });
}

void textOut() {
  guarded([] {
    if (g_pCalcDlg) writeOutput();
  });
}

}  // namespace qv::calc
