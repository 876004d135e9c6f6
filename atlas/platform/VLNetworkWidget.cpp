#include "VLNetworkWidget.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "DragMoveCharm.h"
#include "MessageWidget.h"
#include "ProxySettingWidget.h"
#include "TitleBar.h"

#include <QVBoxLayout>

VLNetworkWidget::VLNetworkWidget(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VLNetworkWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (ApplicationServices *services = ApplicationServices::instance())
        m_header = services->createTitleBar(this);
    if (m_header) {
        m_header->setButtonsVisible(false);
        m_header->setTitleVisible(true);
        layout->addWidget(m_header->titleBarWidget());
    }
    m_form = new ProxySettingWidget(this);
    m_form->setObjectName(QStringLiteral("proxysetting"));
    layout->addWidget(m_form);
    for (const char *name : { "btnTestProxy", "btnOkay", "btnCancel" })
        formButton(name)->show();
    connect(m_form, &ProxySettingWidget::signalClickedItem, this, &VLNetworkWidget::slotClickedItem);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    MessageWidget::dragMoveCharm()->activateOn(this);
    retranslateUi();
}

void VLNetworkWidget::slotClickedItem(int id)
{
    if (id == 5)
        reject();
}

void VLNetworkWidget::retranslateUi()
{
    const QString title = tr("Netzwerkeinstellungen");
    setWindowTitle(title);
    if (m_header)
        m_header->setTitel(title);
    m_form->retranslateUi();
    formButton("btnOkay")->setText(tr("Ok"));
    formButton("btnTestProxy")->setText(tr("Übernehmen"));
}

Button *VLNetworkWidget::formButton(const char *name) const
{
    // The form's generated class is private to its library; its buttons are found by name.
    return m_form->findChild<Button *>(QLatin1String(name));
}
