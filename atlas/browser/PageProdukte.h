#pragma once

#include <QMap>
#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class FlickCharm;
class HighlightScrollBar;
class ProductDetailInfo;
class QListView;

namespace Ui {
class PageProdukte;
}

// The map browser's products page: every atlas product as one horizontal row of covers
// under "Meine Atlanten", the current product selected and marked on the scroll bar. A
// pressed product is started after the user agreed: signalApply(id, 4) goes to the
// product list, which the owner connects, as it hands in the product map and the id of
// the current product.
class PageProdukte : public QWidget
{
    Q_OBJECT

public:
    explicit PageProdukte(QWidget *parent = nullptr);
    ~PageProdukte() override;

    // The product list's map (borrowed) and its current product.
    void setProducts(const QMap<QString, ProductDetailInfo *> *products);
    void setCurrentProdukt(const QString &id) { m_currentProdukt = id; }
    void setDefaultCover(const QPixmap &cover);

    // Lists every product of the map in map order and selects the current one.
    void initialize();
    // Selects the current product again (nothing when the list lacks it) and marks it.
    void selectActivatedProduct();
    void retranslateUi();
    // Colours of the page and its list.
    void initUi();
    // Marks the item's place on the list's scroll bar.
    void updateScrollBar(QListView *view, const QModelIndex &index);
    void scrollbarValueChanged(HighlightScrollBar *bar);

    QStringList produktIds() const { return m_produktIds; }
    HighlightScrollBar *highlightBar() const { return m_highlightBar; }
    QListView *listView() const;

signals:
    void signalApply(const QString &id, int kind);

public slots:
    void slotAktivProductClicked(const QModelIndex &index);
    void slotScrollBarValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    HighlightScrollBar *m_highlightBar = nullptr;
    FlickCharm *m_flick = nullptr;
    Ui::PageProdukte *ui;
    QStringList m_produktIds;
    bool m_markPending = false;
    const QMap<QString, ProductDetailInfo *> *m_products = nullptr;
    QString m_currentProdukt;
};
