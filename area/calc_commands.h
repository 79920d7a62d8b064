// The commands of the calculation tools: the calculator window opened and closed, numbers
// picked from texts into its expression, its expression and result written as a text.
#pragma once

namespace qv::calc {

// Opens the calculator, or closes it when open; the reference text is cleared either way.
void textCalc();
// Collects the numbers of picked TEXTs and MTEXTs into the expression, '?' between them.
void textSel();
// Writes the expression and result, the result or the expression as a TEXT at a point.
void textOut();

}  // namespace qv::calc
