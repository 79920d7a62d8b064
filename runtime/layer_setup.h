// Layer set-up from the layer assignment table: a code's layer created when missing and made
// current, a layer made current (thawed first), and every layer of the table created.
#pragma once

#include <string>
#include <string_view>

// The layer of `code` (any case): created with the row's colour and linetype (loaded from the
// product's linetype file when missing) when the drawing lacks it, then made current; its name goes
// to `layerName` when given. A code that is not in the table changes nothing and gives "". False,
// `layerName` unchanged, when the table cannot be opened.
bool setlayer(const char* code, std::string* layerName = nullptr);

// Makes `name` current, thawing it when frozen. A missing layer is looked for again after
// CreateLahLayers. RTNORM when the layer is current afterwards; RTNONE when it neither exists
// nor could be made from the table; RTERROR when it exists but could not be made current.
int MakeLayerCurrent(const char* name);

// Creates every layer of the Info folder's table that the drawing lacks, loading each row's
// linetype first. 1 when the whole table was processed, 0 on a failure (with its message; a
// linetype found nowhere is one once the product's linetype list has been read).
int CreateLahLayers();

namespace qv {

// Set by the drawing start once the product's linetype list has been read; the table's
// linetypes are then loaded from the install folder's ACAD.LIN when a row needs one.
void setProductLinetypesRead(bool read);
bool productLinetypesRead();

// True when the working drawing has a layer (a linetype) of that name, any case.
bool layerExists(const std::string& name);
bool linetypeLoaded(const std::string& name);

// Loads `linetype` from the product's linetype file when the drawing lacks it; false, with the
// message "Linetype을 올리지 못했습니다.(FILE)", when the file does not define it.
bool loadTableLinetype(const std::string& linetype);

// Runs "-layer" to create `layer` with `color` and `linetype`, loaded first when the drawing
// lacks it (the layer keeps CONTINUOUS when it is found nowhere).
void createLayerByCommand(const std::string& layer, const std::string& color,
                          const std::string& linetype);

struct LahRow;
// The row's layer created when the drawing lacks it, then made current; its name goes to
// `layerName` when given.
void useLahRow(const LahRow& row, std::string* layerName);

// Adds a layer the drawing lacks with the colour and linetype of its row of the table (the
// linetype loaded when missing), or colour 7 and CONTINUOUS when no row names it; true when
// it was added. The entity makers make missing layers through this.
bool makeLayerFromTable(std::string_view layer);

// ACAD.LIN of the install folder (found without regard to case, else the host's support copy).
std::string productLinetypeFile();

}  // namespace qv
