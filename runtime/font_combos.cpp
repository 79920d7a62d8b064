// Font and big-font combos: fontconfig's TrueType families, shape fonts found by their first
// line, and the messages that tell the dialog of a choice.
#include "runtime/font_combos.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "host/editor/session.h"
#include "host/os/paths.h"
#include "host/ui/dialog.h"
#include "runtime/system_colors.h"
#include "runtime/text_metrics.h"

using host::ui::Canvas;
using host::ui::fromColorRef;
using host::ui::Rect;

namespace qv {

namespace {

// No value means that fontconfig is asked; a list, even an empty one, replaces it for both lookups
// below.
std::optional<std::vector<std::pair<std::string, FaceStyle>>>& pinnedFaces() {
  static std::optional<std::vector<std::pair<std::string, FaceStyle>>> faces;
  return faces;
}

}  // namespace

void SetTrueTypeFacesForTests(std::optional<std::vector<std::pair<std::string, FaceStyle>>> faces) {
  pinnedFaces() = std::move(faces);
}

FaceStyle RegularFaceStyle(const std::string& face) {
  if (pinnedFaces()) {
    for (const auto& [name, style] : *pinnedFaces())
      if (name == face) return style;
    // A face that is not in the list gets the default style, as does one for which fontconfig
    // finds no regular font.
    return {};
  }
  FaceStyle found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_STYLE, FC_LANG, FC_SPACING, nullptr);
  if (pattern) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
  }
  // The list is asked for when all three objects exist, and each is released below on its own, so
  // a partial failure leaks nothing.
  if (FcFontSet* fonts =
          config && pattern && wanted ? FcFontList(config, pattern, wanted) : nullptr) {
    if (fonts->nfont > 0) {
      FcPattern* regular = fonts->fonts[0];
      FcLangSet* langs = nullptr;
      // The language set belongs to the pattern and is not freed here. Korean counts on an exact
      // match, which gives the charset 129 instead of 0.
      const bool korean =
          FcPatternGetLangSet(regular, FC_LANG, 0, &langs) == FcResultMatch &&
          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ko")) == FcLangEqual;
      // Preset because fontconfig leaves the variable alone when the font states no spacing; such
      // a font counts as proportional.
      int spacing = FC_PROPORTIONAL;
      FcPatternGetInteger(regular, FC_SPACING, 0, &spacing);
      found.charset = korean ? 129 : 0;
      found.pitchAndFamily = spacing == FC_MONO ? 1 : 2;
    }
    FcFontSetDestroy(fonts);
  }
  if (wanted) FcObjectSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  return found;
}

std::vector<std::string> TrueTypeFamilies() {
  if (pinnedFaces()) {
    // The set sorts the names and drops repeats, so a family with regular and bold faces appears
    // once, here as in the fontconfig branch.
    std::set<std::string> names;
    for (const auto& face : *pinnedFaces())
      names.insert(face.first);
    return {names.begin(), names.end()};
  }
  std::set<std::string> families;
  // A configuration of our own, released afterwards: nothing stays behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
  if (FcFontSet* fonts =
          config && pattern && wanted ? FcFontList(config, pattern, wanted) : nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* format = nullptr;
      FcChar8* family = nullptr;
      // Fonts of another format are passed over, and a font with several family names is listed
      // under its first.
      if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
          std::string(reinterpret_cast<char*>(format)) == "TrueType" &&
          FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        families.insert(reinterpret_cast<char*>(family));
    }
    // This frees the patterns and the strings they own, so the names must have been copied into
    // the set before it.
    FcFontSetDestroy(fonts);
  }
  if (wanted) FcObjectSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  return {families.begin(), families.end()};
}

}  // namespace qv

