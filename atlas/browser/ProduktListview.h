#pragma once

#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class ProductDetailInfo;
class ProduktListModel;
class ProduktListviewItemDelegate;
class QListView;

namespace Ui {
class ProduktListview;
}

// A titled list of product covers, every item as large as the largest. The list follows
// no hover, drag or arrow key: a product is chosen by a press only.
class ProduktListview : public QWidget
{
    Q_OBJECT

public:
    explicit ProduktListview(QWidget *parent = nullptr);
    ~ProduktListview() override;

    // The product map the rows are read from; borrowed.
    void setProducts(const QMap<QString, ProductDetailInfo *> *products);
    void setDefaultCover(const QPixmap &cover);
    // Shows the ids (borrowed; null does nothing) and makes the list as high as `rows`
    // rows of items at most.
    void setContent(const QStringList *ids, int rows);
    void setTitle(const QString &title);

    QListView *listView() const;
    Ui::ProduktListview *form() const { return ui; }
    ProduktListModel *model() const { return m_model; }
    ProduktListviewItemDelegate *delegate() const { return m_delegate; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::ProduktListview *ui;
    ProduktListModel *m_model = nullptr;
    ProduktListviewItemDelegate *m_delegate;
    const QMap<QString, ProductDetailInfo *> *m_products = nullptr;
    QPixmap m_defaultCover;
};
