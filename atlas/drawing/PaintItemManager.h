#pragma once

#include "PaintItemBasis.h"

#include <QList>
#include <QPixmap>
#include <QString>

class QDomElement;
struct TSizes;

// The drawing manager of one map view; each view object owns one. Besides the drawing
// layer it keeps the picture pop-ups: large pictures shown over the map with their name
// and caption.
class PaintItemManager : public PaintItemBasis
{
    Q_OBJECT

public:
    struct BildItem
    {
        QString name;
        QPixmap picture;
        QString text;
    };

    explicit PaintItemManager(QObject *parent = nullptr);

    // Shows a picture over the map; a picture of the same name is shown again in front.
    void showBildItem(const QString &name, const QPixmap &picture, const QString &text);
    // Hides and forgets every picture pop-up.
    void resetBildItems();
    const QList<BildItem> &bildItems() const { return m_bildItems; }

    // The view's drawing in a scene file. The drawing items cannot write themselves yet,
    // so only the picture pop-ups are written ("grafik" with "id" and "name"); reading
    // clears the drawing and the pop-ups and reads no items back.
    void toXml(QDomElement element, const TSizes *sizes) const;
    bool fromXml(QDomElement element, const TSizes *sizes);

private:
    QList<BildItem> m_bildItems;
};
