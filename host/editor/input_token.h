// One answer to a prompt: typed text, or a value a module hands over in a scripted call.
#pragma once

#include <cstdint>
#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace host::editor {

struct InputToken {
  enum class Kind {
    kText,          // typed text; "" is Enter
    kPoint,         // a point (in the current UCS)
    kReal,          // a number given as a number
    kInteger,       //
    kEntity,        // an entity name, with the pick point when given as (entity point)
    kSelectionSet,  // a selection set by its name
    kPause,         // PAUSE: one answer from the outer input
    kCancel,        // Escape
  };
  Kind kind = Kind::kText;
  std::string text;
  geom::Point3d point;
  double real = 0;
  std::int64_t integer = 0;
  db::ObjectId entity;
  bool hasPickPoint = false;
  // Given by the pointer (the outer input's point or pick): ortho and the snap grid bend it,
  // never a point typed or handed over by a program.
  bool fromPointer = false;
  std::string selectionSet;

  static InputToken ofKind(Kind k) {
    InputToken t;
    t.kind = k;
    return t;
  }
  static InputToken typed(std::string text) {
    InputToken t;
    t.text = std::move(text);
    return t;
  }
  static InputToken enter() { return typed(""); }
  static InputToken cancel() { return ofKind(Kind::kCancel); }
  static InputToken pause() { return ofKind(Kind::kPause); }
  static InputToken of(const geom::Point3d& p) {
    InputToken t = ofKind(Kind::kPoint);
    t.point = p;
    return t;
  }
  static InputToken of(double r) {
    InputToken t = ofKind(Kind::kReal);
    t.real = r;
    return t;
  }
  static InputToken of(int i) {
    InputToken t = ofKind(Kind::kInteger);
    t.integer = i;
    return t;
  }
  static InputToken of(db::ObjectId id) {
    InputToken t = ofKind(Kind::kEntity);
    t.entity = id;
    return t;
  }
  static InputToken pick(db::ObjectId id, const geom::Point3d& at) {
    InputToken t = of(id);
    t.point = at;
    t.hasPickPoint = true;
    return t;
  }
  static InputToken selection(std::string name) {
    InputToken t = ofKind(Kind::kSelectionSet);
    t.selectionSet = std::move(name);
    return t;
  }
  bool isEnter() const { return kind == Kind::kText && text.empty(); }
  // How the answer reads on the command line.
  std::string describe() const;
};

}  // namespace host::editor
