// Data exchange between a dialog's controls and bound variables, with the framework's
// validation messages.
#include <cfloat>
#include <cstdio>

#include "host/os/codepage_length.h"
#include "host/ui/dialog.h"
#include "host/ui/presenter.h"

namespace host::ui {
namespace {

// Fifteen significant digits without trailing zeros: 0.1 shows as "0.1", and 1.0/3 as
// "0.333333333333333", so saving a shown value can alter its last binary digits.
std::string realText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", DBL_DIG, v);
  return buf;
}

}  // namespace

Dialog::Binding Dialog::binding(Binding::Kind kind, int id, BindingVar var, bool ranged, double min,
                                double max, int maxBytes) {
  return Binding{kind, id, var, ranged, min, max, maxBytes};
}

// Every bind call keeps the variable's address, so the variable must outlive each later
// updateData. The order of the calls is the order of showing, saving and validating.
void Dialog::bindInt(int id, int& value) {
  bindings_.push_back(binding(Binding::Int, id, &value));
}

// The bounds share the double fields of Binding. A double holds a 32-bit int exactly, so the cast
// back for the message loses nothing.
void Dialog::bindInt(int id, int& value, int min, int max) {
  bindings_.push_back(binding(Binding::Int, id, &value, true, double(min), double(max)));
}

void Dialog::bindDouble(int id, double& value) {
  bindings_.push_back(binding(Binding::Double, id, &value));
}

void Dialog::bindDouble(int id, double& value, double min, double max) {
  bindings_.push_back(binding(Binding::Double, id, &value, true, min, max));
}

void Dialog::bindString(int id, std::string& value, int maxBytes) {
  bindings_.push_back(binding(Binding::String, id, &value, false, 0, 0, maxBytes));
}

void Dialog::bindCheck(int id, bool& value) {
  bindings_.push_back(binding(Binding::Check, id, &value));
}

void Dialog::bindCheck(int id, int& value) {
  bindings_.push_back(binding(Binding::IntCheck, id, &value));
}

void Dialog::bindRadio(int firstId, int& index) {
  bindings_.push_back(binding(Binding::Radio, firstId, &index));
}

void Dialog::bindIndex(int id, int& index) {
  bindings_.push_back(binding(Binding::Index, id, &index));
}

// Saving is not all or nothing: when the third binding is refused, the first two variables already
// hold their new values and the later ones keep their old. Showing has no failing path, so false
// comes only from a save.
bool Dialog::updateData(bool save) {
  for (Binding& b : bindings_)
    if (!exchange(b, save)) return false;
  return true;
}

// Returns false in every case, so that exchange can report, move the focus and stop the loop in
// one return statement.
bool Dialog::fail(int id, const std::string& message) {
  currentPresenter().messageBox(message, title_, MB_OK | MB_ICONWARNING);
  setFocus(id);
  return false;
}

// A binding whose id has no control counts as success and leaves its variable alone. The kind must
// match the pointer type the bind method stored, since std::get throws on another type.
bool Dialog::exchange(Binding& b, bool save) {
  Control* c = control(b.id);
  if (!c) return true;
  char msg[160];
  switch (b.kind) {
    case Binding::Int: {
      int& var = *std::get<int*>(b.var);
      if (!save) {
        c->setText(std::to_string(var));
        return true;
      }
      int v = 0;
      if (!parseInt(c->text(), v)) return fail(b.id, "Please enter an integer.");
      // Both bounds are allowed: with 1 to 10, 10 passes and 11 is refused. The variable is
      // assigned only after this test, so a refused entry leaves it unchanged.
      if (b.ranged && (v < b.min || v > b.max)) {
        std::snprintf(msg, sizeof msg, "Please enter an integer between %d and %d.",
                      static_cast<int>(b.min), static_cast<int>(b.max));
        return fail(b.id, msg);
      }
      var = v;
      return true;
    }
    case Binding::Double: {
      double& var = *std::get<double*>(b.var);
      if (!save) {
        c->setText(realText(var));
        return true;
      }
      double v = 0;
      if (!parseDouble(c->text(), v)) return fail(b.id, "Please enter a number.");
      if (b.ranged && (v < b.min || v > b.max))
        return fail(b.id, "Please enter a number between " + realText(b.min) + " and " +
                              realText(b.max) + ".");
      var = v;
      return true;
    }
    case Binding::String: {
      std::string& var = *std::get<std::string*>(b.var);
      if (!save) {
        if (auto* edit = dynamic_cast<Edit*>(c); edit && b.maxBytes > 0) edit->setLimit(b.maxBytes);
        c->setText(var);
        return true;
      }
      std::string v = c->text();
      // The limit counts code page 949 bytes, where a Hangul syllable takes two: with maxBytes 8,
      // four syllables pass and a fifth is refused.
      if (b.maxBytes > 0 && os::cp949Length(v) > static_cast<std::size_t>(b.maxBytes)) {
        std::snprintf(msg, sizeof msg, "Please enter no more than %d characters.", b.maxBytes);
        return fail(b.id, msg);
      }
      var = v;
      return true;
    }
    case Binding::Check: {
      bool& var = *std::get<bool*>(b.var);
      if (save)
        var = isChecked(b.id);
      else
        setChecked(b.id, var);
      return true;
    }
    case Binding::IntCheck: {
      int& var = *std::get<int*>(b.var);
      if (save)
        var = isChecked(b.id) ? 1 : 0;
      else
        setChecked(b.id, var != 0);
      return true;
    }
    case Binding::Radio: {
      int& var = *std::get<int*>(b.var);
      std::vector<int> group = radioGroup(b.id);
      if (save) {
        // Stays -1 when no radio is checked. In a group 101, 102, 103 with 102 checked, 1 is
        // saved.
        var = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
          if (isChecked(group[i])) var = static_cast<int>(i);
      } else {
        // Sets each radio, not just the chosen one, so an earlier choice is cleared; -1 matches
        // none and clears the whole group.
        for (std::size_t i = 0; i < group.size(); ++i)
          setChecked(group[i], static_cast<int>(i) == var);
      }
      return true;
    }
    case Binding::Index: {
      int& var = *std::get<int*>(b.var);
      // The control's type picks the accessor, and the first match wins; for a RangeControl the
      // integer is its position. Another type leaves the variable as it was. The void cast gives
      // both arms of the conditional the same type.
      if (auto* l = dynamic_cast<ItemList*>(c)) {
        save ? void(var = l->curSel()) : l->setCurSel(var);
      } else if (auto* r = dynamic_cast<ReportList*>(c)) {
        save ? void(var = r->selectedRow()) : r->selectRow(var);
      } else if (auto* t = dynamic_cast<TabControl*>(c)) {
        save ? void(var = t->curSel()) : t->setCurSel(var);
      } else if (auto* s = dynamic_cast<RangeControl*>(c)) {
        save ? void(var = s->pos()) : s->setPos(var);
      }
      return true;
    }
  }
  return true;
}

}  // namespace host::ui
