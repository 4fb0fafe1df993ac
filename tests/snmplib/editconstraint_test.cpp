// Edit constraints: typing filter, exit checks with their messages, specifiers, focus moves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "VxEditConstraint.h"
#include "VxMessageBox.h"
#include "VxMessages.h"

namespace {

// A window with three edits and a button, the first edit holding the focus; message boxes recorded.
class EditConstraintTest : public ::testing::Test {
protected:
  // Message tables are reset first, so a test that replaced a message cannot leak it into the next
  // one. The window must be active and edits[0] must really hold the focus before any test moves
  // it, because exit checks run when an edit loses focus. The handler is installed last and
  // answers every box with Ok, so no modal dialog waits for a click.
  void SetUp() override {
    ResetMessageTables();
    auto *layout = new QVBoxLayout(&window);
    for (QLineEdit *&e : edits) {
      e = new QLineEdit(&window);
      layout->addWidget(e);
    }
    button = new QPushButton("Apply", &window);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edits[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edits[0]->hasFocus(); }));
    VxMessageBox::SetTestHandler([this](const VxMessageBoxCall &c) {
      boxes.push_back(c);
      return int(QMessageBox::Ok);
    });
  }
  // The handler captures this fixture and appends to its vector, so it is cleared before the
  // fixture is destroyed.
  void TearDown() override { VxMessageBox::ClearTestHandler(); }

  QWidget window;
  // Created in SetUp as children of the window, which owns and deletes them.
  QLineEdit *edits[3] = {};
  QPushButton *button = nullptr;
  // True makes each accepted exit update LastValid (RememberOffKeepsTheFirstLastValid shows
  // false). Declared after window, so it is destroyed first, while the edits it watches still
  // exist.
  VxEditConstraint constraint{&window, true};
  // Every message box requested during a test, in the order the constraint asked for them.
  std::vector<VxMessageBoxCall> boxes;
};

