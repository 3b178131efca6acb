#include "app/SK_VastrelFormRNotes.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) { setObjectName("Form2"); }
