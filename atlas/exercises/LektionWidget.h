#pragma once

#include "VLWidget.h"

class MyGraphicsView;
class QButtonGroup;

namespace Ui {
class LektionWidget;
}

// The lesson window beside a running game: the game's lesson scene and the buttons for
// the solution, a repeat, the next tasks and the end of the lesson, reported as click
// codes through signalItemClicked. Footer page 0 shows while tasks are worked on, page 1
// after the solution was asked for.
class LektionWidget : public VLWidget
{
    Q_OBJECT

public:
    // `title` is the game's name; the view takes drops unless it is "Geodart".
    explicit LektionWidget(const QString &title, QWidget *parent = nullptr);
    ~LektionWidget() override;

    MyGraphicsView *view() const;
    // Back to footer page 0.
    void reset();
    // Fits the window to the height of the lesson scene, at least 256 units.
    void resizePage();
    void resizeToWidth(int) {}

    void initUi();
    void retranslateUi();

    Ui::LektionWidget *form() const { return ui; }

public slots:
    void slotClickedItem(int code);

signals:
    void signalItemClicked(int code);

private:
    Ui::LektionWidget *ui;
    QButtonGroup *m_buttons;
};
