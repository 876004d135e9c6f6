#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class ViewObject;

// The map tools panel: tool buttons by id. 3157 selects the pointer tool, 3167 switches
// the coloured overlay of the normal view on and off.
class UtilsWidget : public QWidget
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

public slots:
    void slotClickedItem(int id);

signals:
    void signalUtil(int id);

private:
    QButtonGroup *m_group;
    QPointer<ViewObject> m_view;
};
