#pragma once
// A list box of single selection with the behaviour that the handlers of the program rely on.
//
// ItemIndex is the selected item, -1 for none. Qt's current item is not a selection: it is where keyboard
// navigation starts and carries only a dotted focus frame (the view makes item 0 current, unselected, when
// the list takes the focus by Tab). Handlers read ItemIndex, never the current row.
//
// OnClick is raised when the user clicks an item with the left button (on the release, once per click, also
// when the item was selected already; a drag over the items raises it once, for the item where it ends) and
// when a key moves the selection (arrows, Home, End, PgUp, PgDn, type-ahead, Space). Setting ItemIndex,
// filling or clearing the list in code raises nothing.
//
// The user cannot clear the selection: a click beside the items, a Ctrl+click or Ctrl+Space on the selected
// item keep it, and the right and middle buttons select nothing.
#include <QListWidget>

class QKeyEvent;
class QMouseEvent;

namespace ui {

// The selected item of a single-selection list, -1 for none.
int ItemIndex(const QListWidget* list);

class TListBox : public QListWidget {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* parent = nullptr);

    int ItemIndex() const { return ui::ItemIndex(this); }
    // Selects the item (and makes it current); -1 or an index outside the items selects none.
    void SetItemIndex(int index);

  signals:
    void OnClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

  private:
    // Notes the selection when the left button goes down; a press of any other button is taken here, so that
    // it selects nothing. True for the left button.
    bool TakeLeftPress(QMouseEvent* event);
    static constexpr int kNoPress = -2;
    // ItemIndex when the left button went down in the list; kNoPress while no press of it is pending.
    int pressedIndex_ = kNoPress;
};

} // namespace ui
