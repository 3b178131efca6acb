#pragma once
// A radio group: a captioned box of radio buttons in columns, one of which may be selected. ItemIndex is the
// selected item, -1 for none; setting an index outside the items selects none. Items run down the first
// column, then down the next, as many rows as the longest column needs.
// OnClick is raised when the user picks an item other than the selected one; setting ItemIndex in code
// raises nothing.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    // Replaces the items; none is selected afterwards.
    void SetItems(const QStringList& items);
    QStringList Items() const;
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const { return buttons_.value(index); }

  signals:
    void OnClick();

  private:
    void Arrange();
    void Picked(int id);
    QButtonGroup* group_;
    QGridLayout* grid_;
    QList<QRadioButton*> buttons_;
    int columns_ = 1;
    int index_ = -1;
};

} // namespace ui
