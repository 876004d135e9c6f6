#pragma once

#include "DBSuche2.h"
#include "RegisterNodeInfoExt.h"
#include "VLWidget.h"

class HeaderWidget;
class KartenbrowserState;
class MyItemModel;
class ResultView2;
class VLMapManager;

// The search window ("suchergebniswidget") of the main window: runs a query through the
// register and catalogue search of the running product and shows the hits grouped by class;
// a double click on a hit asks for its map (and, for a place, its outline there).
class VLResultWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit VLResultWidget(QWidget *parent = nullptr);

    // Ends the highlight of a located place in both map views: the place highlights of
    // the views listen to signalHighlightEnd(). Called when the user presses into a map
    // and when a view changes its map.
    void endHighlight();

    void retranslateUi() {}

    // The next catalogue load runs the search set-up again even when the query is unchanged.
    void setForceSuche(bool on) { m_forceSuche = on; }
    bool forceSuche() const { return m_forceSuche; }
    // The running product's files and catalogue; the register opens at the next search.
    void setupSearchItems();
    void setProduct(const ProduktFileStructure *files, VLMapManager *catalogue);
    // Runs a search for the text and shows its hits; returns their number.
    int suchePhonet(const QString &text);
    void sucheNach(const QString &text);
    // The shown results no longer fit the map, or a new search begins: they are dropped.
    void reset();
    // Lets go of the register files, before content is replaced.
    void closeDatabase();
    MyItemModel *resultModel() const { return m_model; }
    ResultView2 *resultView() const { return m_view; }
    QString searchTerm() const { return m_searchText; }

    // The query and its scope, carried across a reload of the product.
    void saveLastState(KartenbrowserState *state) const;
    void restoreLastState(const KartenbrowserState *state);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text) { m_searchText = text; }
    int searchScope() const { return m_searchScope; }
    void setSearchScope(int scope) { m_searchScope = scope; }

signals:
    void signalHighlightEnd();
    // A result asks for its map to be shown.
    void signalChangeMapView(const QString &mapId);
    // A register hit asks the active view to outline its place, once its map is shown
    // (deferred) or at once.
    void signalShowLocation(const RegisterNodeInfoExt &place, bool deferred);

public slots:
    // The title bar's close label (5) hides the window.
    void slotClickedItem(int id);

private:
    void slotHitActivated(int hitClass, int hitIndex, const QString &mapId);

    DBSuche2 m_engine;
    HeaderWidget *m_header = nullptr;
    const ProduktFileStructure *m_files = nullptr;
    VLMapManager *m_catalogue = nullptr;
    MyItemModel *m_model = nullptr;
    ResultView2 *m_view = nullptr;
    bool m_forceSuche = false;
    QString m_searchText;
    int m_searchScope = -1;
};