// Each row types its characters one at a time. left is the text that stays and refused is the
// number of characterRefused signals. Traced: for "%u", typing "-1.5" refuses '-' and '.', which
// keeps "15" with 2 refusals. For "%i", "-1-2" keeps only the leading minus. For "%n,", ",1,,2."
// refuses the leading comma, the doubled comma and the '.', which makes 3. "%s" refuses nothing,
// not even '%'.
TEST_F(EditConstraintTest, TypingRemovesRefusedCharacters) {
  struct Row {
    const char *spec;
    const char *typed;
    const char *left;
    int refused;
  };
  const Row rows[] = {
      {"%u{n1x4094}", "12a4", "124", 1},
      {"%h", "0aG9fF-z", "0a9fF", 3},
      {"%u", "-1.5", "15", 2},
      {"%i", "-1-2", "-12", 1},
      {"%f", "-1.2.3", "-1.23", 1},
      {"%n,", ",1,,2.", "1,2", 3},
      {"%n.", "1..3.6", "1.3.6", 1},
      {"%s", "any %s!", "any %s!", 0},
  };
  // A fresh edit and constraint for each row, so no text or refusal carries over between rows.
  for (const Row &r : rows) {
    SCOPED_TRACE(r.spec);
    QLineEdit edit;
    VxEditConstraint c(&window);
    c.Attach(QString::fromLatin1(r.spec), &edit);
    // The spy starts after Attach and before typing, so it counts only refusals caused by
    // keyClicks.
    QSignalSpy beeps(&c, &VxEditConstraint::characterRefused);
    QTest::keyClicks(&edit, QString::fromLatin1(r.typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(r.left));
    EXPECT_EQ(beeps.count(), r.refused);
  }
}

// The refused 'x' must leave both the text and the cursor alone. The '5' then goes in at position
// 2 ("12" + "5" + "34"), and the cursor ends at 3, not at the end of the text.
TEST_F(EditConstraintTest, RefusedCharacterInTheMiddleKeepsTheCursor) {
  constraint.Attach("%u", edits[0]);
  QTest::keyClicks(edits[0], "1234");
  edits[0]->setCursorPosition(2);
  QTest::keyClicks(edits[0], "x5");
  EXPECT_EQ(edits[0]->text(), "12534");
  EXPECT_EQ(edits[0]->cursorPosition(), 3);
}

// An accepted exit stores "4094" as LastValid. Leaving with "0", which is below the minimum 1,
// then shows one Ok box naming both bounds, titled with the executable's file name and parented to
// the constraint's window. The text is put back to "4094" and the focus goes back to the edit.
TEST_F(EditConstraintTest, LeavingWithAnOutOfRangeNumberShowsBoundsAndRestores) {
  constraint.Attach("%u{n1x4094}", edits[0]);
  QTest::keyClicks(edits[0], "4094");
  edits[1]->setFocus();  // leaving the field runs the exit check
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(constraint.Entry(edits[0])->LastValid, "4094");

  edits[0]->setFocus();
  edits[0]->clear();
  QTest::keyClicks(edits[0], "0");
  button->setFocus();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "(VxCommon) Please enter a number between 1 and 4094!");
  EXPECT_EQ(boxes[0].Title, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  EXPECT_EQ(boxes[0].Parent, &window);
  EXPECT_EQ(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(edits[0]->text(), "4094");
  // The focus may come back only after events are processed, hence the wait rather than a direct
  // check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits[0]->hasFocus(); }));
}

// With no test handler, a real modal QMessageBox opens inside the focus change. A 10 ms timer
// finds it as the active modal widget, records its text and clicks Ok so the box's loop returns.
// No exit had been accepted before, so the restored text is the empty LastValid.
TEST_F(EditConstraintTest, RealMessageBoxDuringFocusChange) {
  VxMessageBox::ClearTestHandler();
  constraint.Attach("%u{n1x4094}", edits[0]);
  QString shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  // Started before the focus change, because setFocus does not return while the box is open.
  poll.start(10);
  QTest::keyClicks(edits[0], "5000");
  edits[1]->setFocus();
  EXPECT_EQ(shown, "(VxCommon) Please enter a number between 1 and 4094!");
  EXPECT_EQ(edits[0]->text(), "");
  // The offscreen platform does not activate the window again after the box, so look at the
  // window's own focus widget.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.focusWidget() == edits[0]; }));
}

// LastValid changes only on an accepted exit, not on setText. So a refused exit after a value
// written from code restores "", not "77".
TEST_F(EditConstraintTest, ProgrammaticTextIsNotRemembered) {
  constraint.Attach("%u{n1x4094}", edits[0]);
  edits[0]->setText("77");  // as the binding layer writes a value read from the device
  EXPECT_EQ(constraint.Entry(edits[0])->LastValid, "");
  edits[0]->setText("0");
  EXPECT_FALSE(constraint.CheckExit(edits[0]));
  EXPECT_EQ(edits[0]->text(), "");  // refused before any accepted exit: the field empties
  EXPECT_EQ(boxes.size(), 1u);
}

// "(NULL)" and "(NOTDONE)" survive the %u typing filter although they hold letters. They also pass
// the range check although they are not numbers. Neither raises a refusal signal nor a box.
TEST_F(EditConstraintTest, MarkersAreNeitherFilteredNorChecked) {
  constraint.Attach("%u{n1x4094}", edits[0]);
  QSignalSpy beeps(&constraint, &VxEditConstraint::characterRefused);
  for (const char *marker : {"(NULL)", "(NOTDONE)"}) {
    edits[0]->setText(marker);
    EXPECT_EQ(edits[0]->text(), marker);
    EXPECT_TRUE(constraint.CheckExit(edits[0]));
  }
  EXPECT_EQ(beeps.count(), 0);
  EXPECT_TRUE(boxes.empty());
}

// Empty text passes a range check, but {l5n} refuses it. %u defaults to 0..4294967295 and %i to
// the 32-bit signed range, and a lone "-" fails as an %i. An l without f is an upper length, and
// with f the length must be exact. For %n, l counts the numbers ("1,2,3,4" is four, over 3), while
// n and x bound each number ("1.11" fails on 11).
TEST_F(EditConstraintTest, ExitChecksTable) {
  struct Row {
    const char *spec;
    const char *text;
    const char *message;  // null: accepted
  };
  const Row rows[] = {
      {"%u{n300x18000}", "", nullptr},
      {"%u{n300x18000}", "299", "(VxCommon) Please enter a number between 300 and 18000!"},
      {"%u{n300x18000}", "18000", nullptr},
      {"%u{l5n}", "", "(VxCommon) Empty value is not allowed!"},
      {"%u", "4294967295", nullptr},
      {"%u", "4294967296", "(VxCommon) Please enter a number between 0 and 4294967295!"},
      {"%u", "99999999999999999999999", "(VxCommon) Please enter a number between 0 and 4294967295!"},
      {"%i", "-2147483648", nullptr},
      {"%i", "-2147483649", "(VxCommon) Please enter a number between -2147483648 and 2147483647!"},
      {"%i", "-", "(VxCommon) Please enter a number between -2147483648 and 2147483647!"},
      {"%f{n-1.5x2.5}", "-1.5", nullptr},
      {"%f{n-1.5x2.5}", "2.51", "(VxCommon) Please enter a number between -1.5 and 2.5!"},
      {"%f", "123456789.125", nullptr},
      {"%s{l4}", "abcd", nullptr},
      {"%s{l4}", "abcde", nullptr},  // the edit's maximum length cuts it first
      {"%s{l4f}", "abc", "(VxCommon) Please enter a string whose length is 4!"},
      {"%h{l4f}", "abc", "(VxCommon) Please enter a hex string whose length is 4!"},
      {"%h{l4f}", "abcd", nullptr},
      {"%n,{l3}", "1,2,3", nullptr},
      {"%n,{l3}", "1,2,3,4",
       "(VxCommon) Please enter a delimited number string with delimiter ','.\n"
       "Here,the count of the number is less than 3!"},
      {"%n,{l3f}", "1,2",
       "(VxCommon) Please enter a delimited number string with delimiter ','.\n"
       "Here,the count of the number is equal to 3!"},
      {"%n.{n1x10}", "1.10", nullptr},
      {"%n.{n1x10}", "1.11",
       "(VxCommon) Please enter a delimited number string with delimiter '.'.\n"
       "Here,each number is between 1 and 10!"},
      {"%n,", "99999999999",
       "(VxCommon) Please enter a delimited number string with delimiter ','.\n"
       "Here,each number is between 0 and 4294967295!"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.spec) + " " + r.text);
    boxes.clear();
    QLineEdit edit(&window);
    VxEditConstraint c(&window);
    c.Attach(QString::fromLatin1(r.spec), &edit);
    // Setting LastValid makes a refused exit visible: the text must become "12".
    c.Entry(&edit)->LastValid = "12";  // valid for every type, so the filter keeps it
    edit.setText(QString::fromLatin1(r.text));
    const bool accepted = c.CheckExit(&edit);
    EXPECT_EQ(accepted, r.message == nullptr);
    if (r.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].Text, QString::fromLatin1(r.message));
      EXPECT_EQ(edit.text(), "12");
    } else {
      EXPECT_TRUE(boxes.empty());
      // An accepted non-empty text becomes the new LastValid. Accepted empty text leaves "12" in
      // place.
      EXPECT_EQ(c.Entry(&edit)->LastValid, edit.text().isEmpty() ? QString("12") : edit.text());
    }
  }
}

