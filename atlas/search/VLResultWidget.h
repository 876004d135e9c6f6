#pragma once

#include <QWidget>

// The search result panel of the main window.
class VLResultWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLResultWidget(QWidget *parent = nullptr);

    // Ends the highlight of a located place in both map views: the place highlights of
    // the views listen to signalHighlightEnd(). Called when the user presses into a map
    // and when a view changes its map.
    void endHighlight();

signals:
    void signalHighlightEnd();
};
