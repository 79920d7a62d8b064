#include "dimensions/dimension_text.h"

#include <cstdio>
#include <string>

#include "host/db/dimension.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"
#include "rxResbufList.h"
#include "rxSelectionSet.h"

namespace qv::dim {

namespace {

using host::db::ObjectId;

// The dimensions the drafter selects; false when the selection is cancelled or empty.
bool selectDimensions(RxSelectionSet& set) {
  RxResbufList filter;
  filter.AddTail(rxNewResbuf(0, std::string("DIMENSION")));
  setSysInt("OSMODE", 0);
  return set.UserSelect(filter.Head()) == 0 && set.Length() > 0;
}

std::string numbered(const char* format, int n) {
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

}  // namespace

void ModifyDimensionText() {
  print("\n>> Dimension Text Modify...");
  RxSelectionSet set;
  if (!selectDimensions(set)) return;
  host::editor::initGet(0, "N R");
  std::string answer;
  int rc = host::editor::getKword("\n치수선 복구(R)/<새 글(N)>: ", answer);
  if (rc == host::RTCAN || rc == host::RTERROR) return;
  std::string text;
  if (rc == host::RTNONE || answer == "N") {
    rc = host::editor::getString(true, "\n글자 입력: ", text);
    if (rc != host::RTNORM && rc != host::RTNONE) return;
  }
  for (int i = 0; i < set.Length(); ++i) {
    ObjectId id;
    if (set.GetId(i, id) != 0) {
      print(numbered("Error retrieving %d th object id.\n", i + 1));
      continue;
    }
    host::db::DbObject* object = rxOpenObject(id, host::db::OpenMode::kForWrite);
    if (!object) {
      print(numbered("Error opening %d th object for write.\n", i + 1));
      continue;
    }
    if (auto* d = host::db::objectCast<host::db::Dimension>(object))
      d->setTextOverride(text);
    else
      print(numbered("\n<*ERROR*> fail to cast %d th entity", i + 1));
    rxCloseObject(object);
  }
}

void ResetDimTextHome() {
  print("\n>> Dimension Text Home...");
  RxSelectionSet set;
  if (!selectDimensions(set)) return;
  for (int i = 0; i < set.Length(); ++i) {
    ObjectId id;
    if (set.GetId(i, id) != 0) return;
    host::db::Dimension* d = nullptr;
    if (rxOpenDbObjectOf(d, id, host::db::OpenMode::kForWrite) != host::ErrorStatus::eOk) return;
    d->setFlags(d->flags() & ~host::db::Dimension::kUserTextPosition);
    d->setTextRotation(0);
    d->recomputeDimensionBlock();
    rxCloseObject(d);
  }
}

}  // namespace qv::dim
