// Conversions between the drawing header's group-code values and system-variable values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/db/typed_value.h"

namespace host::editor {

// A header value as a result of `type` (RTSHORT, RTREAL, RTPOINT, ...); false when the value
// is of another kind. The colour (group 62) reads as text.
bool headerToResult(int type, const db::TypedValue& header, db::TypedValue& out);
// A checked result value in the header's own group code.
db::TypedValue resultToHeader(int headerCode, const db::TypedValue& result);

// CECOLOR text: "BYLAYER" (256), "BYBLOCK" (0), "1".."255"; colour names read too.
std::optional<int> parseColorText(std::string_view text);
std::string colorText(int index);

}  // namespace host::editor
