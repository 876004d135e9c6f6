#pragma once

#include "LineInputDialog.h"

// Asks for the title of a note.
class NotizTitelDialog : public LineInputDialog
{
    Q_OBJECT

public:
    explicit NotizTitelDialog(QWidget *parent = nullptr);

    void setHeaderText(const QString &text) { setTitle(text); }
    QString headerText() const { return title(); }
    void setLabelText(const QString &text) { setLabel(text); }
    QString labelText() const { return label(); }
    void setTextValue(const QString &text) { setLineEdit(text); }
    QString textValue() const { return text(); }

    // The title entered (and true), or "" and false when cancelled.
    static QString getTitel(QWidget *parent, const QString &header, const QString &label, QLineEdit::EchoMode mode,
                            const QString &text, bool *ok);
};
