// Matching typed answers against keyword lists.
#include "host/editor/keyword_match.h"

#include "host/base/ascii_case.h"
#include "host/base/blanks.h"

#include <cctype>

namespace host::editor {

namespace {

// Cuts a keyword list into local and global names paired by position, then resolves an answer in
// passes: whole words before abbreviations, local names before global ones. Whichever name
// matched, the caller gets the global one.
bool isUpper(char c) {
  return std::isupper(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool abbreviates(std::string_view typed, std::string_view word) {
  if (typed.empty()) return false;
  if (sameIgnoringAsciiCase(typed, word)) return true;
  std::string capitals;
  // One past the last capital, so the shortest beginning accepted: for "polyLine" it is 5, and
  // "polyl" passes while "poly" fails.
  std::size_t lastCapital = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (isUpper(word[i])) {
      capitals += word[i];
      lastCapital = i + 1;
    }
  }
  // No capitals, or nothing but capitals: only the whole word names it.
  if (capitals.empty() || capitals.size() == word.size()) return false;
  if (sameIgnoringAsciiCase(typed, capitals)) return true;
  return typed.size() >= lastCapital && typed.size() < word.size() &&
         sameIgnoringAsciiCase(typed, word.substr(0, typed.size()));
}

KeywordList::KeywordList(std::string_view list) {
  std::vector<std::string> locals, globals;
  bool inGlobals = false;
  for (std::string_view w : splitAt(list, kAsciiSpaces)) {
    // Only the first underscore switches lists; a later word starting with one keeps it in its
    // global name.
    if (!inGlobals && w.front() == '_') {
      // "_" alone, or glued to the first global name ("Yes No _Y N").
      inGlobals = true;
      if (w.size() > 1) globals.emplace_back(w.substr(1));
    } else if (inGlobals) {
      globals.emplace_back(w);
    } else {
      locals.emplace_back(w);
    }
  }
  // Global names beyond the number of local ones are dropped.
  for (std::size_t i = 0; i < locals.size(); ++i)
    words_.push_back({locals[i], i < globals.size() ? globals[i] : locals[i]});
}

std::optional<std::string> KeywordList::match(std::string_view typed) const {
  bool globalOnly = !typed.empty() && typed.front() == '_';
  if (globalOnly) typed.remove_prefix(1);
  if (typed.empty()) return std::nullopt;
  auto find = [&](bool global) -> std::optional<std::string> {
    for (const Keyword& k : words_)
      if (sameIgnoringAsciiCase(typed, global ? k.global : k.local)) return k.global;
    // Runs after the whole list was tried for exact words, so with "LAyer LA" the answer "la"
    // names the second keyword.
    for (const Keyword& k : words_)
      if (abbreviates(typed, global ? k.global : k.local)) return k.global;
    return std::nullopt;
  };
  if (!globalOnly) {
    if (auto m = find(false)) return m;
  }
  return find(true);
}

}  // namespace host::editor
