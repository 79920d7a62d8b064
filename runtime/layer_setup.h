// Layer set-up from the layer assignment table: a code's layer created when missing and made
// current, a layer made current (thawed first), and every layer of the table created.
#pragma once

#include <string>

// The layer of `code` (any case): created with the row's colour (and linetype when loaded) when
// the drawing lacks it, then made current; its name goes to `layerName` when given. A code that
// is not in the table changes nothing and gives "". False, `layerName` unchanged, when the table
// cannot be opened.
bool setlayer(const char* code, std::string* layerName = nullptr);

// Makes `name` current, thawing it when frozen. A missing layer is looked for again after
// CreateLahLayers. RTNORM when the layer is current afterwards; RTNONE when it neither exists
// nor could be made from the table; RTERROR when it exists but could not be made current.
int MakeLayerCurrent(const char* name);

// Creates every layer of the Info folder's table that the drawing lacks (loading each row's
// linetype first once the product's linetype list has been read). 1 when the whole table was
// processed, 0 on a failure (with its message).
int CreateLahLayers();

namespace qv {

// Set by the drawing start once the product's linetype list has been read; the table's
// linetypes are then loaded from the install folder's ACAD.LIN when a row needs one.
void setProductLinetypesRead(bool read);
bool productLinetypesRead();

// True when the working drawing has a layer (a linetype) of that name, any case.
bool layerExists(const std::string& name);
bool linetypeLoaded(const std::string& name);

// Runs "-layer" to create `layer` with `color` and, when it is loaded, `linetype`.
void createLayerByCommand(const std::string& layer, const std::string& color,
                          const std::string& linetype);

// ACAD.LIN of the install folder (found without regard to case, else the host's support copy).
std::string productLinetypeFile();

}  // namespace qv
