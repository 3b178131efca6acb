/*
 * Tests ui::TFloatSpinEdit, a line edit with up and down buttons whose text shows a number with
 * Accuracy decimals. The tests cover formatting and parsing under a locale set by LocaleScope,
 * clamping to MinValue and MaxValue, stepping by Increment from the buttons and arrow keys,
 * per-key filtering with beeps, focus handling and layout. Value() is read back from the text, so
 * only what the field shows is kept. CountingSpinEdit replaces the beep with a counter so refused
 * input can be counted.
 */
#include "gui/LocaleScope.h"
#include "ui/FloatSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Counts the beeps instead of sounding them.
class CountingSpinEdit : public ui::TFloatSpinEdit {
  public:
    using TFloatSpinEdit::TFloatSpinEdit;
    int beeps = 0;

  protected:
    // Overriding the protected hook lets a test count each refused key or click instead of hearing
    // it.
    void Beep() override { ++beeps; }
};

TEST(FloatSpinEdit, StartsAtZeroWithStepOne) {
    ui::TFloatSpinEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(edit.Increment, 1.0);
    EXPECT_EQ(edit.Accuracy, 0);
    EXPECT_TRUE(edit.EditorEnabled);
    // Emitting the up signal directly steps from 0 by the default Increment of 1, and with
    // Accuracy 0 the text has no decimal part.
    emit edit.Button()->OnUpClick();
    EXPECT_EQ(edit.text(), "1");
}

TEST(FloatSpinEdit, CommaLocale) {
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    ui::TFloatSpinEdit edit;
    edit.Accuracy = 1;
    edit.SetValue(2.5);
    EXPECT_EQ(edit.text(), "2,5");
    // A point is still accepted as the separator under a comma locale.
    edit.setText("2.5");
    EXPECT_EQ(edit.Value(), 2.5);
    edit.setText("1,234");
    EXPECT_DOUBLE_EQ(edit.Value(), 1.234); // a separator, never digit grouping
}

// The value passes through its text. With Accuracy 7, 12.3456789 is kept to seven significant
// digits, 12.34568, and padded with zeros to seven decimals, so Value() reads back 12.34568.
TEST(FloatSpinEdit, ValueGoesThroughText) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    edit.Accuracy = 7;
    edit.SetValue(12.3456789);
    EXPECT_EQ(edit.text(), "12.3456800");
    EXPECT_DOUBLE_EQ(edit.Value(), 12.34568);
    edit.SetValue(500); // equal limits: no clamping
    EXPECT_EQ(edit.Value(), 500);
}

TEST(FloatSpinEdit, LimitsAndNonNumbers) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    edit.Accuracy = 1;
    edit.Increment = 0.1;
    edit.MinValue = 0.1;
    edit.MaxValue = 255;
    edit.SetValue(300);
    EXPECT_EQ(edit.text(), "255.0");
    edit.SetValue(-3);
    EXPECT_EQ(edit.text(), "0.1");
    // Empty, partial and malformed texts all read as MinValue, 0.1 here.
    for (const char* text : {"", "-", "1.2.3", "x"}) {
        edit.setText(text);
        EXPECT_EQ(edit.Value(), 0.1) << text; // MinValue, unclamped reading otherwise
    }
    // Text set directly is not clamped when read. Only SetValue and leaving the focus apply the
    // limits.
    edit.setText("400");
    EXPECT_EQ(edit.Value(), 400);
}

TEST(FloatSpinEdit, StepWithoutDecimalsHasNoLastingEffect) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    edit.Increment = 0.01;
    edit.SetValue(1);
    EXPECT_EQ(edit.text(), "1");
    // Increment 0.01 with Accuracy 0 gives 1.01, which shows as "1". Because the value is read
    // back from the text, every such step is lost.
    edit.Button()->UpButton()->click();
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(edit.Value(), 1);
}

TEST(FloatSpinEdit, ButtonsAndArrowKeys) {
    LocaleScope c(QLocale::c());
    CountingSpinEdit edit;
    edit.Accuracy = 1;
    edit.Increment = 0.5;
    // Each step runs through the text: 0 → 0.5 → 1.0 → 0.5 → 0 → -0.5, from buttons and arrow keys
    // alike, with no beeps.
    edit.Button()->UpButton()->click();
    EXPECT_EQ(edit.text(), "0.5");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "1.0");
    QTest::keyClick(&edit, Qt::Key_Down);
    edit.Button()->DownButton()->click();
    edit.Button()->DownButton()->click();
    EXPECT_EQ(edit.text(), "-0.5");
    EXPECT_EQ(edit.beeps, 0);

    // When the edit is read-only, both the button click and the arrow key are refused, and each
    // refusal beeps once.
    edit.setReadOnly(true);
    edit.Button()->UpButton()->click();
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "-0.5");
    EXPECT_EQ(edit.beeps, 2);
}

TEST(FloatSpinEdit, PressingAButtonFocusesTheEdit) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new ui::TFloatSpinEdit(&window);
    edit->move(0, 40);
    window.show();
    other->setFocus();
    ASSERT_EQ(window.focusWidget(), other);
    // Clicking the up button takes the focus from the other edit as well as stepping the value.
    QTest::mouseClick(edit->Button()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_EQ(edit->text(), "1");
}

