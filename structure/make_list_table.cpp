/*
 * Turns a tab number of the list dialog into a new drawer that the caller owns. A number without a
 * case of its own gives null, so the result needs a test first.
 */
#include "structure/list_tables.h"
#include "structure/structure_list_ini.h"

namespace qv::structure {

std::unique_ptr<StructureListTable> makeListTable(int tab) {
  switch (tab) {
    case kFootingTab:
      return std::make_unique<FootingListTable>();
    case kPileFootingTab:
      return std::make_unique<PileFootingListTable>();
    case kColumnTab:
      return std::make_unique<ColumnListTable>();
    case kGirderTab:
      return std::make_unique<GirderListTable>();
    case kSlabTab:
      return std::make_unique<SlabListTable>();
    case kWallTab:
      return std::make_unique<WallListTable>();
    default:
      return nullptr;
  }
}

}  // namespace qv::structure
