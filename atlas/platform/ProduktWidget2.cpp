#include "ProduktWidget2.h"

#include "ProductDetailInfo.h"
#include "Produktansicht.h"

#include <QEvent>
#include <QVBoxLayout>

ProduktWidget2::ProduktWidget2(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ProduktWidget2"));
}

void ProduktWidget2::initialize(const QMap<QString, ProductDetailInfo *> &products)
{
    qDeleteAll(m_cards);
    m_cards.clear();
    for (auto it = products.cbegin(); it != products.cend(); ++it) {
        if (!it.value())
            continue;
        auto *card = new Produktansicht(this);
        card->setObjectName(it.key());
        card->setStatusText(it.value()->title);
        card->installEventFilter(this);
        m_layout->addWidget(card);
        m_cards.insert(it.key(), card);
    }
}

bool ProduktWidget2::start(const QString &id)
{
    if (!m_cards.contains(id))
        return false;
    m_cards.value(id)->startAnimation();
    emit signalButtonClicked(id, 4);
    return true;
}

void ProduktWidget2::apply(const QString &id)
{
    m_currentId = id;
    start(id);
}

void ProduktWidget2::reset(const QString &id)
{
    m_currentId = id;
    for (Produktansicht *card : qAsConst(m_cards))
        card->stopAnimation();
}

bool ProduktWidget2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString id = m_cards.key(qobject_cast<Produktansicht *>(watched));
        if (!id.isEmpty()) {
            m_currentId = id;
            start(id);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
