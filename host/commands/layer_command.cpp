// -LAYER (and LAYER typed at the command line, which has no dialog here): new, make, set,
// on, off, colour, linetype, lineweight, plot, freeze, thaw, lock, unlock and the list, in a
// loop until Enter. Name lists take commas and wildcards. The changes reach the drawing when
// the command ends.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "host/base/ascii_case.h"
#include "host/commands/layer_edits.h"
#include "host/commands/settings_commands.h"
#include "host/commands/settings_helpers.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/layer_table_record.h"
#include "host/db/line_weight.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvar_header_value.h"
#include "host/os/display_width.h"

namespace host::commands {

using namespace settings;

using editor::getKword;
using editor::getString;
using editor::initGet;

namespace {

// What an option does next: go on with the option prompt, or end the command (cancel or a
// refused scripted answer).
enum class Next { kMore, kStop };

std::string colorDescription(int color) {
  static const char* const kNames[] = {"red",  "yellow",  "green", "cyan",
                                       "blue", "magenta", "white"};
  std::string text = std::to_string(color);
  if (color >= 1 && color <= 7) text += std::string(" (") + kNames[color - 1] + ")";
  return text;
}

std::string lineweightText(int lw) {
  if (lw < 0) return "Default";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2fmm", lw / 100.0);
  return buf;
}

class LayerCommand {
 public:
  explicit LayerCommand(db::Database& db) : db_(db), edits_(db) {}

  void run() {
    editor::printMessage("\nCurrent layer:  \"" + edits_.current() + "\"");
    for (;;) {
      initGet(0, "? Make Set New ON OFF Color Ltype LWeight Plot Freeze Thaw LOck Unlock");
      std::string option;
      int rc = getKword(
          "\nEnter an option "
          "[?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Plot/Freeze/Thaw/LOck/Unlock]: ",
          option);
      if (rc != RTNORM && rc != RTNONE) return;  // cancel or a refused answer: nothing is written
      if (option.empty()) break;
      if (perform(option) == Next::kStop) return;
    }
    edits_.apply();
  }

 private:
  Next perform(const std::string& option) {
    if (option == "?") return list();
    if (option == "Make") return make();
    if (option == "Set") return set();
    if (option == "New") return create();
    if (option == "Color") return color();
    if (option == "Ltype") return linetype();
    if (option == "LWeight") return lineweight();
    if (option == "Plot") return plot();
    if (option == "ON")
      return forEachNamed("\nEnter name list of layer(s) to turn on: ", [](LayerState& l) {
        l.off = false;
        return true;
      });
    if (option == "OFF") return off();
    if (option == "Freeze") return freeze();
    if (option == "Thaw")
      return forEachNamed("\nEnter name list of layer(s) to thaw: ", [](LayerState& l) {
        l.frozen = false;
        return true;
      });
    if (option == "LOck")
      return forEachNamed("\nEnter name list of layer(s) to lock or <select objects>: ",
                          [](LayerState& l) {
                            l.locked = true;
                            return true;
                          });
    if (option == "Unlock")
      return forEachNamed("\nEnter name list of layer(s) to unlock or <select objects>: ",
                          [](LayerState& l) {
                            l.locked = false;
                            return true;
                          });
    return Next::kMore;
  }

  // Asks for a name list; Enter gives `fallback` (empty: Enter ends the option). False on
  // cancel.
  bool askNames(const std::string& prompt, std::string& out, const std::string& fallback = {}) {
    if (editor::getName(prompt, out) != RTNORM) return false;
    if (out.empty()) out = fallback;
    return true;
  }

  // The layers a name list names; names that find nothing are reported.
  std::vector<LayerState*> layersOf(const std::string& list) {
    std::vector<LayerState*> out;
    for (const std::string& name : splitNameList(list)) {
      std::vector<LayerState*> found = edits_.matching(name);
      if (found.empty()) session().print("\nNo matching layer(s) found for \"" + name + "\".");
      for (LayerState* l : found)
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
    }
    return out;
  }

  Next forEachNamed(const std::string& prompt, const std::function<bool(LayerState&)>& change,
                    const std::string& fallback = {}) {
    std::string names;
    if (!askNames(prompt, names, fallback)) return Next::kStop;
    for (LayerState* l : layersOf(names))
      if (change(*l)) l->changed = true;
    return Next::kMore;
  }

