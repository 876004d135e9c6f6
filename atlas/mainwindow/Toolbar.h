#pragma once

#include "VLWidget.h"

#include <QPointer>

class VLMapManager;
class VLViewControl;
class Button;
class QButtonGroup;
class UtilsItem;

namespace Ui {
class Toolbar;
}

// The floating bar of map actions over the map page: history, scene, favourite, split view
// and its synchronisation and orientation, exercises, 3D view, globe program, web page,
// Coach and the panel layout. Every click goes out as signalClickedItem(id) after the bar
// has brought its own buttons in line; the view control carries the action out. The bar
// collapses to its title bar and the two panel-layout buttons.
class Toolbar : public VLWidget
{
    Q_OBJECT

public:
    explicit Toolbar(QWidget *parent = nullptr);
    ~Toolbar() override;

    // The product's catalogue, which knows the favourites; handed in by the main window.
    void setMapManager(VLMapManager *object);
    // The product's view control, whose active view the panel acts on; handed in by the
    // main window that owns the panel.
    void setViewControl(VLViewControl *object);

    void initUi();
    void retranslateUi();

    // Collapses (`minimise`) or expands the bar; nothing when it already is so.
    void minWidget(bool minimise);
    void minMaxWidget() { minWidget(!collapsed); }
    bool isMinimized() const { return collapsed; }

    // Brings the split, orientation and synchronisation buttons in line with a view
    // layout set elsewhere: 3 split, 4 and 16 single, 6 synchronisation switched, 8 and 9
    // orientation, 14 and 15 split with orientation.
    void mirror(int layout);

    // The current map for the favourite button; an empty id leaves the button as it is.
    void setBookmarked(const QString &mapId);
    void setBookmarkedIntern();

    // The cell of a name such as "TB_Bookmark", and its button.
    UtilsItem *cell(const QString &name) const;
    Button *button(const QString &name) const;

    Ui::Toolbar *form() const { return ui; }

public slots:
    void slotClickedItem(int id);

signals:
    void signalClickedItem(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void splitOn();
    void splitOff();
    QList<UtilsItem *> collapsingCells() const;

    Ui::Toolbar *ui;
    QButtonGroup *m_actionGroup;
    QButtonGroup *m_splitGroup;
    QButtonGroup *m_orientationGroup;
    QString m_mapId;
    int m_savedMinimumWidth = 0;
    QPointer<VLViewControl> m_views;
    QPointer<VLMapManager> m_catalogue;
};