namespace {

// Links a combo control to the object attached to it, so that CFontCombo can reach the big-font
// object knowing just the control.
std::map<const host::ui::Control*, CBigFontCombo*>& bigFontCombos() {
  static std::map<const host::ui::Control*, CBigFontCombo*> attached;
  return attached;
}

std::string lower(std::string text) {
  // The cast matters: tolower is undefined for negative values, which bytes above 127 can be where
  // char is signed.
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The 16 x 16 picture of an item, its text from left + 20 and the focus frame.
void drawFontItem(Canvas& canvas, const host::ui::ComboBox& combo, int index, const Rect& r,
                  int state, const char* picture, bool pictureWhenDisabled) {
  const bool selected = state & CFontCombo::ODS_SELECTED;
  const bool disabled = state & CFontCombo::ODS_DISABLED;
  const std::string text = index >= 0 ? combo.itemText(index) : std::string();
  // The text area ends 2 past the text: a text 40 wide at left 0 gives 20 to 62. Fill and focus
  // frame use this width, not that of the whole item.
  const Rect textRect{r.left + 20, r.top, r.left + 22 + qv::TextWidth(text), r.bottom};
  const std::uint32_t back = qv::GetSysColor(selected ? qv::COLOR_HIGHLIGHT : qv::COLOR_WINDOW);
  // A selected item is drawn in the inverse of the window text colour, masked to 24 bits: 0x000000
  // gives 0xFFFFFF.
  const std::uint32_t ink = selected ? ~qv::GetSysColor(qv::COLOR_WINDOWTEXT) & 0xFFFFFF
                                     : qv::GetSysColor(qv::COLOR_WINDOWTEXT);
  canvas.fill(textRect, fromColorRef(back));
  if (picture && (!disabled || pictureWhenDisabled))
    canvas.bitmap({r.left, r.top, r.left + 16, r.top + 16}, picture);
  // A disabled item shows a plain block in place of its text.
  if (disabled) {
    canvas.fill(textRect, fromColorRef(qv::GetSysColor(qv::COLOR_INACTIVECAPTIONTEXT)));
  } else if (index != -1) {
    canvas.text({r.left + 20, r.top + 3, textRect.right, r.bottom}, text, fromColorRef(ink));
  }
  if (state & CFontCombo::ODS_FOCUS) canvas.frame(textRect, host::ui::Rgb{0, 0, 0});
}

}  // namespace

CBigFontCombo* CBigFontCombo::FromWindow(const host::ui::Control* window) {
  auto it = bigFontCombos().find(window);
  // A control without an attached object gives null, and so does a null control, since
  // SubclassItem registers no null one.
  return it == bigFontCombos().end() ? nullptr : it->second;
}

CBigFontCombo::~CBigFontCombo() {
  // Without this the map would keep a pointer to a destroyed object, and FromWindow would hand it
  // out.
  if (combo_) bigFontCombos().erase(combo_);
}

bool CBigFontCombo::SubclassItem(int id, host::ui::Dialog& parent) {
  combo_ = parent.get<host::ui::ComboBox>(id);
  if (!combo_) return false;
  bigFontCombos()[combo_] = this;
  parent.on(id, host::ui::Notify::SelChanged, [this] { OnSelChange(); });
  return true;
}

void CBigFontCombo::SelectFont(const std::string& name, host::ui::Dialog* owner) {
  // The owner is kept even when the combo is missing or disabled, so later choices can still be
  // told to it.
  owner_ = owner;
  if (!combo_ || !combo_->enabled()) return;
  const int found = name.empty() ? -1 : combo_->findString(-1, name);
  // An empty or unknown name selects the first item. OnSelChange is not called here.
  combo_->setCurSel(found >= 0 ? found : 0);
}

void CBigFontCombo::OnSelChange() {
  selected_ = combo_ && combo_->curSel() >= 0 ? combo_->itemText(combo_->curSel()) : "";
  // The message carries a pointer into selected_, which stays valid until the next choice changes
  // that text.
  if (owner_)
    owner_->sendMessage(qv::kMsgBigFontChosen, reinterpret_cast<std::uintptr_t>(this),
                        reinterpret_cast<std::intptr_t>(selected_.c_str()));
}

void CBigFontCombo::DrawItem(Canvas& canvas, int index, const Rect& rect, int state) const {
  if (combo_) drawFontItem(canvas, *combo_, index, rect, state, "ACADFONT", false);
}

bool CFontCombo::SubclassItem(int id, host::ui::Dialog& parent) {
  combo_ = parent.get<host::ui::ComboBox>(id);
  if (!combo_) return false;
  parent.on(id, host::ui::Notify::SelChanged, [this] { OnSelChange(); });
  return true;
}

void CFontCombo::AddFont(const std::string& name, int kind) {
  // The kind is stored under the index addString returns, as the combo decides where the name
  // goes. combo_ must be attached; FillFonts checks it.
  const int index = combo_->addString(name);
  combo_->setItemData(index, kind);
}

void CFontCombo::FillFonts(const std::string& face, int bigFontId, host::ui::Dialog& owner) {
  if (!combo_) return;
  face_ = face;
  owner_ = &owner;
  // The companion must be known before AddShxFonts runs, because that puts the big fonts it finds
  // into it.
  companion_ = owner.get<host::ui::ComboBox>(bigFontId);
  combo_->resetContent();
  for (const std::string& family : qv::TrueTypeFamilies())
    AddFont(family, qv::kTrueTypeFont);
  AddShxFonts();
  const int found = face.empty() ? -1 : combo_->findString(-1, face);
  combo_->setCurSel(found >= 0 ? found : 0);
  kind_ = combo_->curSel() >= 0 ? int(combo_->itemData(combo_->curSel())) : qv::kTrueTypeFont;
  selected_ = combo_->curSel() >= 0 ? combo_->itemText(combo_->curSel()) : "";
  // A TrueType face takes no big font, so the companion is switched off from the start.
  if (kind_ == qv::kTrueTypeFont && companion_) companion_->setEnabled(false);
  // Cleared last: while it is nonzero, OnSelChange updates the choice but sends no message and
  // leaves the companion alone.
  initialising_ = 0;
}

void CFontCombo::AddShxFonts() {
  auto& session = host::editor::Session::current();
  // The added semicolon lets the loop handle the last folder like the others: "a;b" becomes "a;b;"
  // and yields a and b. Empty parts, as from a list that already ends in one, are skipped.
  const std::string prefix =
      session.sysvars().getString(session.currentDocument(), "ACADPREFIX", "") + ";";
  std::size_t start = 0;
  for (std::size_t end = prefix.find(';'); end != std::string::npos;
       start = end + 1, end = prefix.find(';', start)) {
    const std::string folder = prefix.substr(start, end - start);
    if (folder.empty()) continue;
    std::vector<host::os::FolderEntry> files;
    if (host::os::listFolder(host::os::toHostPath(folder), "*.shx", files,
                             host::os::FolderListing::filesOnly) != host::ErrorStatus::eOk)
      continue;
    for (const host::os::FolderEntry& file : files) {
      std::ifstream in(host::os::findCaseInsensitive(
                           host::os::joinPath(host::os::toHostPath(folder), file.name)),
                       std::ios::binary);
      if (!in) continue;
      std::string line;
      char c;
      // The first line tells the kind of font, and the limit of 79 characters keeps a file without
      // line breaks from being read whole.
      while (line.size() < 79 && in.get(c) && c != '\n' && c != '\r')
        line += c;
      line = lower(line);
      const std::string name = lower(file.name);
      // Both tests use the lowered line, so case does not matter. "unifont" files go into this
      // combo, "bigfont" files into the companion if there is one, and other shape files into
      // neither.
      if (line.find("unifont") != std::string::npos) {
        AddFont(name, qv::kShapeFont);
      } else if (line.find("bigfont") != std::string::npos && companion_) {
        companion_->setItemData(companion_->addString(name), qv::kShapeFont);
      }
    }
  }
}

void CFontCombo::OnSelChange() {
  const int sel = combo_ ? combo_->curSel() : -1;
  selected_ = sel >= 0 ? combo_->itemText(sel) : "";
  kind_ = sel >= 0 ? int(combo_->itemData(sel)) : qv::kTrueTypeFont;
  if (initialising_) return;
  CBigFontCombo* big = CBigFontCombo::FromWindow(companion_);
  std::string bigText;
  if (companion_) {
    // A shape font opens the companion at its first item; a TrueType font closes it and leaves
    // bigText empty, which tells the owner that no big font applies.
    if (kind_ == qv::kShapeFont) {
      companion_->setEnabled(true);
      companion_->setCurSel(0);
      bigText = companion_->curSel() >= 0 ? companion_->itemText(0) : "";
    } else {
      companion_->setEnabled(false);
    }
    // Selecting in code did not go through the big-font object's own handler here, so its text is
    // brought in line by hand.
    if (big) big->SetSelectedText(bigText);
  }
  if (!owner_) return;
  // The big font is told before the font itself. The sender is the attached object, or the bare
  // control without one. The text lives in a local string, so a receiver that keeps it must copy
  // it during the call.
  owner_->sendMessage(qv::kMsgBigFontChosen,
                      reinterpret_cast<std::uintptr_t>(big ? static_cast<void*>(big) : companion_),
                      reinterpret_cast<std::intptr_t>(bigText.c_str()));
  owner_->sendMessage(qv::kMsgFontChosen, reinterpret_cast<std::uintptr_t>(this),
                      reinterpret_cast<std::intptr_t>(selected_.c_str()));
}

void CFontCombo::DrawItem(Canvas& canvas, int index, const Rect& rect, int state) const {
  if (!combo_) return;
  const bool shape = index >= 0 && combo_->itemData(index) == qv::kShapeFont;
  // Unlike the big-font combo, this one shows its picture even when disabled.
  drawFontItem(canvas, *combo_, index, rect, state, shape ? "ACADFONT" : "TRUEFONT", true);
}

int CFontCombo::CompareItem(const std::string& first, const std::string& second) {
  // The operands are swapped, so the order is descending and ignores case: "Arial" against
  // "batang" gives 1.
  const std::string a = lower(second), b = lower(first);
  return a < b ? -1 : a > b ? 1 : 0;
}