  Next list() {
    std::string names;
    if (!askNames("\nEnter layer name(s) to list <*>: ", names, "*")) return Next::kStop;
    std::string text = "\nLayer name                       State            Color   Linetype";
    for (LayerState* l : layersOf(names)) {
      // Columns by display width: a Korean name takes two columns a character.
      char row[64];
      std::snprintf(row, sizeof row, " %-3s %-6s %-6s %-7s ", l->off ? "Off" : "On",
                    l->frozen ? "Frozen" : "", l->locked ? "Locked" : "",
                    colorDescription(l->color).c_str());
      text += "\n" + os::padToWidth(l->name, 32) + row + db_.recordName(l->linetype);
    }
    session().print(text + "\n\nCurrent layer: " + edits_.current());
    return Next::kMore;
  }

  // A layer name typed for a new layer; false (after the message) for an invalid one.
  bool validName(const std::string& name) {
    if (db::SymbolTableRecord::isValidName(name)) return true;
    session().print("\nInvalid layer name: \"" + name + "\".");
    return false;
  }

  Next create() {
    for (;;) {
      std::string names;
      if (!askNames("\nEnter name list for new layer(s): ", names)) return Next::kStop;
      std::vector<std::string> list = splitNameList(names);
      if (!std::all_of(list.begin(), list.end(),
                       [&](const std::string& n) { return validName(n); })) {
        if (refuseAnswer({})) return Next::kStop;
        continue;
      }
      for (const std::string& name : list)
        if (!edits_.find(name)) edits_.add(name);
      return Next::kMore;
    }
  }

  // Makes a layer current; a frozen one is refused with the host's message.
  void makeCurrent(LayerState& l) {
    if (l.frozen) {
      session().print("\nCannot set frozen layer current.");
      return;
    }
    if (l.off) {
      l.off = false;
      l.changed = true;
    }
    edits_.setCurrent(l.name);
  }

  Next make() {
    for (;;) {
      std::string name;
      if (!askNames(
              "\nEnter name for new layer (becomes the current layer) <" + edits_.current() + ">: ",
              name, edits_.current()))
        return Next::kStop;
      LayerState* l = edits_.find(name);
      if (!l) {
        if (!validName(name)) {
          if (refuseAnswer({})) return Next::kStop;
          continue;
        }
        l = &edits_.add(name);
      }
      makeCurrent(*l);
      return Next::kMore;
    }
  }

  Next set() {
    std::string name;
    if (!askNames("\nEnter layer name to make current or <select object>: ", name))
      return Next::kStop;
    if (name.empty()) {
      db::ObjectId picked;
      geom::Point3d at;
      int rc = editor::entSel("\nSelect object: ", picked, at);
      if (rc == RTCAN) return Next::kStop;
      if (rc != RTNORM) return Next::kMore;
      auto* e = db::objectCast<db::Entity>(db_.peek(picked));
      if (!e) return Next::kMore;
      name = db_.recordName(e->layerId());
    }
    if (LayerState* l = edits_.find(name))
      makeCurrent(*l);
    else
      session().print("\nCannot find layer \"" + name + "\".");
    return Next::kMore;
  }

  Next off() {
    std::string names;
    if (!askNames("\nEnter name list of layer(s) to turn off or <select objects>: ", names))
      return Next::kStop;
    for (LayerState* l : layersOf(names)) {
      if (l->off) continue;
      if (sameIgnoringAsciiCase(l->name, edits_.current())) {
        initGet(0, "Yes No");
        std::string answer;
        int rc = getKword("\nReally want layer current layer off? <N>: ", answer);
        if (rc != RTNORM && rc != RTNONE) return Next::kStop;
        if (answer != "Yes") continue;
      }
      l->off = true;
      l->changed = true;
    }
    return Next::kMore;
  }

  Next freeze() {
    return forEachNamed(
        "\nEnter name list of layer(s) to freeze or <select objects>: ", [&](LayerState& l) {
          if (sameIgnoringAsciiCase(l.name, edits_.current())) {
            session().print("\nCannot freeze layer \"" + l.name + "\".  It is the CURRENT layer.");
            return false;
          }
          l.frozen = true;
          return true;
        });
  }

