/*
 * Lays out a small frameless box with a title strip and one centred message line inside three
 * nested frames. After construction the message is only a placeholder, so Init and SetText have to
 * run before the box is shown.
 */
#include "CQtWaitMessageDialog.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A frame with its vertical layout: spacing 0 and the given margin on every side.
QWidget *Frame(QWidget *parent, const char *name, const char *layoutName, int margin, QVBoxLayout **layout)
{
    // The caller still has to put the frame into a layout; the new layout belongs to the frame.
    auto *frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name));
    *layout = new QVBoxLayout(frame);
    (*layout)->setObjectName(QLatin1String(layoutName));
    (*layout)->setSpacing(0);
    (*layout)->setContentsMargins(margin, margin, margin, margin);
    return frame;
}

} // namespace

CQtWaitMessageDialog::CQtWaitMessageDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CQtWaitMessageDialog"));
    resize(275, 85);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *layout3 = nullptr;
    QVBoxLayout *layout2 = nullptr;
    QVBoxLayout *layout1 = nullptr;
    // Margins of 1, 1 and 0 let one pixel of each of the two outer frames show around the
    // contents.
    QWidget *widget1 = Frame(this, "widget1", "verticalLayout_3", 1, &layout3);
    QWidget *widget = Frame(widget1, "widget", "verticalLayout_2", 1, &layout2);
    QWidget *widget2 = Frame(widget, "widget_2", "verticalLayout", 0, &layout1);
    outer->addWidget(widget1);
    layout3->addWidget(widget);
    layout2->addWidget(widget2);

    headline = new QWidget(widget2);
    headline->setObjectName(QStringLiteral("headline"));
    // Equal minimum and maximum fix the strip's height, so extra space in the box goes to the
    // message.
    headline->setMinimumHeight(kTitleHeight);
    headline->setMaximumHeight(kTitleHeight);
    headline->setAutoFillBackground(false);
    headline->setStyleSheet(QString());
    WindowTitle = new QLabel(headline);
    WindowTitle->setObjectName(QStringLiteral("WindowTitle"));
    WindowTitle->setGeometry(10, 2, 71, 16);
    labelMessage = new QLabel(widget2);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    QFont font = labelMessage->font();
    font.setPointSize(12);
    labelMessage->setFont(font);
    labelMessage->setAlignment(Qt::AlignCenter);
    layout1->addWidget(headline);
    layout1->addWidget(labelMessage);
    RetranslateUi();
}

// Also overwrites the message, so after a LanguageChange event SetText has to be called again.
void CQtWaitMessageDialog::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Dialog"));
    WindowTitle->setText(QString());
    labelMessage->setText(QStringLiteral("WaitMessage"));
}

void CQtWaitMessageDialog::Init()
{
    // setWindowFlags hides a visible window, so Init belongs before show.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void CQtWaitMessageDialog::SetText(const char *text)
{
    labelMessage->setText(text ? QString::fromUtf8(text) : QString());
}

void CQtWaitMessageDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
