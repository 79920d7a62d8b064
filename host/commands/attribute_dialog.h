// The "Enter Attributes" dialog INSERT and MINSERT show when ATTDIA is 1: the block's name and
// one edit box per attribute, its prompt as the label and its default as the text.
#pragma once

#include <string>
#include <vector>

namespace host::commands {

// Resource ids: the dialog, and the value box of the n-th attribute (from 0) at base + n, so
// that a script answers "#dialog Enter Attributes", "#set 3101 value", "#close ok".
constexpr int kAttributeDialogId = 3100;
constexpr int kAttributeValueBaseId = 3101;
constexpr int kAttributeBlockNameId = 3099;

struct AttributeField {
  std::string prompt;
  std::string value;  // the default going in, the answer coming out
};

// Shows the dialog through the current presenter. True on OK with the values as left in the
// boxes; false when it was cancelled.
bool editAttributesInDialog(const std::string& blockName, std::vector<AttributeField>& fields);

}  // namespace host::commands
