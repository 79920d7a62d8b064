// INSERT: a block of the drawing, or a drawing file defined as a block on first use, placed
// with its insertion point, scales and rotation, with its attribute values.
#include "host/commands/block_commands.h"
#include "host/commands/block_source.h"
#include "host/commands/insert_prompts.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"

namespace host::commands {

int askBlockName(db::ObjectId& block) {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  std::string last = session.sysvars().getString(doc, "INSNAME");
  std::string prompt = "\nEnter block name or [?]";
  if (!last.empty()) prompt += " <" + last + ">";
  std::string name;
  int rc = editor::getName(prompt + ": ", name);
  if (rc != RTNORM) return rc;
  if (name.empty()) name = last;
  if (name.empty()) return RTNONE;
  block = resolveBlock(name);
  if (block.isNull()) return RTERROR;
  session.sysvars().set(doc, "INSNAME",
                        db::TypedValue(editor::RTSTR, block.database()->recordName(block)));
  return RTNORM;
}

void insertCommand() {
  db::ObjectId block;
  if (askBlockName(block) != RTNORM) return;
  Placement placement;
  if (askPlacement(placement) != RTNORM) return;
  std::vector<AttributeValue> values;
  if (askAttributeValues(block, values) != RTNORM) return;
  auto insert = std::make_unique<db::BlockReference>(block, placement.position);
  insert->setScaleFactors(placement.scale);
  insert->setRotation(placement.rotation);
  addBlockReference(std::move(insert), values);
}

}  // namespace host::commands
