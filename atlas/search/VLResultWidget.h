#pragma once

#include "VLWidget.h"

class KartenbrowserState;

// The search window ("suchergebniswidget") of the main window. This is its frame: the
// search line, the result table and the search itself come with the window's own work.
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
    // The running product's search items; the search itself comes with the window's own work.
    void setupSearchItems() {}
    // Runs a search for the text. The result table comes with the window's own work;
    // until then the window keeps the term it was last asked for.
    void sucheNach(const QString &text) { m_searchText = text; }
    // The shown results no longer fit the map, or a new search begins: they are dropped.
    void reset() { m_searchText.clear(); }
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

private:
    bool m_forceSuche = false;
    QString m_searchText;
    int m_searchScope = -1;
};
