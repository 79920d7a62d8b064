// Saving and restoring system variables: the typed wrappers and the stack that restores the
// newest entry first.
#include "rxSysVarStack.h"

#include <gtest/gtest.h>

#include "input_fixture.h"

namespace {

using host::ErrorStatus;
using host::geom::Point2d;
using host::geom::Point3d;

// Adds a short reader for OSMODE to the input fixture, whose presenter collects the message boxes
// that the tests count.
class SysVarStackTest : public qvtest::InputFixture {
 protected:
  int osmode() {
    // Starts at -1, so that a failed read is not mistaken for one of the modes the tests expect.
    int v = -1;
    EXPECT_EQ(rxGetVarInt("OSMODE", v), ErrorStatus::eOk);
    return v;
  }
};

TEST_F(SysVarStackTest, PushedTwiceEndsAtTheValueBeforeTheFirstPush) {
  ASSERT_EQ(rxSetVarInt("OSMODE", 37), ErrorStatus::eOk);
  {
    // The inner block ends the stack's life before the last checks, since its destructor does the
    // restoring.
    RxSysVarStack stack;
    stack.PushInt("OSMODE", 0);
    EXPECT_EQ(osmode(), 0);
    stack.PushInt("OSMODE", 1);
    EXPECT_EQ(osmode(), 1);
  }
  // Undone newest first, the values run 1, 0, 37. Restoring the oldest entry first would set 37
  // and then 0, leaving the wrong value.
  EXPECT_EQ(osmode(), 37);
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(SysVarStackTest, EveryTypedPushSetsAndRestores) {
  ASSERT_EQ(rxSetVarReal("USERR1", 1.5), ErrorStatus::eOk);
  ASSERT_EQ(rxSetVarString("USERS1", "before"), ErrorStatus::eOk);
  ASSERT_EQ(rxSetVarPoint3d("INSBASE", Point3d(1, 2, 3)), ErrorStatus::eOk);
  ASSERT_EQ(rxSetVarPoint2d("LIMMAX", Point2d(420, 297)), ErrorStatus::eOk);
  {
    // One entry of each value type goes on the same stack, so a single destruction has to write
    // back a real, a string and two kinds of point.
    RxSysVarStack stack;
    stack.PushReal("USERR1", -2.25);
    stack.PushString("USERS1", "평면도");
    stack.PushPoint3d("INSBASE", Point3d(4, 5, 6));
    stack.PushPoint2d("LIMMAX", Point2d(841, 594));

    // Read inside the block to prove that the pushes really changed the variables. Otherwise the
    // checks after it would also pass if nothing had been set.
    double r = 0;
    std::string s;
    Point3d p3;
    Point2d p2;
    EXPECT_EQ(rxGetVarReal("USERR1", r), ErrorStatus::eOk);
    EXPECT_EQ(r, -2.25);
    EXPECT_EQ(rxGetVarString("USERS1", s), ErrorStatus::eOk);
    EXPECT_EQ(s, "평면도");
    EXPECT_EQ(rxGetVarPoint3d("INSBASE", p3), ErrorStatus::eOk);
    EXPECT_EQ(p3, Point3d(4, 5, 6));
    EXPECT_EQ(rxGetVarPoint2d("LIMMAX", p2), ErrorStatus::eOk);
    EXPECT_EQ(p2, Point2d(841, 594));
  }
  double r = 0;
  std::string s;
  Point3d p3;
  Point2d p2;
  rxGetVarReal("USERR1", r);
  rxGetVarString("USERS1", s);
  rxGetVarPoint3d("INSBASE", p3);
  rxGetVarPoint2d("LIMMAX", p2);
  EXPECT_EQ(r, 1.5);
  EXPECT_EQ(s, "before");
  EXPECT_EQ(p3, Point3d(1, 2, 3));
  EXPECT_EQ(p2, Point2d(420, 297));
  EXPECT_TRUE(presenter.boxes.empty());
}

TEST_F(SysVarStackTest, PopRestoresTheNewestEntryOfThatName) {
  ASSERT_EQ(rxSetVarInt("OSMODE", 5), ErrorStatus::eOk);
  ASSERT_EQ(rxSetVarInt("CMDECHO", 1), ErrorStatus::eOk);
  RxSysVarStack stack;
  stack.PushInt("OSMODE", 7);
  stack.PushInt("CMDECHO", 0);
  // OSMODE now has two entries with one of CMDECHO between them, so Pop must search by name and
  // not simply take the top.
  stack.PushInt("OSMODE", 9);
  stack.Pop("OSMODE");  // the later push goes: back to the value it saved
  EXPECT_EQ(osmode(), 7);
  stack.Pop("osmode");  // names compare with case
  // Popping a name that was not pushed does nothing, and the value read next is still 7.
  stack.Pop("NOSUCHVAR");
  EXPECT_EQ(osmode(), 7);
  stack.Pop("OSMODE");
  EXPECT_EQ(osmode(), 5);
  // The stack is still alive here, so CMDECHO keeps the pushed 0. Its old value 1 returns when the
  // stack is destroyed.
  int echo = -1;
  rxGetVarInt("CMDECHO", echo);
  EXPECT_EQ(echo, 0);  // untouched by the pops of another name
}

TEST_F(SysVarStackTest, PushCurrentPutsBackWhatTheCommandChanged) {
  ASSERT_EQ(rxSetVarInt("OSMODE", 33), ErrorStatus::eOk);
  {
    RxSysVarStack stack;
    // Saves the value without changing it, for code that will set the variable itself.
    stack.PushCurrent("OSMODE");
    EXPECT_EQ(osmode(), 33);
    // This write goes past the stack, and the destructor must still put 33 back over it.
    ASSERT_EQ(rxSetVarInt("OSMODE", 545), ErrorStatus::eOk);
  }
  EXPECT_EQ(osmode(), 33);
}

TEST_F(SysVarStackTest, UnknownNameIsReportedOnceAndNotRestored) {
  {
    RxSysVarStack stack;
    stack.PushInt("NOSUCHVAR", 1);
    // When the old value cannot be read there is one box, about the saving, and no second one
    // about the setting.
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].text, "Could not save state of system variable \"NOSUCHVAR\".");
    // The mask drops the button bits, leaving the icon part of the flags to compare.
    EXPECT_EQ(presenter.boxes[0].flags & 0xF0, host::ui::MB_ICONERROR);
  }
  EXPECT_EQ(presenter.boxes.size(), 1u);  // nothing to restore, so no second box
}

