#include "VLProduktSelectWidget.h"

#include "ProduktWidget2.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

VLProduktSelectWidget::VLProduktSelectWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("VLProduktSelectWidget"));
    auto *network = new QPushButton(this);
    network->setObjectName(QStringLiteral("networkButton"));
    connect(network, &QPushButton::clicked, this, &VLProduktSelectWidget::signalNetwork);
    m_layout->addWidget(network);
    retranslateUi();
}

void VLProduktSelectWidget::setProduktWidget(ProduktWidget2 *widget)
{
    if (widget)
        m_layout->insertWidget(0, widget);
}

void VLProduktSelectWidget::retranslateUi()
{
    setWindowTitle(tr("Produktauswahl"));
    if (auto *network = findChild<QPushButton *>(QStringLiteral("networkButton")))
        network->setText(tr("Netzwerkeinstellungen"));
}

void VLProduktSelectWidget::closeEvent(QCloseEvent *event)
{
    if (interceptClose) {
        event->ignore();
        emit signalClose();
        return;
    }
    QWidget::closeEvent(event);
}
