// The commands of the structure module and the small helpers its drawing commands share.
#pragma once

#include <string>

#include "host/editor/resource_store.h"

namespace qv::structure {

// The structure list dialog on `tab`; the table drawn when "Draw" closed it.
void runStructureList(int tab);

std::string GetCurrentLayerName();
void SetCurrentLayerName(const std::string& layer);
// Sets a short system variable; its former value.
int SetIntSysVar(const char* name, short value);
// Removes the first occurrence of `pattern`; its position, or npos when there is none.
std::size_t RemoveSubstring(std::string& text, const std::string& pattern);
void RemoveBlanks(std::string& text);
// "C01" CEN, "C03" WAL, "C17" TEX, "C02" COL; "" for any other code.
std::string LayerNameOfCode(const std::string& code);

}  // namespace qv::structure

// The handlers, exported under the command names.
extern "C" {
void FOOT_LIST_DRAW();
void PILE_FOOT_LIST_DRAW();
void S_COLUMN_LIST_DRAW();
void BEAM_GIRDER_LIST_DRAW();
void SLAB_LIST_DRAW();
void WALL_LIST_DRAW();
void STAIR_SYMBOL_DRAW();
void LEVEL_DRAW();
void Flat_Slab_Draw();
void W_Hall_Draw();
void RCStruct();
void RCStruct2();
void Slab_Level_Draw();
}
