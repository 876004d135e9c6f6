#include "VLNetworkInfo.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "DragMoveCharm.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

VLNetworkInfo::VLNetworkInfo(QWidget *parent, QObject *settingsReceiver)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VLNetworkInfo"));
    resize(637, 196);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (ApplicationServices *services = ApplicationServices::instance())
        m_header = services->createTitleBar(this);
    if (m_header) {
        m_header->titleBarWidget()->setObjectName(QStringLiteral("header"));
        m_header->setButtonsVisible(false);
        m_header->setTitleVisible(true);
        outer->addWidget(m_header->titleBarWidget());
    }

    auto *message = new QHBoxLayout;
    message->setSpacing(10);
    message->setContentsMargins(10, 10, 10, 10);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setAlignment(Qt::AlignTop);
    m_iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_introLabel = new QLabel(this);
    m_introLabel->setObjectName(QStringLiteral("introLabel"));
    m_introLabel->setWordWrap(true);
    m_introLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->addWidget(m_iconLabel, 0, Qt::AlignTop);
    message->addWidget(m_introLabel, 1);
    outer->addLayout(message, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(10, 5, 10, 5);
    m_btnToNetwork = new Button(this);
    m_btnToNetwork->setObjectName(QStringLiteral("btnToNetwork"));
    m_btnOkay = new Button(this);
    m_btnOkay->setObjectName(QStringLiteral("btnOkay"));
    m_btnCancel = new Button(this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnToNetwork);
    buttons->addStretch();
    buttons->addWidget(m_btnOkay);
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons);
    // Spacings and margins follow the display's scale factor.
    MyUI::adaptLayout({ outer, message, buttons });

    // The program's buttons act when pressed, not when released.
    if (settingsReceiver)
        connect(m_btnToNetwork, SIGNAL(pressed()), settingsReceiver, SLOT(slotNetworkSetting()));
    connect(m_btnOkay, &QAbstractButton::pressed, this, &QDialog::accept);
    connect(m_btnCancel, &QAbstractButton::pressed, this, &QDialog::reject);

    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    MessageWidget::dragMoveCharm()->activateOn(this);
    initUi();
    retranslateUi();
}

void VLNetworkInfo::setMsgText(const QString &text)
{
    m_introLabel->setText(text);
}

QString VLNetworkInfo::msgText() const
{
    return m_introLabel->text();
}

void VLNetworkInfo::retranslateUi()
{
    if (m_header)
        m_header->setTitel(tr("Achtung"));
    setWindowTitle(tr("Achtung"));
    m_introLabel->setText(tr("Bitte überprüfen Sie Ihre Internetverbindung."));
    m_btnToNetwork->setText(tr("zu den Netzwerkeinstellungen"));
    m_btnOkay->setText(tr("OK"));
    m_btnCancel->setText(tr("Abbrechen"));
}

void VLNetworkInfo::initUi()
{
    if (m_header)
        m_header->initUi();
}
