#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct PsdLayerInfoQt;
class LegendePage;
class PaintItemBasis;
class QDomElement;
class QFile;
class SignaturenGruppe;
class ViewObject;
class WirtschaftTabMenu;

// The controller of the signature panel. It reads the product's signatures from two
// files, the description "vlicon.xml" (groups, titles, byte offsets and search codes) and
// the picture file "vlicon.fc" (an 8-byte header, then the pictures back to back), crops
// each picture to its opaque area and computes its anchor, fills one panel page per group,
// and makes a clicked signature the stamp of the first map view's drawing manager at the
// size chosen in the panel.
//
// The panel (asked for when needed, since its owner makes it on first use) and the first
// map view are handed in by their owners. Without them the manager keeps its groups and
// leaves pages and drawing alone.
class WirtschaftManager : public QObject
{
    Q_OBJECT

public:
    // Group titles are read from this element for the interface language "de" …
    static const QString TitelKeyDe;
    // … and from this one for every other language.
    static const QString TitelKeyEn;
    // The group that the search window reads; it gets no page.
    static const QString ItemsTitel;

    explicit WirtschaftManager(QObject *parent = nullptr);
    ~WirtschaftManager() override;

    // The view whose drawing manager takes the stamp.
    void setFirstView(ViewObject *view);
    // The signature panel whose pages show the groups; the query may answer null.
    using PanelQuery = std::function<WirtschaftTabMenu *()>;
    void setPanel(PanelQuery panel) { m_panel = std::move(panel); }

    // Prepares the panel's first three pages and follows its size buttons.
    void initialize();
    // Reads both files and refills pages and group list. A description that is missing,
    // unreadable or not well-formed changes nothing; without the picture file the groups
    // are read without pictures and the pages keep what they show.
    void setSignatureFile(const QString &xmlFile, const QString &pictureFile);

    // The group of that title; null for an empty title or none.
    SignaturenGruppe *signaturenGruppe(const QString &titel) const;
    const QMap<int, SignaturenGruppe *> &groups() const { return m_groups; }
    QString titelKey() const { return m_titelKey; }

    // The signature tool was chosen again: while a row of the shown page is marked, the
    // last stamp goes back to the drawing manager.
    void setLastStatus();

    void cleanPages();
    void reset() { cleanPages(); }
    void setPages();

    // The smallest rectangle of the image holding every pixel that is not fully
    // transparent, as a picture; null when every pixel is. With the image's centre (cx, cy)
    // the anchor becomes ((cx − left) / crop width, (bottom − cy) / crop height), unless
    // neither difference is positive; then it stays as it is.
    static QPixmap opaqueArea(const QImage &image, QPointF *anchor);
    static QString getXmlTitelKey();
    // Appends one entry per "signatur" element of the group to `items` and its offset to
    // `offsets`; nothing when one of the three is missing or the element is no group.
    void parseSignaturenGruppe(QDomElement *element, QList<PsdLayerInfoQt *> *items, QList<int> *offsets);

    QPixmap chosenPixmap() const { return m_chosenPixmap; }
    QPixmap stampPixmap() const { return m_stampPixmap; }
    QPointF stampAnchor() const { return m_stampAnchor; }

public slots:
    // A signature row was clicked.
    void slotShowLargeLegendeItem(const PsdLayerInfoQt *entry);
    // A size button was clicked: 0 10 %, 1 25 %, 2 50 %, other 100 % of the picture's
    // width, times the display scale.
    void slotItemSize(int id);

private:
    WirtschaftTabMenu *panel() const;
    LegendePage *page(int index) const;
    PaintItemBasis *drawingManager() const;
    void preparePage(LegendePage *page);
    void readPictures(QFile *file, const QList<int> &offsets);
    void preparePictures();
    void handOverStamp();

    QString m_titelKey;
    QMap<int, SignaturenGruppe *> m_groups;
    // Groups of earlier reads: pages that were not refilled still show their entries.
    std::vector<std::unique_ptr<SignaturenGruppe>> m_retired;
    QPixmap m_chosenPixmap;
    QPointF m_stampAnchor;
    QPixmap m_stampPixmap;
    QPointer<ViewObject> m_firstView;
    PanelQuery m_panel;
};
