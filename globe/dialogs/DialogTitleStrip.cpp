/*
 * Builds the title strip of a dialog and wires signals to main widget slots that may be absent.
 * The strip's parts are children of headline, which belongs to the dialog, so the struct's
 * pointers are valid only as long as those widgets live.
 */
#include "DialogTitleStrip.h"

#include "CQtStandardDialog.h"
#include "DialogWidgets.h"

#include <QBoxLayout>
#include <QByteArray>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

void DialogTitleStrip::Build(QWidget *dialog, QBoxLayout *layout)
{
    headline = new QWidget(dialog);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFixedHeight(CQtStandardDialog::kTitleHeight);
    auto *strip = new QHBoxLayout(headline);
    strip->setContentsMargins(0, 0, 0, 0);
    WindowTitle = new QLabel(headline);
    WindowTitle->setObjectName(QStringLiteral("WindowTitle"));
    hideButton = new QPushButton(headline);
    hideButton->setObjectName(QStringLiteral("hideButton"));
    hideButton->setCheckable(true);
    closeButton = new QPushButton(headline);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // The stretch of 1 gives the title all the leftover width and keeps both buttons at the right
    // edge.
    strip->addWidget(WindowTitle, 1);
    strip->addWidget(hideButton);
    strip->addWidget(closeButton);
    // Without a layout the width is taken once, so the dialog needs its final width before Build
    // is called.
    if (layout)
        layout->addWidget(headline);
    else
        headline->setGeometry(0, 0, dialog->width(), CQtStandardDialog::kTitleHeight);
}

// `slot` must come from SLOT(): "1SlotOpen( int )" is looked up as "SlotOpen(int)", the spacing
// being normalized to match the meta-object's form.
void ConnectToMainWidget(QObject *sender, const char *signal, QObject *mainWidget, const char *slot,
                         Qt::ConnectionType type)
{
    // SLOT() puts a code digit before the signature.
    DialogWidgets::ConnectToParent(sender, signal, mainWidget, slot, QMetaObject::normalizedSignature(slot + 1),
                                   type);
}
