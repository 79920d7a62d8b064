// The text tools Letterkit: case rules for TEXT strings and MTEXT contents, and the selected
// texts and the loop over them that the commands share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/db/object_id.h"
#include "host/geom/point.h"
#include "runtime/command_frame.h"

namespace host::db {
class Text;
class MText;
}  // namespace host::db

namespace qv::letterkit {

using host::db::ObjectId;
using host::geom::Point3d;

// The frame of every Letterkit command: its banner, one undo step.
inline CommandFrame commandFrame(const char* banner) {
  return {banner, BannerAt::kAfterGuard, false, false, true};
}

enum class CaseRule { kUpper, kLower, kFirst };

// A TEXT string under the rule; only ASCII letters change. Under kFirst a letter or a digit
// opens a word, a blank or '%' closes it, and the letter after a second '%' (the code letter of
// %%c, %%d, %%p) keeps its case.
std::string changeTextCase(std::string_view text, CaseRule rule);
// MTEXT contents under the rule, every format code kept as written: codes with an argument up
// to their ';', \U+ and \M+ characters, escaped characters and switches. A paragraph (\P, \p)
// closes a word as a blank does.
std::string changeMTextCase(std::string_view contents, CaseRule rule);

// The TEXTs and MTEXTs the drafter selects; freed when it goes out of scope. Empty when the
// selection was cancelled or found nothing.
class TextSelection {
 public:
  TextSelection();
  ~TextSelection();
  TextSelection(const TextSelection&) = delete;
  TextSelection& operator=(const TextSelection&) = delete;
  std::int64_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::int64_t count_ = 0;
};

// Each selected text in order, open for write (or read): a TEXT to `onText`, an MTEXT to
// `onMText`. A text whose id or object cannot be had stops the loop with its message; false
// then. A callback answering false stops the loop quietly.
bool forEachText(const TextSelection& texts, bool forWrite,
                 const std::function<bool(host::db::Text&)>& onText,
                 const std::function<bool(host::db::MText&)>& onMText);

}  // namespace qv::letterkit

extern "C" {
void CharChange();
void Text_Size_Modify();
void Text_All_Same();
void TextScaleChange();
}
