#pragma once

#include <QList>
#include <QWidget>

class MainGraphicsView;
class QHBoxLayout;
class QSplitter;

// The page of the main window that shows two maps at once: two map views in a splitter,
// side by side or one above the other. The view control attaches the two view objects
// to its views.
class SplitViewPage : public QWidget
{
    Q_OBJECT

public:
    explicit SplitViewPage(QWidget *parent = nullptr);

    void initialize() {}
    void setMap(const QString &) {}

    // Sets the orientation; empty sizes give two equal halves of the main window's width
    // (horizontal) or height (vertical). Other orientations change nothing more.
    void setOrientation(Qt::Orientation orientation, QList<int> sizes);
    QList<int> sizes() const;
    Qt::Orientation orientation() const;

    MainGraphicsView *graphicsView() const { return m_graphicsView; }
    MainGraphicsView *graphicsView2() const { return m_graphicsView2; }
    QSplitter *splitter() const { return m_splitter; }

public slots:
    void slotSplitterMoved(int, int) {}
    // Makes both views lay themselves out again without changing the final sizes.
    void slotResizing();

private:
    void setupUi();
    void setupView(MainGraphicsView *view, const char *name);
    void nudge(int delta);

    QHBoxLayout *m_layout = nullptr;
    QSplitter *m_splitter = nullptr;
    MainGraphicsView *m_graphicsView = nullptr;
    MainGraphicsView *m_graphicsView2 = nullptr;
};
