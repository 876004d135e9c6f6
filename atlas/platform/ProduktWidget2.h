#pragma once

#include <QMap>
#include <QPixmap>
#include <QWidget>

class ProductDetailInfo;
class Produktansicht;
class QScrollArea;

namespace Ui {
class ProduktWidget2;
}

// The list of product cards of the product chooser and, once a product runs, of the home
// panel: one card per product, in ascending product-id order, in a kinetically scrolled
// column. A rebuild reuses the cards by position and keeps the scroll position. The cards'
// choices reach the receiver's slotButtonClicked(QString,int) queued, never inside the
// card's own click.
class ProduktWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit ProduktWidget2(QWidget *parent = nullptr, QObject *receiver = nullptr);
    ~ProduktWidget2() override;

    // Rebuilds the cards from the map, which stays the caller's; null empties the list.
    void initialize(QMap<QString, ProductDetailInfo *> *map);
    // Fills the cards from the stored map.
    void setProduktInfo();
    // The card of that product; with an empty id the card of the active product. Null
    // when there is none.
    Produktansicht *produktAnsicht(const QString &id) const;
    // Starts the product of the card; false when no card has that id.
    bool start(const QString &id);
    void apply(const QString &id);
    void startAnimation(const QString &id);
    void stopAnimation(const QString &id);
    void reset(const QString &id);
    // Marks the card for a moment and scrolls it into view.
    void highlight(const QString &id);
    void retranslateUi();

    // The picture of a product without a cover of its own.
    void setDefaultCover(const QPixmap &cover) { m_defaultCover = cover; }
    int cardCount() const { return m_cards.size(); }
    QScrollArea *scrollArea() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    QObject *m_buttonReceiver;
    QMap<QString, ProductDetailInfo *> *m_produktInfos = nullptr;
    QMap<int, Produktansicht *> m_cards;
    int m_savedScroll = 0;
    Ui::ProduktWidget2 *ui;
    QPixmap m_defaultCover;
};
