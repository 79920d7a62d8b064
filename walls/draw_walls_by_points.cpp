// Drawing method 0: the wall's path picked point by point, shown as a preview while it grows,
// with the position changed at any time, the dialog reopened before the second point, the last
// piece taken back, and the wall ended plainly, tidied ("CA"), closed ("CL") or, with the
// automatic break, ended by itself on a wall.
#include <cstdio>

#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "runtime/host_calls.h"
#include "runtime/undo_group.h"
#include "rxCoordSystems.h"
#include "rxNumberPrompts.h"
#include "rxPointPrompts.h"
#include "rxScaleTolerance.h"
#include "walls/wall_command.h"
#include "walls/wall_geometry.h"
#include "walls/wall_line_set.h"
#include "walls/wall_points.h"
#include "walls/wall_routines.h"
#include "walls/wall_settings.h"

namespace qv::walls {

using host::geom::Point3d;

namespace {

// The whole run's state.
struct PointsRun {
  WallDrawParams params;
  int kind = 0;
  short offset = 0;
  WallPath path;
  int count = 0;
  Point3d startPoint, lastPoint;
  // With the automatic break: the path starts, and its last point lies, on a wall.
  int startOnWall = 0, endOnWall = 0;

  void preview() { DrawWallPath(params, path, 0, 0, 0, 0); }
  void commit(int tidy, int closed, int breakEnds) {
    ensureWallLayers();
    qv::UndoGroup wall;
    DrawWallPath(params, path, 1, tidy, closed, breakEnds);
  }
  void append(const Point3d& from, const Point3d& to) {
    path.push_back(makeStraightItem(from, to, offset));
  }
  // "A": an arc from `startPoint` through the second point to the third. -1 when anything but
  // a point is answered (the method ends without drawing), 0 when the points make no arc, 1
  // when the arc was added (`lastPoint` its end).
  int appendArc(RxPointPrompt& prompt) {
    Point3d second, third;
    if (ask(prompt, "두번째점", "", &startPoint) != kRxPromptValue) return -1;
    second = wallPlanPoint(prompt.GetPoint());
    if (ask(prompt, "세번째점", "", &second) != kRxPromptValue) return -1;
    third = wallPlanPoint(prompt.GetPoint());
    if (GetPointSide(startPoint, third, second) == 2 || sameWallPoint(startPoint, third)) {
      qv::print("\n<*ERROR*> 세 점이 한 직선 위에 있어 원호를 그릴 수 없습니다.");
      return 0;
    }
    WallLineItem arc;
    arc.SetKind(1);
    arc.SetStart(startPoint);
    arc.SetSecond(second);
    arc.SetThird(third);
    arc.SetOffset(offset);
    path.push_back(arc);
    lastPoint = third;
    return 1;
  }
  void dialog() {
    if (showWallDrawDialog()) LoadWallDrawParams(offset, kind, params);
  }
  // 0 nothing there, 1 an arc wall, 3 a wall line: the answer, with its message.
  int classify(const Point3d& p) {
    int at = ClassifyWallAtPoint(p);
    if (at == 0)
      qv::print("\n<*ERROR*> 절단하려고 하는 벽체선을 정확히 선택하세요.");
    else if (at == 1)
      qv::print("\n<*ERROR*> 원호 벽체는 추후 지원 예정입니다.");
    return at;
  }
  // The point prompt of a step; the answer in world plan coordinates when it is a point.
  int ask(RxPointPrompt& prompt, const char* message, const char* keywords, const Point3d* base) {
    prompt.SetMessage(message);
    prompt.SetKeywords(keywords);
    if (base) prompt.SetBasePoint(wallUcsPoint(*base));
    return prompt.Go();
  }
};

void refuseArc() {
  qv::print("\n<*ERROR*> 원호 벽체는 추후 지원 예정입니다.");
}

}  // namespace

void PromptWallPosition(WallDrawParams params, int& kind, short& offset) {
  static const struct {
    const char* keywords;
    const char* message;
  } kPrompts[] = {
      {"T B U C", "윗벽체(T)/아래벽체(B)/사용자(U)/<중심>"},
      {"C B U T", "중심(C)/아래벽체(B)/사용자(U)/<윗벽체>"},
      {"C T U B", "중심(C)/윗벽체(T)/사용자(U)/<아래벽체>"},
      {"C T B U", "중심(C)/윗벽체(T)/아래벽체(B)/<사용자> <%d>"},
  };
  const int current = kind >= 0 && kind <= 3 ? kind : 0;
  char message[128];
  std::snprintf(message, sizeof message, kPrompts[current].message, offset);
  RxIntPrompt prompt(message, kPrompts[current].keywords, 4);
  if (prompt.Go() != kRxPromptKeyword) return;
  WallSettings* s = wallSettings.current();
  if (prompt.IsKeyword("C")) {
    kind = kPositionCentre;
    ComputeLineOffset(params, kind, offset);
  } else if (prompt.IsKeyword("T")) {
    kind = kPositionUpper;
    offset = 0;
  } else if (prompt.IsKeyword("B")) {
    kind = kPositionLower;
    ComputeLineOffset(params, kind, offset);
  } else if (prompt.IsKeyword("U")) {
    kind = kPositionUser;
    std::snprintf(message, sizeof message, "위치 <%d>", offset);
    RxIntPrompt user(message, "", 4);
    if (user.Go() == kRxPromptValue) offset = static_cast<short>(user.GetValue());
  } else {
    return;
  }
  if (s) {
    s->positionKind = kind;
    s->userOffset = offset;
  }
}

void DrawWallsByPoints() {
  PointsRun run;
  LoadWallDrawParams(run.offset, run.kind, run.params);
  qv::setSysInt("OSMODE", 545);

  RxPointPrompt main("", "", Point3d(), host::editor::kArbitraryText);
  main.SetAllowNone(true);
  RxPointPrompt arcPrompt("", "");
  for (;;) {
    const bool breaking = run.params.autoBreak == 1;
    if (run.count == 0) {
      int rc = run.ask(main, "대화상자(D)/정렬(J)/<시작점>", "D J", nullptr);
      if (rc == kRxPromptNone || rc == kRxPromptCancel) return;
      if (rc == kRxPromptValue) {
        run.startPoint = wallPlanPoint(main.GetPoint());
        run.count = 1;
        if (breaking) {
          if (run.classify(run.startPoint) != 3) {
            run.count = 0;
            continue;
          }
          run.startOnWall = 1;
        }
        run.preview();
      } else if (main.IsKeyword("D")) {
        run.dialog();
      } else if (main.IsKeyword("J")) {
        PromptWallPosition(run.params, run.kind, run.offset);
      }
      continue;
    }

    if (run.count == 1) {
      int rc = run.ask(main, "대화상자(D)/호(A)/정렬(J)/<다음점>", "D A J", &run.startPoint);
      if (rc == kRxPromptNone || rc == kRxPromptCancel) return;
      if (rc == kRxPromptValue) {
        // A point on the start gives no piece: it is asked again.
        if (sameWallPoint(wallPlanPoint(main.GetPoint()), run.startPoint)) continue;
        run.lastPoint = wallPlanPoint(main.GetPoint());
        run.count = 2;
        run.append(run.startPoint, run.lastPoint);
        run.preview();
      } else if (main.IsKeyword("A")) {
        const int arc = run.appendArc(arcPrompt);
        if (arc < 0) return;
        if (arc == 1) {
          run.count = 2;
          run.preview();
        }
      } else if (main.IsKeyword("D")) {
        run.dialog();
      } else if (main.IsKeyword("J")) {
        PromptWallPosition(run.params, run.kind, run.offset);
      } else {
        run.preview();
      }
      continue;
    }

    // Two points and more: an end on a wall ends the path by itself; one on an arc wall is
    // taken back.
    if (breaking) {
      const int at = ClassifyWallAtPoint(run.lastPoint);
      if (at == 1) {
        refuseArc();
        RedrawAllViews(1);
        run.path.pop_back();
        --run.count;
        if (run.count >= 2) {
          run.lastPoint = run.startPoint;
          run.preview();
        }
        continue;
      }
      if (at == 3) run.endOnWall = 1;
    }
    if (run.startOnWall && run.endOnWall) {
      run.commit(0, 0, run.count == 2 ? 1 : 2);
      return;
    }
    const bool canClose = run.count >= 3;
    int rc = run.ask(main,
                     canClose ? "호(A)/정렬(J)/정리(CA)/닫기(CL)/취소(U)/<다음점>"
                              : "호(A)/정렬(J)/정리(CA)/취소(U)/<다음점>",
                     canClose ? "A J CA CL U" : "A J CA U", &run.lastPoint);
    if (rc == kRxPromptNone || rc == kRxPromptCancel) {
      run.commit(0, 0, 0);
      return;
    }
    if (rc == kRxPromptValue) {
      if (sameWallPoint(wallPlanPoint(main.GetPoint()), run.lastPoint)) continue;
      run.startPoint = run.lastPoint;
      run.lastPoint = wallPlanPoint(main.GetPoint());
      ++run.count;
      run.append(run.startPoint, run.lastPoint);
      run.preview();
    } else if (main.IsKeyword("A")) {
      const Point3d from = run.startPoint;
      run.startPoint = run.lastPoint;
      const int arc = run.appendArc(arcPrompt);
      if (arc < 0) return;
      if (arc == 1) {
        ++run.count;
        run.preview();
      } else {
        run.startPoint = from;
      }
    } else if (main.IsKeyword("J")) {
      PromptWallPosition(run.params, run.kind, run.offset);
    } else if (main.IsKeyword("CA")) {
      run.commit(1, 0, 0);
      return;
    } else if (canClose && main.IsKeyword("CL")) {
      run.commit(0, 1, 0);
      return;
    } else if (main.IsKeyword("U")) {
      const WallLineItem taken = run.path.back();
      run.path.pop_back();
      --run.count;
      if (run.count == 1)
        run.startPoint = taken.GetStart();
      else
        run.lastPoint = taken.GetStart();
      run.preview();
    } else {
      run.preview();
    }
  }
}

}  // namespace qv::walls
