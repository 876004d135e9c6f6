#pragma once

#include "VLWidget.h"

#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class ViewObject;

// The map tools panel ("werkzeugewidget"): tool buttons by id. 3157 selects the pointer
// tool, 3167 switches the coloured overlay of the normal view on and off.
class UtilsWidget : public VLWidget
{
    Q_OBJECT

public:
    enum { PointerTool = 3157, GraueKarte = 3167 };

    explicit UtilsWidget(QWidget *parent = nullptr);

    // The view whose overlay the grey-map button switches: the normal view.
    void setViewObject(ViewObject *view);

    // Clicks the button of the id as the user would; an id without button does nothing.
    void buttonClick(int id);
    QAbstractButton *button(int id) const;
    // The height of the drawing palette panel; the panel has no palette yet.
    int heightPalette() const { return 0; }

    void retranslateUi();

public slots:
    void slotClickedItem(int id);

signals:
    void signalUtil(int id);

private:
    QButtonGroup *m_group;
    QPointer<ViewObject> m_view;
};
