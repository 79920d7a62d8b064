// CFontCombo lists the fonts a text style can use (TrueType families from fontconfig and the
// Unicode shape fonts of the support path); CBigFontCombo lists the shape big fonts and
// follows the font combo. Both tell the dialog of a new choice with 1399 and 1400.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/ui/list_controls.h"

namespace host::ui {
class Dialog;
}

namespace qv {

// Item data of a font: its kind.
enum FontKind : int { kTrueTypeFont = 0, kShapeFont = 1 };

// The TrueType families installed, as fontconfig reports them, sorted and each once.
std::vector<std::string> TrueTypeFamilies();

// What a text style records of a face: the character set and the pitch and family of its
// "Regular" style (Windows values: 129 Hangul, 0 ANSI; 1 fixed pitch, 2 variable).
struct FaceStyle {
  int charset = 1;         // DEFAULT_CHARSET for a face without a Regular style
  int pitchAndFamily = 0;  // DEFAULT_PITCH, FF_DONTCARE
  friend bool operator==(const FaceStyle&, const FaceStyle&) = default;
};
FaceStyle RegularFaceStyle(const std::string& face);

// Tests pin the faces the host knows, with their Regular styles; nullopt asks fontconfig again.
void SetTrueTypeFacesForTests(std::optional<std::vector<std::pair<std::string, FaceStyle>>> faces);

}  // namespace qv

class CBigFontCombo {
 public:
  bool SubclassItem(int id, host::ui::Dialog& parent);
  // With the combo enabled, selects the first item beginning with the name (else the first).
  void SelectFont(const std::string& name, host::ui::Dialog* owner);
  void OnSelChange();
  void DrawItem(host::ui::Canvas& canvas, int index, const host::ui::Rect& rect, int state) const;

  const std::string& GetSelectedText() const { return selected_; }
  void SetSelectedText(std::string text) { selected_ = std::move(text); }
  host::ui::ComboBox* Window() const { return combo_; }
  // The big-font combo attached to a dialog's combo, if any.
  static CBigFontCombo* FromWindow(const host::ui::Control* window);
  ~CBigFontCombo();

 private:
  host::ui::ComboBox* combo_ = nullptr;
  host::ui::Dialog* owner_ = nullptr;
  std::string selected_;
};

class CFontCombo {
 public:
  enum : int { ODS_SELECTED = 1, ODS_DISABLED = 4, ODS_FOCUS = 0x10 };

  bool SubclassItem(int id, host::ui::Dialog& parent);
  // Fills the fonts, selects the first beginning with `face` (else the first) and, for a
  // TrueType family, disables the big-font combo.
  void FillFonts(const std::string& face, int bigFontId, host::ui::Dialog& owner);
  // The shape fonts of every folder of ACADPREFIX: Unicode fonts here, big fonts in the
  // companion; other shape files are not listed.
  void AddShxFonts();
  void OnSelChange();
  void DrawItem(host::ui::Canvas& canvas, int index, const host::ui::Rect& rect, int state) const;
  // The order of two item texts: the second compared with the first, ignoring case.
  static int CompareItem(const std::string& first, const std::string& second);

  const std::string& GetSelectedText() const { return selected_; }
  int GetSelectedKind() const { return kind_; }
  host::ui::ComboBox* Window() const { return combo_; }

 private:
  void AddFont(const std::string& name, int kind);

  host::ui::ComboBox* combo_ = nullptr;
  host::ui::ComboBox* companion_ = nullptr;
  host::ui::Dialog* owner_ = nullptr;
  std::string face_;
  int initialising_ = 1;
  std::string selected_;
  int kind_ = qv::kTrueTypeFont;
};
