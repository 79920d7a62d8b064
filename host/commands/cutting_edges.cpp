/*
 * Holds the set of edges picked for a command and runs the prompt loop that applies an action to
 * one picked object after another. runEdgeCommand fills a CuttingEdges through select, then hands
 * it to the action, which can ask near for the curves close to its object and report new pieces
 * through pieceMade. Either an explicit list or the "every curve" flag is in force, and select
 * must run before near can find anything. The edge and projection modes live in the EDGEMODE and
 * PROJMODE variables, so an answer given inside the loop outlasts the command.
 */
#include "host/commands/cutting_edges.h"

#include "host/commands/draw_prompts.h"
#include "host/commands/edit_step.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/spatial_index.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/selection_prompt.h"
#include "host/editor/selection_query.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

using settings::session;

}  // namespace

int CuttingEdges::select(editor::Document& doc, std::string_view banner) {
  doc_ = &doc;
  // A banner, quiet as the command's prompts are in a module's call with CMDECHO 0.
  editor::printMessage(banner);
  std::vector<editor::SelectionInfo> picked;
  int rc = editor::promptSelection(doc, nullptr, {}, picked);
  if (rc != RTNORM) return rc;
  // An empty selection means every curve is an edge; near then queries the drawing on each call
  // instead of reading a stored list.
  all_ = picked.empty();
  // members_ refuses duplicates while ids_ keeps the order of picking; both must always hold the
  // same ids.
  for (const editor::SelectionInfo& i : picked)
    if (members_.insert(i.entity).second) ids_.push_back(i.entity);
  return RTNORM;
}

void CuttingEdges::pieceMade(db::ObjectId source, db::ObjectId piece) {
  // With every curve an edge there is nothing to record, since the next query in near looks at the
  // drawing afresh. Otherwise a piece counts only if its source was an edge.
  if (all_ || piece.isNull() || !members_.count(source)) return;
  if (members_.insert(piece).second) ids_.push_back(piece);
}

std::vector<CurveEntity> CuttingEdges::near(const CurveEntity& object, double margin,
                                            bool implied) const {
  std::vector<CurveEntity> out;
  // Before select has run there is no document to search, so the answer is empty.
  if (!doc_) return out;
  db::Database& db = doc_->database();
  std::vector<db::ObjectId> candidates;
  if (!all_) {
    // Picked edges are all returned whatever their distance; margin and implied matter only when
    // every curve is an edge.
    candidates = ids_;
  } else {
    editor::SelectionQuery query(db, editor::currentSpace(*doc_), nullptr);
    if (implied) {
      // Every shown entity: "all" would take those of layers that are off too.
      for (db::ObjectId id : query.all())
        if (query.accepts(id)) candidates.push_back(id);
    } else {
      // A line from (0,0) to (10,0) with margin 1 searches the box from (-1,-1) to (11,1). The
      // index works on boxes, so a candidate need not really touch the object.
      geom::Extents2d box = object.path.extents();
      box.expand(margin);
      for (db::ObjectId id : db.spatialIndex().candidates(box.min(), box.max()))
        if (query.accepts(id)) candidates.push_back(id);
    }
  }
  for (db::ObjectId id : candidates) {
    // The object must not serve as its own edge, even when it was picked as one. Entities that
    // readCurve cannot turn into a path drop out just below.
    if (id == object.id) continue;
    if (auto c = readCurve(db, id)) out.push_back(std::move(*c));
  }
  return out;
}

bool edgesExtend() {
  return settings::shortVar("EDGEMODE", 0) == 1;
}

int askEdgeMode() {
  bool extend = edgesExtend();
  editor::initGet(0, "Extend No");
  std::string answer;
  int rc = editor::getKword(
      extend ? "\nEnter an implied edge extension mode [Extend/No extend] <Extend>: "
             : "\nEnter an implied edge extension mode [Extend/No extend] <No extend>: ",
      answer);
  // Enter keeps the mode shown as the default and writes nothing.
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  settings::setShortVar("EDGEMODE", answer == "Extend" ? 1 : 0);
  return RTNORM;
}

int askProjectionMode() {
  static const char* const kNames[] = {"None", "Ucs", "View"};
  int mode = settings::shortVar("PROJMODE", 1);
  editor::initGet(0, "None Ucs View");
  std::string answer;
  // A PROJMODE outside 0 to 2 would index past the names, so it is shown as Ucs: 5 gives index 1.
  int rc = editor::getKword(std::string("\nEnter a projection option [None/Ucs/View] <") +
                                kNames[mode < 0 || mode > 2 ? 1 : mode] + ">: ",
                            answer);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  // The position in kNames is the value stored, so the answer "View" sets PROJMODE to 2. The names
  // must stay in that order and match the keywords.
  for (int i = 0; i < 3; ++i)
    if (answer == kNames[i]) settings::setShortVar("PROJMODE", i);
  return RTNORM;
}

void printTrimSettings() {
  static const char* const kNames[] = {"None", "UCS", "View"};
  int mode = settings::shortVar("PROJMODE", 1);
  editor::printMessage(std::string("\nCurrent settings: Projection=") +
                       kNames[mode < 0 || mode > 2 ? 1 : mode] +
                       ", Edge=" + (edgesExtend() ? "Extend" : "None"));
}

void runEdgeCommand(const char* edgesBanner, const char* objectPrompt, EdgeAction act) {
  editor::Session& session = editor::Session::current();
  editor::Document* doc = session.currentDocument();
  if (!doc) return;
  EditStep step;
  printTrimSettings();
  CuttingEdges edges;
  if (edges.select(*doc, edgesBanner) != RTNORM) return step.rollBack();
  for (;;) {
    PickedObject pick;
    std::string keyword;
    int rc = pickObject(objectPrompt, "Project Edge Undo", pick, keyword);
    // Enter is the normal end and keeps the finished parts; a cancel or an error rolls the step
    // back.
    if (rc == RTNONE) return;
    if (rc != RTNORM && rc != RTKWORD) return step.rollBack();
    if (rc == RTKWORD) {
      if (keyword == "Undo") {
        // undoPart returning false means no part was left to take back; the loop goes on with the
        // same edges.
        if (!step.undoPart()) session.print("\nCommand has been completely undone.");
        continue;
      }
      rc = keyword == "Edge" ? askEdgeMode() : askProjectionMode();
      if (rc != RTNORM) return step.rollBack();
      continue;
    }
    // Each pick is bracketed as its own part, so that Undo takes back one object at a time. The
    // part is closed before a refusal is printed, also when the action changed nothing.
    step.beginPart();
    const char* why = act(doc->database(), pick, edges);
    step.endPart();
    // An object the edges do not cut is the call's refusal: a module with CMDECHO 0 says it in
    // its own words.
    if (why) editor::printFailure(why);
  }
}

}  // namespace host::commands
