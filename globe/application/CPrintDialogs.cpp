/*
 * Asks a replaceable chooser function for the printer; a null printer or an empty chooser counts
 * as not accepted.
 */
#include "CPrintDialogs.h"

#include <QPrintDialog>

CPrintDialogs::CPrintDialogs()
    : mChooser([](QPrinter *printer, QWidget *parent) {
          QPrintDialog dialog(printer, parent);
          return dialog.exec() == QDialog::Accepted;
      })
{
}

bool CPrintDialogs::Accepted(QPrinter *printer, QWidget *parent) const
{
    return printer && mChooser && mChooser(printer, parent);
}
