/*
 * Tests ui::TListBox, which keeps the focus item (currentRow) apart from the selected item
 * (ItemIndex) and raises OnClick for user actions that select. ListWindow builds a laid-out window
 * with an edit ahead of the list and counts OnClick. It also samples painted pixels so a test can
 * tell a selection fill from a focus frame. The step table runs against one window, so each step
 * starts from the state the previous step left, and its OnClick count is taken as a difference.
 */
#include "gui/ListItems.h"
#include "ui/ListBox.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with an edit and, after it in the focus chain, a list of five names; counts the list's OnClick.
struct ListWindow {
    QWidget window;
    // Both widgets are created as children of window, which owns them and deletes them with
    // itself.
    QLineEdit* edit = new QLineEdit(&window);
    ui::TListBox* list = new ui::TListBox(&window);
    int clicks = 0;

    ListWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(list);
        window.resize(200, 260);
        list->addItems({"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
        // The connection records each OnClick in clicks, and the tests compare that count before
        // and after an action.
        QObject::connect(list, &ui::TListBox::OnClick, [this] { ++clicks; });
        Reveal(list);
        // The focus starts in the edit, so a Tab moves it to the list through the focus chain.
        edit->setFocus();
    }
    QPoint Centre(int row) const { return list->visualItemRect(list->item(row)).center(); }
    // This point lies 20 pixels under the bottom of the last row, inside the viewport but on no
    // item.
    QPoint BelowTheItems() const {
        return {Centre(0).x(), list->visualItemRect(list->item(list->count() - 1)).bottom() + 20};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(list, key, modifiers);
    }
    // The colour the row is painted in, right of its text and inside any frame.
    QColor Background(int row) const {
        const QRect rect = list->visualItemRect(list->item(row));
        // Sampling 4 pixels inside the right edge avoids both the text and a frame drawn on the
        // row's border.
        return list->viewport()->grab().toImage().pixelColor(rect.right() - 4, rect.center().y());
    }
    // Pixels of the row's top edge that differ from its background: a frame.
    int FramePixels(int row) const {
        const QImage image = list->viewport()->grab().toImage();
        const QRect rect = list->visualItemRect(list->item(row));
        int count = 0;
        // Every pixel across the top edge is compared, so a focus frame counts and a plain row
        // counts 0.
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, rect.top()) != Background(row)) ++count;
        return count;
    }
};

TEST(ListBox, TheFocusItemIsNoSelection) {
    ListWindow w;
    QTest::keyClick(w.edit, Qt::Key_Tab); // the focus chain brings the list the focus
    ASSERT_TRUE(w.list->hasFocus());
    // Taking the focus makes row 0 current, yet ItemIndex stays -1: focus alone selects nothing
    // and raises no OnClick.
    EXPECT_EQ(w.list->currentRow(), 0);
    EXPECT_EQ(w.list->ItemIndex(), -1);
    // The free function ui::ItemIndex must give the same answer as the member.
    EXPECT_EQ(ui::ItemIndex(w.list), -1);
    EXPECT_EQ(w.clicks, 0);
    // A frame at most: the row keeps the list's background, untinted by the selection colour.
    EXPECT_EQ(w.Background(0), w.list->palette().color(QPalette::Active, QPalette::Base));
    EXPECT_GT(w.FramePixels(0), 0);
    EXPECT_EQ(w.FramePixels(1), 0);

    w.Key(Qt::Key_Space); // selects the focus item, as a move does
    EXPECT_EQ(w.list->ItemIndex(), 0);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.Background(0), w.list->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST(ListBox, ClicksAndKeysRaiseOnClickOnce) {
    ListWindow w;
    // Each step gives the expected ItemIndex afterwards and the number of OnClick it raises by
    // itself.
    struct Step {
        const char* what;
        std::function<void(ListWindow&)> act;
        int itemIndex;
        int clicks;
    };
    // Some cases worth noting: clicking the selected row again still counts 1; Down on the last
    // row counts 0; Ctrl+Space on the selected row counts 0, while Ctrl+click counts 1. After a
    // refill in code ItemIndex is -1, and SetItemIndex(2) on two rows gives -1.
    const Step steps[] = {
        {"click Charlie", [](ListWindow& l) { ClickRow(l.list, 2); }, 2, 1},
        {"click Charlie again", [](ListWindow& l) { ClickRow(l.list, 2); }, 2, 1},
        {"Up", [](ListWindow& l) { l.Key(Qt::Key_Up); }, 1, 1},
        {"Down", [](ListWindow& l) { l.Key(Qt::Key_Down); }, 2, 1},
        {"End", [](ListWindow& l) { l.Key(Qt::Key_End); }, 4, 1},
        {"Down at the end", [](ListWindow& l) { l.Key(Qt::Key_Down); }, 4, 0},
        {"Home", [](ListWindow& l) { l.Key(Qt::Key_Home); }, 0, 1},
        {"PgDn", [](ListWindow& l) { l.Key(Qt::Key_PageDown); }, 4, 1},
        {"PgUp", [](ListWindow& l) { l.Key(Qt::Key_PageUp); }, 0, 1},
        {"type-ahead d", [](ListWindow& l) { l.Key(Qt::Key_D); }, 3, 1},
        {"a key that moves nothing", [](ListWindow& l) { l.Key(Qt::Key_Shift); }, 3, 0},
        {"Ctrl+Space on the selected item", [](ListWindow& l) { l.Key(Qt::Key_Space, Qt::ControlModifier); },
         3, 0},
        {"Ctrl+click on the selected item", [](ListWindow& l) { ClickRow(l.list, 3, Qt::ControlModifier); },
         3, 1},
        {"click beside the items",
         [](ListWindow& l) { QTest::mouseClick(l.list->viewport(), Qt::LeftButton, {}, l.BelowTheItems()); },
         3, 0},
        {"right click on Alpha",
         [](ListWindow& l) { QTest::mouseClick(l.list->viewport(), Qt::RightButton, {}, l.Centre(0)); }, 3,
         0},
        {"middle click on Alpha",
         [](ListWindow& l) { QTest::mouseClick(l.list->viewport(), Qt::MiddleButton, {}, l.Centre(0)); }, 3,
         0},
        {"drag from Bravo to Echo",
         [](ListWindow& l) {
             QTest::mousePress(l.list->viewport(), Qt::LeftButton, {}, l.Centre(1));
             QTest::mouseMove(l.list->viewport(), l.Centre(3));
             QTest::mouseMove(l.list->viewport(), l.Centre(4));
             QTest::mouseRelease(l.list->viewport(), Qt::LeftButton, {}, l.Centre(4));
         },
         4, 1},
        {"ItemIndex set in code", [](ListWindow& l) { l.list->SetItemIndex(1); }, 1, 0},
        {"refilled in code",
         [](ListWindow& l) {
             l.list->clear();
             l.list->addItems({"Alpha", "Bravo"});
         },
         -1, 0},
        {"ItemIndex outside the items", [](ListWindow& l) { l.list->SetItemIndex(2); }, -1, 0},
    };
    // The steps share one window, so each one depends on the selection left by the step before it.
    for (const Step& step : steps) {
        const int before = w.clicks;
        step.act(w);
        EXPECT_EQ(w.list->ItemIndex(), step.itemIndex) << step.what;
        // The count is a difference, so it covers only OnClick raised by this step.
        EXPECT_EQ(w.clicks - before, step.clicks) << step.what;
    }
}

} // namespace
