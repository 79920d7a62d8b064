// Placing a library phrase as a text: base point, angle (the last one both libraries share),
// the host's TEXT in the record's style, justification and scaled height, and the text
// library's box around it.
#pragma once

#include "detail/draw3/text_record_file.h"
#include "host/db/object_id.h"

namespace qv::detail {

namespace draw3 {

// The selected record when there is one to place (not position 0 with an empty first line).
const PhraseRecord* selectedPhrase(const PhraseList& list, int selected);

// Asks the base point and the angle and places the record's text. The TEXT made, or a null id
// when the user ended or the text could not be made (a missing style is named).
host::db::ObjectId placePhraseText(const RecordLayout& layout, const PhraseRecord& record);

// A closed polyline around the text: the box height (and, fixed, width) times LTSCALE,
// otherwise the text's width plus LTSCALE on each side; centred on the text, turned with it.
void DrawTextBox(host::db::ObjectId text);

}  // namespace draw3

}  // namespace qv::detail
