#pragma once

#include <QMap>
#include <QWidget>

class ProductDetailInfo;
class Produktansicht;
class QVBoxLayout;

// The list of product cards of the product chooser and, once a product runs, of the home
// panel. Starting a card reports the product id with kind 4 through signalButtonClicked.
class ProduktWidget2 : public QWidget
{
    Q_OBJECT

public:
    explicit ProduktWidget2(QWidget *parent = nullptr);

    // One card per record, in map order; earlier cards go.
    void initialize(const QMap<QString, ProductDetailInfo *> &products);
    // The card of a product id; null when there is none.
    Produktansicht *produktAnsicht(const QString &id) const { return m_cards.value(id); }
    // Starts the product of the card; false when no card has that id.
    bool start(const QString &id);
    // Makes the product current and starts it.
    void apply(const QString &id);
    // Back to the resting state of the cards, the id's card marked current.
    void reset(const QString &id);
    QString currentId() const { return m_currentId; }

protected:
    // A click on a card starts its product.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // kind 3: the card was chosen, kind 4: its product is to start.
    void signalButtonClicked(const QString &id, int kind);

private:
    QVBoxLayout *m_layout;
    QMap<QString, Produktansicht *> m_cards;
    QString m_currentId;
};
