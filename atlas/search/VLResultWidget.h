#pragma once

#include "ResultWidget5.h"

class KartenbrowserState;
class QButtonGroup;
class SearchLineExtEdit;

// The search window ("suchergebniswidget") of the main window: the scope buttons ("Gesamt",
// "Aktuelle Karte"), the search text with its forced searches, the panel's search line kept
// in step with the top bar's, the saved search, the end of the place highlight, and the
// closing of the panel with its legend.
class VLResultWidget : public ResultWidget5
{
    Q_OBJECT

public:
    explicit VLResultWidget(QWidget *parent = nullptr);

    // The next search runs even when its table shows the same text.
    void setForceSuche(bool on) { m_forceSuche = on; }
    bool isForceSuche() const { return m_forceSuche; }
    bool forceSuche() const { return m_forceSuche; }

    // The search entry of the main window: runs the text in the checked scope.
    void sucheNach(const QString &text);
    // Ends the highlight of a located place in the first view, and in the second while
    // the main window shows both.
    void endHighlight();
    // The next search in the scope of the map shown runs again.
    void reset();
    // Closes the legend window, the panel, and tells the main window.
    void schliessen() override;
    void centerToParent() override;

    void saveLastState(KartenbrowserState *state) const;
    void restoreLastState(const KartenbrowserState *state);

    // The main window's state and top-bar search line, handed in by it.
    void setNormalView(bool normal) { m_normalView = normal; }
    void setTopBarLine(SearchLineExtEdit *line) { m_topBarLine = line; }

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text) { m_searchText = text; }
    QString searchTerm() const { return m_searchText; }
    // The checked scope id (1 all maps, 2 the map shown); setting one checks its button
    // without searching.
    int searchScope() const;
    void setSearchScope(int scope);
    QButtonGroup *scopeButtons() const { return m_scopeButtons; }

signals:
    void signalHighlightEnd();
    // The panel's search line was confirmed: the main window searches the text.
    void signalSuchen(const QString &text);
    // The panel closed: the main window follows with its buttons.
    void signalClosed(const QString &name);

public slots:
    void slotTopBarSucheButtonClicked(int id);
    void slotSuchen();

private:
    QButtonGroup *m_scopeButtons;
    QString m_searchText;
    bool m_forceSuche = false;
    bool m_normalView = true;
    SearchLineExtEdit *m_topBarLine = nullptr;
};
