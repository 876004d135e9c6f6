#pragma once

#include "VLWidget.h"

#include <QPointer>

#include <QColor>
#include <QMap>

class VLViewControl;
class ColorMenu;
class PaintItemBasis;
class QButtonGroup;

namespace Ui {
class PaletteWidget;
}

// The drawing palette of the tools panel's Paint tool: the shape the drawing layer draws
// (the button ids are the paint modes 1, 2, 3, 4, 5, 11, 12, 14), the line width in four
// steps and the colour. Every choice goes to the drawing controller at once; a selected
// path shows its own shape, width and colour here. The palette keeps no window state.
class PaletteWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit PaletteWidget(QWidget *parent = nullptr, QObject *object = nullptr);
    ~PaletteWidget() override;

    // The product's view control, whose active view the panel acts on; handed in by the
    // main window that owns the panel.
    void setViewControl(VLViewControl *object);

    // Builds the button groups, the width table at the current scale and the colour menu;
    // preselects the freehand line, the width "Fett" and black.
    void initialize();
    // Brings buttons and colour in line with an item drawn in `mode`; applies the colour
    // only. The pointer, text, measuring and stamp modes (and -1, 0, 7, 9, 10) change
    // nothing.
    void itemPaintUtils(int mode, QColor colour, int widthId);
    // Disables the width buttons (they only serve the line shapes).
    void hideLineWidthItems(bool off);
    // Applies the palette's colour, mode and width to the drawing controller again.
    void setValues();
    // A path item's selection changed: shows its settings, or hides the palette.
    void requestConfig(const QString &itemId, bool selected);
    // The drawing controller of the active view; null while no view is shown.
    PaintItemBasis *paintManager() const;

    // The pen width of a width id, 0 for an id without entry.
    int lineWidth(int widthId) const { return m_widthTable.value(widthId, 0); }
    QButtonGroup *modeGroup() const { return m_modeGroup; }
    QButtonGroup *widthGroup() const { return m_widthGroup; }
    ColorMenu *colorMenu() const { return m_colorMenu; }
    Ui::PaletteWidget *form() const { return ui; }

    void retranslateUi();
    void initUi();

public slots:
    void slotSetPaintMode(int mode);
    void slotChangeLineWidth(int widthId);
    void slotChangePaintColor(QColor colour);
    // The title bar: 5 (its close label) switches the tools panel to the pointer and
    // closes the palette.
    void slotClickedItem(int id);

signals:
    void signalSetPaintMode(int mode);
    // The close label: the tools go back to the pointer.
    void signalPointerWanted();

private:
    Ui::PaletteWidget *ui;
    QButtonGroup *m_modeGroup = nullptr;
    QButtonGroup *m_widthGroup = nullptr;
    ColorMenu *m_colorMenu = nullptr;
    QMap<int, int> m_widthTable;
    QPointer<VLViewControl> m_views;
};