  Next color() {
    int color = 0;
    bool turnOff = false;
    for (;;) {
      std::string text;
      if (editor::getName("\nEnter color name or number (1-255): ", text) != RTNORM)
        return Next::kStop;
      if (text.empty()) return Next::kMore;
      std::string_view t = text;
      turnOff = !t.empty() && t.front() == '-';
      if (turnOff) t.remove_prefix(1);
      std::optional<int> index = editor::parseColorText(t);
      if (index && *index >= 1 && *index <= 255) {
        color = *index;
        break;
      }
      if (refuseAnswer("\nInvalid color name or number.")) return Next::kStop;
    }
    return forEachNamed(
        "\nEnter name list of layer(s) for color " + colorDescription(color) + " <" +
            edits_.current() + ">: ",
        [&](LayerState& l) {
          l.color = color;
          l.off = turnOff;
          return true;
        },
        edits_.current());
  }

  Next linetype() {
    db::ObjectId lt;
    std::string ltName;
    for (;;) {
      std::string text;
      if (editor::getName("\nEnter a loaded linetype name or [?] <CONTINUOUS>: ", text) != RTNORM)
        return Next::kStop;
      if (text.empty()) text = "CONTINUOUS";
      if (text == "?") {
        listLinetypes();
        continue;
      }
      lt = db_.findRecord(db::Database::kLinetypeTable, text);
      if (!lt.isNull() && !sameIgnoringAsciiCase(text, "BYLAYER") &&
          !sameIgnoringAsciiCase(text, "BYBLOCK")) {
        ltName = db_.recordName(lt);
        break;
      }
      if (refuseAnswer("\nLinetype \"" + text + "\" not found.  Use LINETYPE command to load it."))
        return Next::kStop;
    }
    return forEachNamed(
        "\nEnter name list of layer(s) for linetype \"" + ltName + "\" <" + edits_.current() +
            ">: ",
        [&](LayerState& l) {
          l.linetype = lt;
          return true;
        },
        edits_.current());
  }

  void listLinetypes() {
    auto* table = db::objectCast<db::SymbolTable>(db_.peek(db_.linetypeTableId()));
    std::string text = "\nLoaded linetypes:";
    if (table)
      for (db::ObjectId id : table->records())
        if (const db::DbObject* o = db_.peek(id); o && !o->isErased())
          text += "\n  " + db_.recordName(id);
    session().print(text);
  }

  Next lineweight() {
    int lw = -3;
    for (;;) {
      initGet(0, "Default");
      double mm = 0;
      int rc = editor::getReal("\nEnter lineweight (0.0mm-2.11mm): ", mm);
      if (rc == RTKWORD) break;
      if (rc == RTNONE) return Next::kMore;
      if (rc != RTNORM) return Next::kStop;
      if (mm >= 0 && mm <= 2.11) {
        lw = db::nearestLineWeight(int(std::lround(mm * 100)));
        break;
      }
      if (refuseAnswer("\nInvalid lineweight.")) return Next::kStop;
    }
    return forEachNamed(
        "\nEnter name list of layers(s) for lineweight " + lineweightText(lw) + " <" +
            edits_.current() + ">: ",
        [&](LayerState& l) {
          l.lineweight = lw;
          return true;
        },
        edits_.current());
  }

  Next plot() {
    initGet(0, "Plot No");
    std::string answer;
    int rc = getKword("\nEnter a plotting preference [Plot/No plot] <Plot>: ", answer);
    if (rc != RTNORM && rc != RTNONE) return Next::kStop;
    bool plots = answer != "No";
    return forEachNamed(
        "\nEnter layer name(s) for this plot preference <" + edits_.current() + ">: ",
        [&](LayerState& l) {
          l.plot = plots;
          return true;
        },
        edits_.current());
  }

  db::Database& db_;
  LayerEdits edits_;
};

}  // namespace

void layerCommand() {
  editor::Document* doc = activeDocument();
  if (!doc) return;
  LayerCommand(doc->database()).run();
}

}  // namespace host::commands