TEST(FloatSpinEdit, TypingIsFiltered) {
    CountingSpinEdit edit;
    edit.clear();
    // Filtering is done one character at a time. Digits, a sign and a separator are let in, and
    // "e" is refused with one beep.
    QTest::keyClicks(&edit, "-1,5e");
    EXPECT_EQ(edit.text(), "-1,5");
    EXPECT_EQ(edit.beeps, 1);
    // Space, a letter, Return and Enter are each refused with a beep, which brings the count to 5.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_A, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&edit, key);
    EXPECT_EQ(edit.text(), "-1,5");
    EXPECT_EQ(edit.beeps, 5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Sign and separator characters are accepted anywhere, even where they cannot form a number,
    // and they do not beep.
    QTest::keyClicks(&edit, "+.");
    EXPECT_EQ(edit.text(), "-1,+.");
    EXPECT_EQ(edit.beeps, 5);
}

TEST(FloatSpinEdit, PastedTextIsNotFiltered) {
    QApplication::clipboard()->setText("abc");
    ui::TFloatSpinEdit edit;
    edit.selectAll();
    // Pasting goes around the key filter, and "abc" then reads as 0.
    edit.paste();
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(edit.Value(), 0);
}

TEST(FloatSpinEdit, EditorDisabledStepsOnly) {
    LocaleScope c(QLocale::c());
    QApplication::clipboard()->setText("42");
    CountingSpinEdit edit;
    edit.EditorEnabled = false;
    edit.setText("7");
    edit.end(false);
    // With the editor disabled, typing and Backspace each beep. Ctrl+V, Ctrl+X and Delete change
    // nothing without beeping. Up still steps.
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.beeps, 2);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "7");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "8");
    EXPECT_EQ(edit.beeps, 2);
}

// A synthetic focus-out with the Tab reason acts like tabbing away, and it needs neither a shown
// window nor another widget to take the focus.
void LeaveFocus(QWidget* widget) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}

TEST(FloatSpinEdit, ClampsWhenTheFocusLeaves) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    edit.Accuracy = 1;
    edit.MinValue = 0.1;
    edit.MaxValue = 255;
    // The limits apply only when the focus leaves: 300 becomes "255.0", but in-range text is not
    // reformatted to Accuracy.
    edit.setText("300");
    EXPECT_EQ(edit.text(), "300"); // nothing is clamped while typing
    LeaveFocus(&edit);
    EXPECT_EQ(edit.text(), "255.0");
    // A value within the limits keeps its text as typed.
    edit.setText("12.345");
    LeaveFocus(&edit);
    EXPECT_EQ(edit.text(), "12.345");
}

TEST(FloatSpinEdit, LongTextShowsFromItsFirstCharacter) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    edit.Accuracy = 7;
    edit.resize(60, 23);
    edit.show();
    QApplication::processEvents();
    for (double value : {-17.4576, 99999.99}) {
        edit.SetValue(value);
        // The test only means something if the text is wider than the field. The cursor at 0 keeps
        // the start of the text visible.
        ASSERT_GT(edit.fontMetrics().horizontalAdvance(edit.text()), edit.width()); // longer than the field
        EXPECT_EQ(edit.cursorPosition(), 0) << value;
    }
    // While typing the end shows; once the focus leaves, the start again.
    QTest::keyClick(&edit, Qt::Key_End);
    // After End and a typed key, the cursor sits at the end while editing. A Tab focus-out puts it
    // back at the start.
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    LeaveFocus(&edit);
    EXPECT_EQ(edit.cursorPosition(), 0);
    // A context menu takes the focus only for a moment: the selection stays for its commands.
    edit.selectAll();
    // A focus-out with the popup reason, as when a context menu opens, leaves the selection in
    // place.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&edit, &toMenu);
    EXPECT_EQ(edit.selectedText(), edit.text());
}

TEST(FloatSpinEdit, ChangeEventOnEveryNewText) {
    LocaleScope c(QLocale::c());
    ui::TFloatSpinEdit edit;
    QSignalSpy changes(&edit, &ui::TFloatSpinEdit::OnChange);
    // OnChange fires once for SetValue and once for the typed key, so the count is 2.
    edit.SetValue(3);
    QTest::keyClicks(&edit, "1");
    EXPECT_EQ(changes.count(), 2);
}

TEST(FloatSpinEdit, MinimumHeightAndButtonPlace) {
    ui::TFloatSpinEdit edit;
    // A height of 5 is raised to GetMinHeight. The button box is 15 pixels wide and sits within
    // the last 20 pixels of the width.
    edit.setGeometry(0, 0, 80, 5);
    edit.show();
    QApplication::processEvents();
    EXPECT_EQ(edit.height(), edit.GetMinHeight());
    const QRect button = edit.Button()->geometry();
    EXPECT_EQ(button.width(), 15);
    EXPECT_LE(button.right(), edit.width() - 1);
    EXPECT_GE(button.left(), edit.width() - 20);
    // The text never runs under the buttons.
    EXPECT_EQ(edit.textMargins().right(), 17);
}

} // namespace
