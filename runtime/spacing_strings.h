// Spacing strings such as "500*4,200,300": numbers and repeat marks read into tokens, and the
// length they add up to. The dimension divide, the grid centre lines and the table's size lists
// read them, each with its own grammar switches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

// A number (kind 0) with its value, or the repeat mark "*" (kind 1).
struct SpacingToken {
  int kind = 0;
  double value = 0;
};
using SpacingTokens = std::vector<SpacingToken>;

struct SpacingGrammar {
  // "." belongs to a number ("12.5"); otherwise it separates numbers like a comma.
  bool pointInNumber = false;
  // A number longer than this many characters makes the string malformed; 0 for no limit.
  std::size_t mostDigits = 0;
  // The count after a repeat mark must be a whole number of at least 1.
  bool wholeCounts = false;
};

// Empties `tokens`, fills them from `text` and stores the total in `total` (0 first); 1 when
// well formed, 0 when not (the tokens read are kept). Every character but a digit, "*" and (with
// `pointInNumber`) "." only separates numbers. "a*b" counts b pieces of a; a repeat mark with no
// number before or after it, or two marks in one term ("2*3*4"), are malformed.
int ParseSpacingString(const std::string& text, double& total, SpacingTokens& tokens,
                       const SpacingGrammar& grammar = {});

// The pieces a well-formed token list walks, in order: a number is one piece, "a*n" is n pieces
// of a (a count below 1 adds nothing beyond the number itself). False, with `pieces` cut at
// `most`, when the list walks more than `most` pieces.
bool ExpandSpacingTokens(const SpacingTokens& tokens, std::size_t most,
                         std::vector<double>& pieces);

}  // namespace qv