// setMaxLength(100) replaces the 4 that Attach set, so "abcde" reaches the exit check instead of
// being cut to "abcd" as in the table.
TEST_F(EditConstraintTest, LengthMessagesNameTheLimit) {
  // A length above the limit can only come from a replaced maximum length; the check still holds.
  for (const auto &[spec, message] : {std::pair{"%s{l4}", "(VxCommon) Please enter a string whose length is less than 4!"},
                                      std::pair{"%h{l4}", "(VxCommon) Please enter a hex string whose length is less than 4!"}}) {
    boxes.clear();
    QLineEdit edit(&window);
    VxEditConstraint c(&window);
    c.Attach(spec, &edit);
    edit.setMaxLength(100);
    edit.setText("abcde");
    EXPECT_FALSE(c.CheckExit(&edit));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, message);
  }
}

// Entry 8 of the Common table is the "between" message. In the result, [MIN] and [MAX] take the
// bounds, "%s%n" comes through literally, and the "(VxCommon) " prefix disappears, so that prefix
// belongs to the table text.
TEST_F(EditConstraintTest, ReplacedCommonTableGivesTheMessages) {
  MessageTable(VxMessageTable::Common)[8] = "between [MIN] and [MAX] %s%n";
  constraint.Attach("%u{n1x4094}", edits[0]);
  edits[0]->setText("5000");
  EXPECT_FALSE(constraint.CheckExit(edits[0]));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "between 1 and 4094 %s%n");
  // SetUp resets as well, so an early return from the ASSERT above still cannot carry the change
  // into later tests.
  ResetMessageTables();
}

