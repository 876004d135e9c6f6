#pragma once

#include "VLWidget.h"

#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class ViewObject;

// The map tools panel ("werkzeugewidget"). Its tools form one exclusive group: the pointer (3157), the tool
// selected at start, and distance measuring (3159). Its commands stand apart: 3167
// switches the coloured overlay of the normal view on and off.
class UtilsWidget : public VLWidget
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

    // The active view's drawing history as its undo manager last reported it.
    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    bool isClean() const { return m_clean; }
    // The tool whose settings were last asked for, empty when they were closed.
    QString configTool() const { return m_configTool; }

    // The height of the drawing palette panel; the panel has no palette yet.
    int heightPalette() const { return 0; }

    void retranslateUi();

    // Set while a drawing mode chosen in the drawing palette is in force.
    bool drawingActive = false;

public slots:
    void slotClickedItem(int id);
    void slotCanRedoChanged(bool canRedo) { m_canRedo = canRedo; }
    void slotCanUndoChanged(bool canUndo) { m_canUndo = canUndo; }
    void slotCleanChanged(bool clean) { m_clean = clean; }
    void slotRequestConfig(const QString &tool, bool show) { m_configTool = show ? tool : QString(); }

signals:
    void signalUtil(int id);

private:
    QButtonGroup *m_tools;
    QButtonGroup *m_commands;
    QPointer<ViewObject> m_view;
    QString m_configTool;
    bool m_canUndo = false;
    bool m_canRedo = false;
    bool m_clean = true;
};
