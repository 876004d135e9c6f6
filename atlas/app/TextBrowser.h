#pragma once

#include <QTextBrowser>

// The read-only display of a note on the map: it tells whether the mouse is over a link
// and turns a double click into an edit request.
class TextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    // The note's edit command.
    static constexpr int EditCommand = 3;

    explicit TextBrowser(QWidget *parent = nullptr);

signals:
    void signalEdit(int command);
    // On every mouse move: whether a link lies under the mouse.
    void signalHoverMoveLink(bool overLink);
    // Links are reported by anchorClicked; this one is never sent.
    void signalLinkActivated(QString link);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