TEST_F(SysVarStackTest, RefusedWriteIsReportedAndTheSavedValueStillComesBack) {
  ASSERT_EQ(rxSetVarInt("OSMODE", 12), ErrorStatus::eOk);
  {
    RxSysVarStack stack;
    stack.PushInt("OSMODE", -4);  // outside the variable's range
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].text, "Could not set system variable \"OSMODE\".");
    EXPECT_EQ(presenter.boxes[0].flags & 0xF0, host::ui::MB_ICONERROR);
    EXPECT_EQ(osmode(), 12);
    // Changes the value by a permitted write. Without it OSMODE would be 12 at the end even if the
    // refused push had kept no entry.
    ASSERT_EQ(rxSetVarInt("OSMODE", 1), ErrorStatus::eOk);
  }
  EXPECT_EQ(osmode(), 12);
  EXPECT_EQ(presenter.boxes.size(), 1u);
}

TEST_F(SysVarStackTest, WrappersReportFailureAndLeaveTheOutputAlone) {
  // The starting values differ from zero and empty, so a wrapper that cleared its output on
  // failure would be noticed.
  int i = 77;
  double r = 7.5;
  std::string s = "keep";
  Point2d p2(1, 1);
  Point3d p3(2, 2, 2);
  EXPECT_EQ(rxGetVarInt("NOSUCHVAR", i), ErrorStatus::eInvalidInput);
  EXPECT_EQ(rxGetVarReal("NOSUCHVAR", r), ErrorStatus::eInvalidInput);
  EXPECT_EQ(rxGetVarString("NOSUCHVAR", s), ErrorStatus::eInvalidInput);
  EXPECT_EQ(rxGetVarPoint2d("NOSUCHVAR", p2), ErrorStatus::eInvalidInput);
  EXPECT_EQ(rxGetVarPoint3d("NOSUCHVAR", p3), ErrorStatus::eInvalidInput);
  EXPECT_EQ(i, 77);
  EXPECT_EQ(r, 7.5);
  EXPECT_EQ(s, "keep");
  EXPECT_EQ(p2, Point2d(1, 1));
  EXPECT_EQ(p3, Point3d(2, 2, 2));
  EXPECT_TRUE(presenter.boxes.empty());  // reading reports nothing

  // A read-only variable refuses the write with the box.
  EXPECT_EQ(rxSetVarString("DWGNAME", "x.dwg"), ErrorStatus::eInvalidInput);
  ASSERT_EQ(presenter.boxes.size(), 1u);
  EXPECT_EQ(presenter.boxes[0].text, "Could not set system variable \"DWGNAME\".");
}

}  // namespace
