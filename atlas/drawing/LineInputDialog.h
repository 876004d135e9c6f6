#pragma once

#include "VLStandardUI.h"

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QPushButton;

// The framed dialog that asks for one line of text under a label: the common part of the
// link and the note title dialogs, which differ only in their body's spacing and buttons.
class LineInputDialog : public QDialog, public VLStandardUI
{
    Q_OBJECT

public:
    enum class Look { Link, Title };

    LineInputDialog(QWidget *parent, Look look);

    void setTitle(const QString &title);
    QString title() const;
    void setLabel(const QString &label);
    QString label() const;
    void setLineEdit(const QString &text);
    QString text() const;
    void setTextEchoMode(QLineEdit::EchoMode mode);
    QLineEdit::EchoMode textEchoMode() const;

    void initUi() override;
    void retranslateUi();

protected:
    // Runs the dialog: the text and true when confirmed, "" and false otherwise.
    QString ask(bool *ok);

private:
    QLabel *m_label;
    QLineEdit *m_lineEdit;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
