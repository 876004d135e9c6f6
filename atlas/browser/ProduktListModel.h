#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QPixmap>
#include <QStringList>

class ProductDetailInfo;

// The rows of a product list: one product id a row, every datum read from that product's
// record in the product map. Both the id list and the map are borrowed.
class ProduktListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        AtlasIdRole = Qt::UserRole + 2,
        TitleRole = Qt::UserRole + 3,
        CoverRole = Qt::UserRole + 4,
        CoverInsetRole = Qt::UserRole + 8
    };

    explicit ProduktListModel(QObject *parent = nullptr);

    void setIds(const QStringList *ids) { m_ids = ids; }
    void setProducts(const QMap<QString, ProductDetailInfo *> *products) { m_products = products; }
    // The picture of a product without a cover of its own.
    void setDefaultCover(const QPixmap &cover) { m_defaultCover = cover; }
    // Forgets the id list: no rows.
    void clear() { m_ids = nullptr; }
    // Tells the views that the rows were laid out anew.
    void notifyLayoutChanged();

    const QMap<QString, ProductDetailInfo *> *pdiMap() const { return m_products; }
    ProductDetailInfo *pdi(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ProductDetailInfo *record(const QModelIndex &index) const;

    const QStringList *m_ids = nullptr;
    const QMap<QString, ProductDetailInfo *> *m_products = nullptr;
    QPixmap m_defaultCover;
};
