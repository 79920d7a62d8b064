// MINSERT: a block placed as INSERT places it, repeated in rows and columns.
#include <cstdint>

#include "host/commands/block_commands.h"
#include "host/commands/edit_helpers.h"
#include "host/commands/insert_prompts.h"
#include "host/db/minsert.h"
#include "host/editor/prompts.h"

namespace host::commands {

namespace {

int askCount(std::string_view prompt, int& count) {
  editor::initGet(editor::kNoZero | editor::kNoNegative);
  int rc = editor::getInt(prompt, count);
  if (rc == RTNONE) count = 1;
  return rc == RTNONE ? RTNORM : rc;
}

}  // namespace

void minsertCommand() {
  db::ObjectId block;
  if (askBlockName(block) != RTNORM) return;
  Placement placement;
  if (askPlacement(placement) != RTNORM) return;
  int rows = 1, columns = 1;
  if (askCount("\nEnter number of rows (---) <1>: ", rows) != RTNORM) return;
  if (askCount("\nEnter number of columns (|||) <1>: ", columns) != RTNORM) return;
  if (!confirmCopies(std::int64_t(rows) * columns)) return;
  double rowSpacing = 0, columnSpacing = 0;
  if (rows > 1) {
    editor::initGet(editor::kNoNull | editor::kNoZero);
    if (editor::getDist(&placement.position,
                        "\nEnter distance between rows or specify unit cell (---): ", rowSpacing) !=
        RTNORM)
      return;
  }
  if (columns > 1) {
    editor::initGet(editor::kNoNull | editor::kNoZero);
    if (editor::getDist(&placement.position,
                        "\nSpecify distance between columns (|||): ", columnSpacing) != RTNORM)
      return;
  }
  std::vector<AttributeValue> values;
  if (askAttributeValues(block, values) != RTNORM) return;

  auto grid = std::make_unique<db::MInsertBlock>();
  grid->setBlockTableRecord(block);
  grid->setPosition(placement.position);
  grid->setScaleFactors(placement.scale);
  grid->setRotation(placement.rotation);
  grid->setRows(rows);
  grid->setColumns(columns);
  grid->setRowSpacing(rowSpacing);
  grid->setColumnSpacing(columnSpacing);
  addBlockReference(std::move(grid), values);
}

}  // namespace host::commands
