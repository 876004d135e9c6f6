/*
 * Fills a line-input dialog with the caller's texts and runs it.
 */
#include "NotizTitelDialog.h"

NotizTitelDialog::NotizTitelDialog(QWidget *parent) : LineInputDialog(parent, Look::Title)
{
}

QString NotizTitelDialog::getTitel(QWidget *parent, const QString &header, const QString &label,
                                   QLineEdit::EchoMode mode, const QString &text, bool *ok)
{
    NotizTitelDialog dialog(parent);
    dialog.setHeaderText(header);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(mode);
    dialog.setTextValue(text);
    // The dialog lives on the stack, so the text is returned by value before it goes.
    return dialog.ask(ok);
}