// Each spec must throw VxException with HelpContext -2 and the one shared message. A lone "%n"
// fails while "%n," parses, so %n needs its delimiter, and "%U" fails while "%u" parses.
TEST_F(EditConstraintTest, BadSpecifiersRaiseMinus2) {
  const char *bad[] = {"",      "%",       "u",       "%z",     "%U",     "%n",      "%u{",
                       "%u}",   "%u{n1",   "%un1}",   "%u{q1}", "%u{e}",  "%u{l}",   "%u{w}",
                       "%u{n}", "%u{x-}",  "%u{lx}",  "%u{n1-}", "%n{l4}", "%u%",    "%s{l4a%}"};
  for (const char *spec : bad) {
    SCOPED_TRACE(spec);
    QLineEdit edit;
    VxEditConstraint c(&window);
    // try/catch instead of EXPECT_THROW, so the exception's fields can be checked as well.
    try {
      c.Attach(QString::fromLatin1(spec), &edit);
      ADD_FAILURE() << "accepted";
    } catch (const VxException &e) {
      EXPECT_EQ(e.HelpContext, -2);
      EXPECT_EQ(e.Message, "(VxCommon) Bad format specifier of edit's constraint!");
    }
    // A failed Attach must leave no entry behind.
    EXPECT_EQ(c.Count(), 0);
  }
}

// Flags add up from letters after l: {l12a} gives 1, {l4f...} gives 2, and {l8afn} gives 7, that
// is 1 + 2 + 4 for a, f and the bare n. An n followed by a number is a minimum instead. e takes
// the very next character as ExitChar, even '}'. Without l, MaxLength is 0.
TEST_F(EditConstraintTest, SpecifierFields) {
  struct Row {
    const char *spec;
    char type;
    double min, max;
    int maxLength;
    int flags;
    char exitChar;
    char delimiter;
  };
  const Row rows[] = {
      {"%s", 's', 0, 0, 0, 0, 0, 0},
      {"%u", 'u', 0, 4294967295.0, 0, 0, 0, 0},
      {"%i", 'i', -2147483648.0, 2147483647.0, 0, 0, 0, 0},
      {"%u{n1x4094}", 'u', 1, 4094, 0, 0, 0, 0},
      {"%u{n300x18000}", 'u', 300, 18000, 0, 0, 0, 0},
      {"%n,", 'n', 0, 4294967295.0, 0, 0, 0, ','},
      {"%n.{l4fn1x255}", 'n', 1, 255, 4, 2, 0, '.'},
      {"%s{l8afn}", 's', 0, 0, 8, 7, 0, 0},
      {"%h{e;l12a}", 'h', 0, 0, 12, 1, ';', 0},
      {"%f{n-2.5x.5e}}", 'f', -2.5, 0.5, 0, 0, '}', 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.spec);
    const EditConstraint_s e = VxEditConstraint::ParseSpecifier(QString::fromLatin1(r.spec));
    EXPECT_EQ(e.Type, r.type);
    EXPECT_EQ(e.Min, r.min);
    EXPECT_EQ(e.Max, r.max);
    EXPECT_EQ(e.MaxLength, r.maxLength);
    EXPECT_EQ(e.Flags, r.flags);
    EXPECT_EQ(e.ExitChar, QChar(r.exitChar));
    EXPECT_EQ(e.Delimiter, QChar(r.delimiter));
  }
  const EditConstraint_s w = VxEditConstraint::ParseSpecifier("%u{w99999999999}");
  EXPECT_EQ(w.Width, INT32_MAX);  // clamped, never overflowed
}

