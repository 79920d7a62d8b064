// The Hangul code of a big font from TextConv.cvt, and the texts of a style re-encoded in the
// drawing: its layouts and the block definitions their inserts reach.
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

#include "host/base/ascii_case.h"
#include "host/db/block_reference.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/mtext.h"
#include "host/db/symbol_table.h"
#include "host/db/text.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/raw_bytes.h"
#include "runtime/host_calls.h"
#include "runtime/quarvent_location.h"
#include "rxDatabase.h"
#include "text/hangul_code.h"
#include "text/textconv.h"

namespace qv::textconv {

namespace {

// The name part of a file: no folder, no extension.
std::string namePart(const std::string& file) {
  // Without a folder find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept.
  std::string name = file.substr(file.find_last_of("/\\") + 1);
  // Only the last extension goes: "a.b.shx" becomes "a.b".
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

bool isSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t';
}

}  // namespace

// Looks for a line such as "han, 2", which gives type 2 for "C:\fonts\HAN.shx". Only the wanted
// font loses its folder and extension; the name in the table is compared as written, apart from
// ASCII case. An unreadable table, an absent font and an unusable type all give 0.
int hangulCodeOfBigFont(const std::filesystem::path& table, const std::string& bigFont) {
  const std::string wanted = host::lowerAscii(namePart(bigFont));
  // Edited by hand: code page 949 or UTF-8, with or without its mark.
  std::string text;
  if (host::os::readTextFile(table, text) != host::ErrorStatus::eOk) return 0;
  std::istringstream in(text);
  std::string line;
  // An empty name skips the loop, since a line of separators alone would otherwise match it.
  while (!wanted.empty() && std::getline(in, line)) {
    // The cut comes before parsing, so a type written past the 124th character is not seen.
    if (line.size() > 124) line.resize(124);  // a line holds at most 124 characters
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::size_t at = 0;
    while (at < line.size() && isSeparator(line[at]))
      ++at;
    const std::size_t nameEnd = std::min(line.find_first_of(", \t", at), line.size());
    if (host::lowerAscii(line.substr(at, nameEnd - at)) != wanted) continue;
    at = nameEnd;
    while (at < line.size() && isSeparator(line[at]))
      ++at;
    int type = 0, digits = 0;
    // At most three digits are read, which keeps the number from overflowing. A fourth digit or a
    // letter right after them makes the entry count as 0.
    for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && digits < 3;
         ++at, ++digits)
      type = type * 10 + (line[at] - '0');
    const bool ended = at == line.size() || isSeparator(line[at]);
    // The first line with the name decides, even when its type is unusable; later lines for the
    // same font are not consulted.
    return digits > 0 && ended && type <= kLastCodeType ? type : 0;
  }
  return 0;
}

int FindHangulCodeOfBigFont(const std::string& bigFont) {
  return hangulCodeOfBigFont(std::filesystem::path(GetQuarventLocation(0)) / "TextConv.cvt",
                             bigFont);
}

// Takes the characters back to their code page 949 bytes, converts those bytes as codes of type
// `from`, and reads the result as code page 949 again. Text that is ASCII only, or equal types,
// returns untouched.
int convertUtf8Text(int from, int to, std::string& text) {
  if (from == to || host::os::isAscii(text)) return 0;
  std::string out, run;
  int failed = 0;
  // A run is converted as one byte string, so pairs are counted from its first byte and no pair
  // spans a character that ended it.
  auto flush = [&] {
    if (run.empty()) return;
    failed += ConvertHangulText(from, to, run);
    out += host::os::cp949ToUtf8Raw(run);
    run.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    const std::size_t length = host::os::decodeUtf8(std::string_view(text).substr(i), c);
    // What code page 949 cannot hold (or malformed bytes) stays as it is.
    if (!host::os::appendCp949Raw(c, run)) {
      // The pending run must go out first, or the kept character would land ahead of the text
      // before it.
      flush();
      out.append(text, i, length);
    }
    i += length;
  }
  // The last run has no character after it to end it.
  flush();
  text = std::move(out);
  return failed;
}

// Alternates between stretches of text, which are converted, and font codes, which are copied.
// With "AB\Ftxt;CD", "AB" is converted, "\Ftxt;" is copied, and the next round starts at "CD".
int convertMTextContents(int from, int to, std::string& contents) {
  std::string out;
  int failed = 0;
  std::size_t at = 0;
  while (at < contents.size()) {
    // A font code (\F...; or \f...;) names a font: it stays as written.
    std::size_t code = at;
    // Other codes are stepped over two characters at a time, so the second backslash of an escaped
    // pair is not taken for the start of a font code when an F follows.
    while ((code = contents.find('\\', code)) != std::string::npos && code + 1 < contents.size() &&
           contents[code + 1] != 'F' && contents[code + 1] != 'f')
      code += 2;
    // A font code without its semicolon, like a lone backslash at the end, leaves no end, and all
    // the rest is converted as text.
    const std::size_t end = code == std::string::npos || code + 1 >= contents.size()
                                ? std::string::npos
                                : contents.find(';', code);
    std::string plain =
        contents.substr(at, end == std::string::npos ? std::string::npos : code - at);
    failed += convertUtf8Text(from, to, plain);
    out += plain;
    if (end == std::string::npos) break;
    out.append(contents, code, end + 1 - code);
    at = end + 1;
  }
  contents = std::move(out);
  return failed;
}

