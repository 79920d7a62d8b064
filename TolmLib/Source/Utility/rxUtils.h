// The utility library in one include: database, symbol-table, dictionary and block-record
// helpers, entity makers and edits, geometry, result-buffer lists, selection sets, string
// lists, typed prompts, the system variable stack and the command-line and dialog utilities.
#pragma once

#include "rxBlockRecords.h"
#include "rxCommandLine.h"
#include "rxDatabase.h"
#include "rxDictionaries.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"
#include "rxLineEdits.h"
#include "rxPrompts.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"
#include "rxStrList.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxSysVarStack.h"
#include "rxTextStyleFonts.h"
