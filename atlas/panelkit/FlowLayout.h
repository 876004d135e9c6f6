#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Places its items in rows from left to right, like words in a line of text, and starts
// a new row when the next item does not fit into the remaining width; its height
// therefore depends on its width. A negative spacing is taken from the surroundings: the
// parent widget's style or the parent layout's spacing, else the style's gap between two
// push buttons; an item without a widget (a spacer) then gets no gap.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Places the items in `rect` (only measures with testOnly) and returns the height
    // they need.
    int doLayout(const QRect &rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric pm) const;
    // The gap after an item: the stored one, the surroundings', or the item's style's.
    int itemSpacing(QLayoutItem *item, int stored, QStyle::PixelMetric pm, Qt::Orientation orientation) const;

    QList<QLayoutItem *> m_items;
    int m_hSpace;
    int m_vSpace;
};
