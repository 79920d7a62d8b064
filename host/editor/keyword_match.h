// Keyword lists of the input control: "Yes No _Y N", capitals marking each word's short form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::editor {

// A list of local keywords, optionally followed by their global names in the same order, the
// first of them marked by a leading "_" ("Yes No _Y N"; "_" may also stand alone). A typed answer
// matches a keyword when it is the whole word, the word's capital letters ("x" for "eXit"), or a
// beginning of the word that covers all its capitals ("ex", "exi"); case does not matter. A word
// without capitals (or all capitals) must be typed whole.
class KeywordList {
 public:
  struct Keyword {
    std::string local;
    std::string global;  // the local word when the list has no global names
  };

  KeywordList() = default;
  explicit KeywordList(std::string_view list);

  bool empty() const { return words_.empty(); }
  const std::vector<Keyword>& words() const { return words_; }

  // The keyword an answer names: a whole-word match first, else the first keyword the answer
  // abbreviates. An answer starting with "_" is matched against the global names only; a
  // plain answer against the local names, then the global ones. The result is the keyword's
  // global name as written in the list (the local word when there are no global names).
  std::optional<std::string> match(std::string_view typed) const;

 private:
  std::vector<Keyword> words_;
};

// True when `typed` names `word` by the rules above.
bool abbreviates(std::string_view typed, std::string_view word);

}  // namespace host::editor
