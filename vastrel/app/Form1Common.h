#pragma once
// Small pieces that the tab files of the main window share: placing a control, filling a list, choosing
// the file of a loader or saver, and hooking a control's raw events.
#include "app/SK_VastrelForm1.h"

#include "ui/Text.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace form1 {

inline constexpr const char* kCurrentFolder = ".\\";

template <typename W> W* Place(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A one-line caption.
inline QLabel* AddLabel(QWidget* parent, const char* text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

inline void Fill(QListWidget* list, const std::vector<std::string>& items) {
    for (const std::string& item : items)
        list->addItem(ui::ToQ(item));
}

inline std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        items.push_back(ui::FromQ(list->item(i)->text()));
    return items;
}

// The file of a loader: the batch list's entry when the batch runs it (no dialog; the name stays in the
// dialog), the user's choice otherwise. False when the user cancels.
inline bool ChooseTable(TForm1& form, QObject* sender, const char* filter, int batchEntry) {
    form.OpenDialog1.Filter = filter;
    form.OpenDialog1.InitialDir = kCurrentFolder;
    if (sender != form.ExecBatch) return form.OpenDialog1.Execute();
    form.OpenDialog1.FileName = form.BatchDir + form.BatchFile[batchEntry];
    return true;
}

// The file of a table saver, proposed in the current folder under its default name. False on cancel.
inline bool ChooseSaveTable(TForm1& form, const char* filter, const char* fileName) {
    form.SaveDialog1.Filter = filter;
    form.SaveDialog1.DefaultExt = "txt";
    form.SaveDialog1.InitialDir = kCurrentFolder;
    form.SaveDialog1.FileName = fileName;
    return form.SaveDialog1.Execute();
}

// Reads a table into the tables with read, then refreshes the controls that show them with show, also when
// the read stops at a bad row: the rows taken before it are in the tables, and the controls must not keep
// older values that the next edit would write back.
template <typename Read, typename Show> void ReadThenShow(Read read, Show show) {
    try {
        read();
    } catch (...) {
        show();
        throw;
    }
    show();
}

// Passes every event of target to handler before target sees it; the handler returns true to consume it.
// Lives as long as target.
class EventHook : public QObject {
  public:
    EventHook(QObject* target, std::function<bool(QEvent*)> handler)
        : QObject(target), handler_(std::move(handler)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

  private:
    std::function<bool(QEvent*)> handler_;
};

} // namespace form1