// Needs the entity open for write. `failed` is added to, not reset, so one counter can run over
// many texts. False means only that the entity is neither TEXT nor MTEXT.
bool ConvertTextEntity(int from, int to, host::db::Entity& entity, int& failed) {
  auto* text = dynamic_cast<host::db::Text*>(&entity);
  auto* mtext = dynamic_cast<host::db::MText*>(&entity);
  if (!text && !mtext) return false;
  std::string s = text ? text->textString() : mtext->contents();
  std::string message = "\n>>> Convert text ";
  // With either type 0 the string is written back as it was and the message names no codes.
  if (from > 0 && to > 0) {
    failed += mtext ? convertMTextContents(from, to, s) : convertUtf8Text(from, to, s);
    message += std::string(hangulCodeName(from)) + " 한글코드 ->" + hangulCodeName(to) +
               " 한글코드로 변환";
  }
  if (text)
    text->setTextString(std::move(s));
  else
    mtext->setContents(std::move(s));
  print(message);
  return true;
}

namespace {

bool ofStyle(const host::db::Entity& e, const std::string& style, bool wantText) {
  if (const auto* t = dynamic_cast<const host::db::Text*>(&e))
    return wantText && host::sameIgnoringAsciiCase(t->textStyleName(), style);
  if (const auto* m = dynamic_cast<const host::db::MText*>(&e))
    return !wantText && host::sameIgnoringAsciiCase(m->textStyleName(), style);
  return false;
}

// Works in two stages: matching texts directly in the layouts are converted and numbered on the
// command line, then block definitions are followed from the layouts' inserts without numbering.
// The failed codes of both stages add up in failed_.
class StyleConversion {
 public:
  StyleConversion(host::db::Database& db, std::string style, int from, int to)
      : db_(db), style_(std::move(style)), from_(from), to_(to) {}

  // The TEXTs, then the MTEXTs, of the layouts; then the definitions of their inserts.
  void run() {
    std::vector<host::db::ObjectId> layouts, inserts;
    const auto* blocks = host::db::objectCast<host::db::SymbolTable>(db_.peek(db_.blockTableId()));
    for (host::db::ObjectId id : blocks ? blocks->records() : std::vector<host::db::ObjectId>{}) {
      const auto* block = host::db::objectCast<host::db::BlockTableRecord>(db_.peek(id));
      if (block && block->isLayout()) layouts.push_back(id);
    }
    for (bool wantText : {true, false}) {
      // Numbering runs on across the layouts but starts again at 1 for the MTEXTs.
      long position = 0;
      for (host::db::ObjectId layout : layouts)
        for (host::db::ObjectId id : entitiesOf(layout)) {
          // Kind and style are tested on the peeked object, so only texts that match are opened
          // for write.
          const auto* e = dynamic_cast<const host::db::Entity*>(db_.peek(id));
          if (!e || !ofStyle(*e, style_, wantText)) continue;
          ++position;
          convert(id, true, position);
        }
    }
    for (host::db::ObjectId layout : layouts)
      for (host::db::ObjectId id : entitiesOf(layout))
        if (const auto* ref = host::db::objectCast<host::db::BlockReference>(db_.peek(id)))
          definition(ref->blockTableRecord());
  }
  int failed() const { return failed_; }

 private:
  // The ids are copied out, so the callers loop over their own list while they open and change
  // entities.
  std::vector<host::db::ObjectId> entitiesOf(host::db::ObjectId block) const {
    std::vector<host::db::ObjectId> live;
    const auto* record = host::db::objectCast<host::db::BlockTableRecord>(db_.peek(block));
    if (!record) return live;
    for (host::db::ObjectId id : record->entities())
      if (!id.isErased()) live.push_back(id);
    return live;
  }

  void convert(host::db::ObjectId id, bool counted, long position) {
    host::db::Entity* e = nullptr;
    // A text that cannot be opened is passed over: it adds nothing to failed_, though its position
    // number is already used.
    if (db_.open(e, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
    ConvertTextEntity(from_, to_, *e, failed_);
    if (counted) {
      char line[300];
      // A long style name is cut to fit the 300-byte line.
      std::snprintf(line, sizeof line, "  %s - %ld", style_.c_str(), position);
      print(line);
    }
    e->close();
  }

  // Each definition once, however often it is inserted or nested.
  void definition(host::db::ObjectId block) {
    // The block is marked before its entities are walked, so a definition that reaches itself
    // through nested inserts ends here instead of recursing forever.
    if (block.isNull() || !visited_.insert(block).second) return;
    for (host::db::ObjectId id : entitiesOf(block)) {
      const auto* e = dynamic_cast<const host::db::Entity*>(db_.peek(id));
      if (!e) continue;
      if (const auto* ref = host::db::objectCast<host::db::BlockReference>(e))
        definition(ref->blockTableRecord());
      else if (ofStyle(*e, style_, true) || ofStyle(*e, style_, false))
        convert(id, false, 0);
    }
  }

  host::db::Database& db_;
  std::string style_;
  int from_, to_;
  int failed_ = 0;
  std::set<host::db::ObjectId> visited_;
};

}  // namespace

// Counts codes that could not be converted, not texts. Zero is also the answer when there is no
// working database.
int ConvertStyleTexts(const std::string& style, int from, int to) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return 0;
  StyleConversion conversion(*db, style, from, to);
  conversion.run();
  return conversion.failed();
}

}  // namespace qv::textconv
