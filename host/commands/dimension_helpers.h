// What the dimension commands share: a new dimension in the current style with the current
// DIM variables as its overrides and its picture drawn, the picture redrawn after a change,
// and the prompts for the text and its angle.
#pragma once

#include <memory>
#include <string>

#include "host/commands/module_services.h"
#include "host/db/dimension.h"

namespace host::commands {

// Appends the dimension to the current space in the current dimension style; the DIM
// variables that differ from the style's become its overrides; its picture is drawn. Prints
// "Dimension text = ..." and returns the new id (null when it could not be made).
db::ObjectId addDimension(std::unique_ptr<db::Dimension> dimension);

// Draws the picture of a dimension again (after its points, text, style or overrides
// changed); false when it cannot be opened.
bool regenerateDimension(db::ObjectId id);

// The options the placement prompts share: Mtext and Text ask the text, Angle its rotation.
struct DimensionTextChoice {
  std::string text;  // "" the measurement
  double angle = 0;  // radians; 0 the default
};
// Handles one of the keywords "Mtext", "Text", "Angle"; the measurement is shown as the
// default. RTNORM, or the prompt's status.
int askDimensionTextOption(const std::string& keyword, const std::string& measurement,
                           DimensionTextChoice& choice);
void applyTextChoice(db::Dimension& d, const DimensionTextChoice& choice);

// The measurement text a dimension shows with its current variables.
std::string measurementOf(const db::Dimension& d);

// The last dimension made by a dimension command in this drawing, for DIMBASELINE and
// DIMCONTINUE.
db::ObjectId& lastDimension();

}  // namespace host::commands
