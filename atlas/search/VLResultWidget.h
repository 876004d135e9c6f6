#pragma once

#include "VLWidget.h"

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

    // Runs a search for the text. The result table comes with the window's own work;
    // until then the window keeps the term it was last asked for.
    void sucheNach(const QString &text) { m_searchTerm = text; }
    // Empties the window for the next search.
    void reset() { m_searchTerm.clear(); }
    QString searchTerm() const { return m_searchTerm; }

signals:
    void signalHighlightEnd();

private:
    QString m_searchTerm;
};
