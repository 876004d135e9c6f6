/*
 * Builds a framed dialog in code, with a label and a line edit in one row and the two buttons
 * below. The constructor makes the widgets first, lays them out into the frame and only then
 * styles and labels them, since initUi and retranslateUi use the widgets directly. The setters and
 * getters pass straight to those widgets, and ask runs the dialog and hands back the text.
 */
#include "LineInputDialog.h"

#include "QssSkin.h"
#include "StyleServices.h"
#include "TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LineInputDialog::LineInputDialog(QWidget *parent, Look look)
    : QDialog(parent)
{
    setupFrame(this);
    // Cut to a whole number: a scale of 1.5 counts as 1 and leaves the Link spacing at 10, while 2
    // makes it 20.
    const int scale = int(StyleServices::currentScale());
    m_label = new QLabel(mainwidget);
    m_lineEdit = new QLineEdit(mainwidget);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_ok = new QPushButton(mainwidget);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // Enter in the line edit confirms the dialog through the default button.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(mainwidget);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(m_label);
    textRow->addWidget(m_lineEdit);
    auto *body = new QVBoxLayout;
    if (look == Look::Link) {
        body->setSpacing(10 * scale);
        for (QPushButton *button : {m_ok, m_cancel})
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    } else {
        body->setContentsMargins(5 * scale, 10 * scale, 5 * scale, 5 * scale);
        body->setSpacing(20 * scale);
        m_ok->setAutoFillBackground(true);
    }
    body->addLayout(textRow);
    body->addLayout(buttonRow(this, m_ok, m_cancel));
    finishFrame(this, body);
    // Called from the constructor, this runs the version of this class even if a derived dialog
    // overrides initUi.
    initUi();
    retranslateUi();
}

void LineInputDialog::setTitle(const QString &title)
{
    // The title goes to the frame's header, if there is one, and to the window as well; title()
    // reads it back in the same order of preference.
    if (header)
        header->setTitel(title);
    setWindowTitle(title);
}

QString LineInputDialog::title() const
{
    return header ? header->titel() : windowTitle();
}

void LineInputDialog::setLabel(const QString &label)
{
    m_label->setText(label);
}

QString LineInputDialog::label() const
{
    return m_label->text();
}

void LineInputDialog::setLineEdit(const QString &text)
{
    m_lineEdit->setText(text);
}

QString LineInputDialog::text() const
{
    return m_lineEdit->text();
}

void LineInputDialog::setTextEchoMode(QLineEdit::EchoMode mode)
{
    m_lineEdit->setEchoMode(mode);
}

QLineEdit::EchoMode LineInputDialog::textEchoMode() const
{
    return m_lineEdit->echoMode();
}

void LineInputDialog::initUi()
{
    VLStandardUI::initUi();
    widget_2->setStyleSheet(QssSkin::bkg(150));
    // Applies to the whole dialog; the sheets set on the single widgets below take precedence over
    // it.
    setStyleSheet(QssSkin::label(110));
    m_lineEdit->setStyleSheet(QssSkin::lineEdit());
    m_ok->setStyleSheet(QssSkin::pushbutton());
    m_cancel->setStyleSheet(QssSkin::pushbutton());
}

void LineInputDialog::retranslateUi()
{
    VLStandardUI::retranslateUi(this);
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Abbrechen"));
}

QString LineInputDialog::ask(bool *ok)
{
    const bool accepted = exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // An empty text can also be a confirmed one; only `ok` tells it from a cancelled dialog.
    return accepted ? text() : QString();
}