// One specifier per edit, in order. {l4} also sets the QLineEdit's maxLength to 4.
TEST_F(EditConstraintTest, AttachSplitsTheFormatOverTheEdits) {
  constraint.Attach("%u{n1x4094}%h{l4}%n,", {edits[0], edits[1], edits[2]});
  ASSERT_EQ(constraint.Count(), 3);
  EXPECT_EQ(constraint.Entry(edits[0])->Type, 'u');
  EXPECT_EQ(constraint.Entry(edits[1])->Type, 'h');
  EXPECT_EQ(edits[1]->maxLength(), 4);
  EXPECT_EQ(constraint.Entry(edits[2])->Delimiter, ',');
  // One bad specifier attaches nothing.
  VxEditConstraint other(&window);
  EXPECT_THROW(other.Attach("%u%q", {edits[0], edits[1]}), VxException);
  EXPECT_EQ(other.Count(), 0);
}

// The exit character ',' is not inserted and moves the focus on. With {l2a}, typing the second
// character moves it on as well.
TEST_F(EditConstraintTest, ExitCharAndFullLengthMoveToTheNextControl) {
  constraint.Attach("%u{e,}", edits[0]);
  constraint.Attach("%h{l2a}", edits[1]);
  QTest::keyClicks(edits[0], "12,");
  EXPECT_EQ(edits[0]->text(), "12");
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits[1]->hasFocus(); }));
  QTest::keyClicks(edits[1], "a");
  EXPECT_TRUE(edits[1]->hasFocus());
  QTest::keyClicks(edits[1], "b");
  EXPECT_TRUE(QTest::qWaitFor([&] { return edits[2]->hasFocus(); }));
}

// The change handler runs once per change. Its false on the second change stops the move that the
// full length would cause. An exit handler returning false refuses the exit with no box and
// restores "5", the last accepted text.
TEST_F(EditConstraintTest, HooksCanRefuse) {
  constraint.Attach("%h{l2a}", edits[0]);
  int changes = 0;
  constraint.SetChangeHandler(edits[0], [&](QLineEdit *) { return ++changes < 2; });
  QTest::keyClicks(edits[0], "ab");
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(edits[0]->hasFocus());  // the hook refused, so no move

  constraint.Attach("%u", edits[1]);
  bool allow = true;
  constraint.SetExitHandler(edits[1], [&](QLineEdit *) { return allow; });
  edits[1]->setText("5");
  EXPECT_TRUE(constraint.CheckExit(edits[1]));
  allow = false;
  edits[1]->setText("6");
  EXPECT_FALSE(constraint.CheckExit(edits[1]));
  EXPECT_EQ(edits[1]->text(), "5");
  EXPECT_TRUE(boxes.empty());
}

// With remembering off, LastValid keeps its initial empty value even after an accepted exit.
TEST_F(EditConstraintTest, RememberOffKeepsTheFirstLastValid) {
  VxEditConstraint c(&window, false);
  c.Attach("%u", edits[0]);
  edits[0]->setText("5");
  EXPECT_TRUE(c.CheckExit(edits[0]));
  EXPECT_EQ(c.Entry(edits[0])->LastValid, "");
}

// Deleting the edit removes its entry without any explicit detach, so Count falls back to 0.
TEST_F(EditConstraintTest, DestroyedEditLeavesItsEntry) {
  auto *edit = new QLineEdit(&window);
  constraint.Attach("%u", edit);
  EXPECT_EQ(constraint.Count(), 1);
  delete edit;
  EXPECT_EQ(constraint.Count(), 0);
}

}  // namespace
