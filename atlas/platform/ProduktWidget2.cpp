/*
 * Shows the products of a map as a scrolled column of cards and forwards calls to the card with a
 * given product id. initialize stores the map, trims and resets the existing cards, then lets
 * setProduktInfo fill them by position and create the ones still lacking. The map is kept as a
 * pointer and read again by later lookups and by a language change, so it must outlive its use
 * here or be replaced through initialize.
 */
#include "ProduktWidget2.h"

#include "FlickCharm.h"
#include "MyUI.h"
#include "ProductDetailInfo.h"
#include "Produktansicht.h"
#include "QssSkin.h"
#include "ui_ProduktWidget2.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kHighlightMs = 1500;
constexpr int kHighlightMargin = 50;

// One kinetic scrolling for every list of the program.
FlickCharm *sharedFlickCharm()
{
    // Created at the first call and owned by qApp, so the application object must exist before the
    // first list is built.
    static FlickCharm *charm = new FlickCharm(qApp);
    return charm;
}

} // namespace

ProduktWidget2::ProduktWidget2(QWidget *parent, QObject *receiver)
    : QWidget(parent)
    , m_buttonReceiver(receiver)
    , ui(new Ui::ProduktWidget2)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("produktwidget2"));
    MyUI::adaptLayout({ui->verticalLayout_4, ui->verticalLayout});
    sharedFlickCharm()->activateOn(ui->scrollArea);
    ui->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, ui->scrollArea,
            &ScrollArea::slotRangeChanged);
    ui->scrollArea->setAttribute(Qt::WA_TranslucentBackground);
    ui->scrollAreaWidgetContents->setAttribute(Qt::WA_TranslucentBackground);
    MyUI::instance()->initUi(ui);
    retranslateUi();
}

ProduktWidget2::~ProduktWidget2()
{
    delete ui;
}

QScrollArea *ProduktWidget2::scrollArea() const
{
    return ui->scrollArea;
}

void ProduktWidget2::initialize(QMap<QString, ProductDetailInfo *> *map)
{
    m_produktInfos = map;
    // Read before cards are removed or hidden, since a shorter content can make the scroll bar
    // clamp its value.
    m_savedScroll = ui->scrollArea->verticalScrollBar()->value();
    const int records = map ? int(map->size()) : 0;
    // Surplus cards go from the end, so the keys stay 0 to n-1: with five cards and three records,
    // keys 4 and 3 are taken. A null map counts as zero records and removes them all.
    while (m_cards.size() > records) {
        Produktansicht *last = m_cards.take(m_cards.lastKey());
        ui->verticalLayout->removeWidget(last);
        last->hide();
        // deleteLater keeps the card alive until control is back in the event loop, so a call
        // still running in it can finish.
        last->deleteLater();
    }
    // The remaining cards start hidden; setProduktInfo shows again those that receive a record.
    for (Produktansicht *card : qAsConst(m_cards)) {
        card->hide();
        card->reset();
    }
    setProduktInfo();
}

void ProduktWidget2::setProduktInfo()
{
    if (!m_produktInfos)
        return;
    int j = 0;
    for (ProductDetailInfo *record : qAsConst(*m_produktInfos)) {
        if (!record)
            continue;
        // j counts the records that are not null, so cards are filled without gaps: for a record,
        // a null and another record, cards 0 and 1 are used.
        Produktansicht *card = m_cards.value(j);
        if (!card) {
            card = new Produktansicht(ui->scrollAreaWidgetContents);
            card->setObjectName(QStringLiteral("produkt_%1").arg(j));
            // Handed over only when a card is created, so the default cover has to be set before
            // the list is first filled.
            card->setDefaultCover(m_defaultCover);
            if (m_buttonReceiver)
                connect(card, SIGNAL(signalButtonClicked(QString, int)), m_buttonReceiver,
                        SLOT(slotButtonClicked(QString, int)), Qt::QueuedConnection);
            ui->verticalLayout->addWidget(card);
            m_cards.insert(j, card);
        }
        card->setProduktInfo(record);
        card->show();
        ++j;
    }
    // The cards are laid out before the position is put back.
    ui->scrollAreaWidgetContents->adjustSize();
    ui->scrollArea->verticalScrollBar()->setValue(m_savedScroll);
}

Produktansicht *ProduktWidget2::produktAnsicht(const QString &id) const
{
    for (Produktansicht *card : m_cards) {
        if (!id.isEmpty()) {
            if (card->produktId() == id)
                return card;
            continue;
        }
        // The card's product id serves as the map key here, so the map must be keyed by productId.
        const ProductDetailInfo *record = m_produktInfos ? m_produktInfos->value(card->produktId()) : nullptr;
        if (record && record->active)
            return card;
    }
    return nullptr;
}

bool ProduktWidget2::start(const QString &id)
{
    Produktansicht *card = produktAnsicht(id);
    if (card)
        card->start();
    // True means only that a card was found; a card whose button is disabled ignores the click.
    return card != nullptr;
}

void ProduktWidget2::apply(const QString &id)
{
    if (Produktansicht *card = produktAnsicht(id))
        card->apply();
}

void ProduktWidget2::startAnimation(const QString &id)
{
    if (Produktansicht *card = produktAnsicht(id))
        card->startAnimation();
}

void ProduktWidget2::stopAnimation(const QString &id)
{
    if (Produktansicht *card = produktAnsicht(id))
        card->stopAnimation();
}

void ProduktWidget2::reset(const QString &id)
{
    if (Produktansicht *card = produktAnsicht(id))
        card->reset();
}

void ProduktWidget2::highlight(const QString &id)
{
    Produktansicht *card = produktAnsicht(id);
    if (!card)
        return;
    card->changeHighlight(QssSkin::bkg(90));
    ui->scrollArea->ensureWidgetVisible(card, kHighlightMargin, kHighlightMargin);
    // The card is the timer's context object, so the call is dropped when the card is deleted
    // within the 1.5 seconds.
    QTimer::singleShot(kHighlightMs, card, &Produktansicht::slotChangeHighlight);
}

void ProduktWidget2::retranslateUi()
{
    for (Produktansicht *card : qAsConst(m_cards))
        card->retranslateUi();
    // Rebuilding after the cards' own retranslation puts the records' titles and descriptions back
    // over the form's texts, and resets status and progress.
    if (m_produktInfos)
        initialize(m_produktInfos);
}

void ProduktWidget2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
