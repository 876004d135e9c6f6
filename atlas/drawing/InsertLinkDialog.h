#pragma once

#include "LineInputDialog.h"

// Asks the rich-text editor's user for a link address.
class InsertLinkDialog : public LineInputDialog
{
    Q_OBJECT

public:
    explicit InsertLinkDialog(QWidget *parent = nullptr);

    // The address entered (and true), or "" and false when cancelled. The echo mode is not
    // applied: the address always shows in clear.
    static QString getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                           const QString &text, bool *ok);
};
