#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <memory>

struct PsdLayerInfoQt;
class Legende2;
class LegendePage;
class Messwerkzeug;
class VLViewObject;

// The legend of the map one view shows. It fills the main window's two legend pages
// (legend entries with elevation bands, and graphics), shows only the entries of the
// layers switched on, hands the legend's measuring symbols to its view's measuring tool,
// switches the legend between normal and double size, and renders it as an image for
// screenshots.
//
// The main window's pages are the same for every view's manager; whoever creates the views
// hands them in. Without them, or without a view, the manager keeps its lists and leaves
// pages and tools alone.
class LegendeManager2 : public QObject
{
    Q_OBJECT

public:
    using EntryList = QList<PsdLayerInfoQt *>;

    explicit LegendeManager2(QObject *parent = nullptr);
    ~LegendeManager2() override;

    // Makes the legend of a view's maps, owned by the view and fed by its reports (map
    // changes, layer selections, new views). Its measuring symbols and picture pop-ups go
    // to that view: a ruler is drawn at its map's scale and measures nothing on another map,
    // and only the view that shows the map is sure to be on screen (in the split view either
    // view may be the one chosen, and back on one view either may be the one that stayed).
    static LegendeManager2 *attachTo(VLViewObject *view);

    // Page 0 shows the legend and the elevation bands, page 1 the graphics.
    void setPages(LegendePage *legend, LegendePage *graphics);
    void initialize() {}

    // Loads the legend of `code` from the legend container at `containerPath`.
    void setLegendeFile(const QString &code, const QString &containerPath, bool keepLayers);
    void legende2(const QString &containerPath, const QString &code);
    void cleanPages();
    void setContent(bool applyLayers);
    void setVisibleFlag(EntryList *list, const QStringList &layers);
    static bool allItemsInvisible(const EntryList *list);
    // 1: legend entries or bands with a visible one; 2: graphics with a visible one.
    bool hasItems(int kind) const;
    // The legend page's rows drawn on white; an empty legend leaves `image` as it is.
    bool legendeSceneImage(QImage *image);
    void reset();
    void repositionItems(VLViewObject *view);
    void legendeResize(bool enlarged);
    void scale(bool enlarged);
    bool isScaled() const;

    Messwerkzeug *messwerkzeug() const;
    EntryList *getLegendeList() const;
    EntryList *getHoehenstufenList() const;
    EntryList *getGrafikenList() const;
    EntryList *getCombineList() const;
    EntryList *getMessItemList() const;
    QSize getLegendeItemSize() const;
    QSize getHoehenstufenItemSize() const;
    LegendePage *page(int index) const;
    void resetBildItems();

    QString legendCode() const { return m_legendCode; }
    QStringList shownLayers() const { return m_shownLayers; }
    bool isLegendChanged() const { return m_legendChanged; }
    bool isScaleChanged() const { return m_scaleChanged; }
    void setScaleChanged(bool changed) { m_scaleChanged = changed; }

public slots:
    void slotShowLegendeItem(const QStringList &layers);
    // Loads the legend of the map `code` from `containerPath`; empty ones reset the legend.
    void slotLegendeChanged(const QString &code, const QString &containerPath);
    void slotRenderLegende(const QString &) {}

signals:
    // After each layer filter: true when it hid every legend entry and band. The tab
    // panel and the large legend window follow it.
    void signalAllItemsInvisible(bool none);

private:

    QString m_legendCode;
    QStringList m_shownLayers;
    std::unique_ptr<Legende2> m_legende;
    bool m_legendChanged = false;
    bool m_scaleChanged = false;
    QPointer<LegendePage> m_pages[2];
    QPointer<VLViewObject> m_view;
};
