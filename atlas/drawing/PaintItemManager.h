#pragma once

#include "PaintItemBasis.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <memory>

class AbstractContent;
class BildItem2;
class QDomElement;
class SvgParser;
class VLMapManager;
struct TSizes;

// The drawing manager of one map view; each view object owns one. Besides the drawing
// layer it keeps the picture pop-ups (large legend pictures shown over the map) and reads
// and writes the view's drawing in a scene file.
class PaintItemManager : public PaintItemBasis
{
    Q_OBJECT

public:
    explicit PaintItemManager(QObject *parent = nullptr);
    ~PaintItemManager() override;

    // The pop-up showing `id`, else the first free one, else a new one.
    BildItem2 *bildItem(const QString &id);
    // Shows a picture framed by 10 white pixels in the pop-up of `id`; nothing while that
    // pop-up is shown already.
    void showBildItem(const QString &id, const QPixmap &picture, const QString &caption);
    // Hides and frees every pop-up; they stay for reuse.
    void resetBildItems();
    // Every pop-up made so far, in creation order, shown or not.
    const QList<BildItem2 *> &bildItems() const { return m_bildItems; }

    // Writes the items in registry order ("item", or "text" for a text), the kept cards
    // ("snapshots") and the shown pop-ups ("grafik").
    void toXml(QDomElement element, const TSizes *sizes);
    // Replaces the drawing, the history and (when the document has cards) the cards with
    // the document's; the items come back as undoable additions under fresh names.
    bool fromXml(QDomElement element, const TSizes *sizes);

    // The product's catalogue, which tells in which legend container a shown picture of a
    // read drawing lies; handed in by whoever makes the layer. Without it no picture is
    // found.
    void setMapManager(VLMapManager *catalogue);

    // A "grafik" id names a container entry and a map: only plain names are taken.
    static bool isUsablePictureId(const QString &id);

public slots:
    // The clicked pop-up goes on top of the others.
    void slotBildItemClicked(const QString &id);

private:
    AbstractContent *readItem(const QDomElement &element, const TSizes *sizes);
    AbstractContent *readPath(const QDomElement &element, const TSizes *sizes);
    void readSnapShots(const QDomElement &element, const TSizes *sizes);
    void readPictures(const QDomElement &element, const TSizes *sizes);

    QList<BildItem2 *> m_bildItems;
    std::unique_ptr<SvgParser> m_svgParser;
    QPointer<VLMapManager> m_catalogue;
};
