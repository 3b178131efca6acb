#include "ui/RadioGroup.h"

#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(RadioGroup, ItemIndexColumnsAndClicks) {
    ui::TRadioGroup group;
    group.SetCaption(" Type ");
    group.SetItems({"a", "b", "c", "d", "e"});
    group.SetColumns(2);
    group.resize(200, 90);
    group.show();
    QApplication::processEvents();
    EXPECT_EQ(group.Caption(), " Type ");
    EXPECT_EQ(group.Items(), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(group.ItemIndex(), -1);
    // Items run down the first column, then the second: three rows for five items.
    const int left = group.Button(0)->x(), right = group.Button(3)->x();
    EXPECT_LT(left, right);
    for (int i : {1, 2})
        EXPECT_EQ(group.Button(i)->x(), left);
    EXPECT_EQ(group.Button(4)->x(), right);
    EXPECT_EQ(group.Button(3)->y(), group.Button(0)->y());

    int clicks = 0;
    QObject::connect(&group, &ui::TRadioGroup::OnClick, [&] { ++clicks; });
    group.SetItemIndex(2); // set in code: no click
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(group.Button(2)->isChecked());
    EXPECT_EQ(clicks, 0);
    group.Button(4)->click();
    EXPECT_EQ(group.ItemIndex(), 4);
    EXPECT_EQ(clicks, 1);
    group.Button(4)->click(); // the selected item again: nothing changes
    EXPECT_EQ(clicks, 1);

    for (int outside : {-1, 5, 9}) {
        group.SetItemIndex(1);
        group.SetItemIndex(outside);
        EXPECT_EQ(group.ItemIndex(), -1) << outside;
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(group.Button(i)->isChecked()) << outside << " " << i;
    }
    group.Button(0)->click(); // from none, any item is a change
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks, 2);
}

} // namespace
