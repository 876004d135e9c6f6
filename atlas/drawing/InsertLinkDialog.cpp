/*
 * Builds a link-styled input dialog on the stack, fills in title, label and starting text, and
 * returns what ask delivers.
 */
#include "InsertLinkDialog.h"

InsertLinkDialog::InsertLinkDialog(QWidget *parent) : LineInputDialog(parent, Look::Link)
{
}

QString InsertLinkDialog::getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode,
                                  const QString &text, bool *ok)
{
    InsertLinkDialog dialog(parent);
    dialog.setTitle(title);
    dialog.setLabel(label);
    dialog.setLineEdit(text);
    return dialog.ask(ok);
}
