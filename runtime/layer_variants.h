// The layer set-up routines of the other module builds (legacy QV90, Mensor, Arvex) beside the
// main module's: look-ups by code, colours of the table, linetypes and layers of every row, and
// small layer table helpers. They read qv::lahTablePath().
#pragma once

#include <string>

#include "host/db/object_id.h"

// The layer of a code (any case); "" when the code is not in the table, or with
// "\n<*ERROR*> default.lah 파일을 열지 못했습니다." when the table cannot be opened.
std::string LookupLahLayer(const char* code);
// The colour (group 62) that the code's layer has in the drawing: RTNORM, or RTERROR when the
// look-up gives no name or the drawing lacks the layer.
int GetLahLayerColor(const char* code, int& color);
// Keeps in qv::lahPreviewColor() the table colour of the first row whose layer is `layer` (any
// case); the colour stays when no row has it.
void FindLahColorByLayer(const char* layer);
// Every row: loads its linetype when missing (once the product's linetype list has been read),
// gives an existing layer the row's linetype, creates a missing layer. 1, or 0 on a failure.
int LoadLahLinetypes();

// Measuring module: every row's layer created or given the row's colour (and linetype when
// loaded); false when the table is missing.
bool SetLahLayer();
// The layer of a code; "" when missing (the table's absence reported).
std::string GetLahLayerName(const char* code);
// True when some row's layer is `layer` (any case).
bool IsLahLayer(const char* layer);
int MakeLayerCurrentStr(const std::string& layer);

// Arvex: the layer current when it exists, else created through the database with the colour
// (256 becomes 7) and the linetype and made current; when the linetype is not loaded nothing is
// created. A host status (0 on success).
int SetCurrentLayer(const char* name, short color, const char* linetype);

// RTNORM when the working drawing has the layer, else RTERROR.
int LayerExists(const char* name);
// "-layer" off (on) for an existing layer.
void TurnLayerOff(const char* name);
void TurnLayerOn(const char* name);
// CLAYER of the working drawing.
std::string GetCurrentLayer();
// The current layer's record in the working drawing (null without a drawing).
host::db::ObjectId GetCurrentLayerId();
// Makes the layer of the record current; false when it is no layer of the working drawing.
bool SetCurrentLayerId(host::db::ObjectId id);
// The colour index of the layer in the working drawing; -1 when the drawing lacks it.
int GetLayerColorIndex(const std::string& layer);

namespace qv {
// The colour FindLahColorByLayer found last (7 before any).
int lahPreviewColor();
// Starts the next look-ups from `color`, as a picture that colours line by line does.
void setLahPreviewColor(int color);
}  // namespace qv
