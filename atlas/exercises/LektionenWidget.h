#pragma once

#include "VLWidget.h"

#include <QList>
#include <QMap>
#include <QStringList>

struct PsdLayerInfoQt;
class QButtonGroup;
class QStyledItemDelegate;

namespace Ui {
class LektionenWidget;
}

// The lesson chooser "Aufgaben": the exercise kind, the categories that have an exercise
// of that kind, the number of tasks, and the buttons to end or start. Every button
// reaches its owner as a click code through signalItemClicked: 5 ends the exercises,
// 7513 starts a game.
class LektionenWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit LektionenWidget(QWidget *parent = nullptr);
    ~LektionenWidget() override;

    // The maps and rows belong to the caller, which keeps them alive while the chooser
    // shows them.
    void setLektionen(QMap<int, QString> *lessons);
    void setCategories(QMap<int, QStringList> *categories);
    void setCategoriesInfo(QList<PsdLayerInfoQt *> *rows) { m_rows = rows; }
    // Shows exactly the rows whose key (`PsdLayerInfoQt::name`) the kind's list holds and
    // fits the window to them.
    void setCategorieList(int kind);

    // The chosen exercise kind: 0 drag and drop, 1 GeoDart.
    int aufgabe() const;
    // The chosen number of tasks.
    int count() const;
    // The keys of the ticked categories.
    QStringList selectedCategories() const;
    bool isMix() const { return true; }
    void resizeToWidth(int) {}
    void resizePage();

    void initUi();
    void retranslateUi();

    Ui::LektionenWidget *form() const { return ui; }

public slots:
    void slotClickedItem(int code);
    void slotSetLektion(int row);
    void slotSelectItem(const PsdLayerInfoQt *row);

signals:
    void signalItemClicked(int code);

private:
    void enableStart(bool enabled);

    Ui::LektionenWidget *ui;
    QButtonGroup *m_buttons;
    QStyledItemDelegate *m_delegate;
    QMap<int, QString> *m_lessons = nullptr;
    QMap<int, QStringList> *m_categories = nullptr;
    QList<PsdLayerInfoQt *> *m_rows = nullptr;
};
