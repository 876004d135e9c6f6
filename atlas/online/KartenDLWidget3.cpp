#include "KartenDLWidget3.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "MessageWidget.h"
#include "MyUI.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

KartenDLWidget3::KartenDLWidget3(QWidget *parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
    , m_btnAktualisieren(new Button(this))
{
    setObjectName(QStringLiteral("kartendlwidget"));
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    m_tree->setColumnCount(3);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    m_btnAktualisieren->setCheckable(true);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(10);
    layout->addWidget(m_tree);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->setSpacing(5);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->addStretch();
    buttons->addWidget(m_btnAktualisieren);
    layout->addLayout(buttons);
    MyUI::adaptLayout({layout, buttons});
    retranslateUi();
}

void KartenDLWidget3::reset()
{
    m_tree->clear();
    m_btnAktualisieren->setEnabled(true);
    setEnabled(true);
}

void KartenDLWidget3::retranslateUi()
{
    m_tree->setHeaderLabels({tr("Karten"), tr("Fortschritt"), tr("Status")});
    m_btnAktualisieren->setText(tr("Auf Aktualisierungen prüfen"));
}

void KartenDLWidget3::setAktualisierenStatus(bool on)
{
    m_btnAktualisieren->setChecked(on);
}

void KartenDLWidget3::slotCheckForUpdate()
{
    if (!m_downloading)
        return;
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->information(services->parentWidget(), tr("Information"),
                         tr("Bitte wiederholen Sie den Vorgang so bald alle Downloads beendet wurden."), QMessageBox::Ok);
}
