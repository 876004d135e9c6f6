#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class ViewObject;

// The map tools panel. Its tools form one exclusive group: the pointer (3157), the tool
// selected at start, and distance measuring (3159). Its commands stand apart: 3167
// switches the coloured overlay of the normal view on and off.
class UtilsWidget : public QWidget
{
    Q_OBJECT

public:
    enum { PointerTool = 3157, FirstToolId = PointerTool, MeasureToolId = 3159, GraueKarte = 3167 };

    explicit UtilsWidget(QWidget *parent = nullptr);

    // The view whose overlay the grey-map button switches: the normal view.
    void setViewObject(ViewObject *view);

    // Checks and clicks the button of the id as the user would; an id without button
    // does nothing.
    void buttonClick(int id);
    QAbstractButton *button(int id) const;
    QButtonGroup *toolGroup() const { return m_tools; }
    // Enables or disables the button with the id; an unknown id does nothing.
    void setEnabled(int id, bool on);
    using QWidget::setEnabled;

public slots:
    void slotClickedItem(int id);

signals:
    void signalUtil(int id);

private:
    QButtonGroup *m_tools;
    QButtonGroup *m_commands;
    QPointer<ViewObject> m_view;
};
