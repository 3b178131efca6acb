// Program entry: the application titled "V5", the main window, the hidden release-notes window, the loop.
#include "app/SK_VastrelForm1.h"
#include "app/SK_VastrelFormRNotes.h"
#include "ui/Guard.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::kApplicationTitle);
    TForm1 form1;
    TForm2 form2(form1.ReleaseNotes);
    form1.Form2 = &form2;
    form1.show();
    return app.exec();
}
