#pragma once

#include "VLWidget.h"

#include <QPointer>

class VLViewControl;
class FontUtilsWidget;
class MoveZoomScene;
class PaintItemBasis;
class PaletteWidget;
class QAbstractButton;
class QButtonGroup;
class SnapShot;
class ViewObject;
class VLViewObject;

namespace Ui {
class UtilsWidget;
}

// The map tools panel ("werkzeugewidget"): twelve cells that choose the pointer (3157),
// drawing with the palette (3158), distance measuring (3159), text (3160) and signatures
// (3161), and run delete (3162), redo (3163), undo (3164), screenshot (3165), map cut-out
// (3166), neutral background (3167) and new note (3168). Every cell acts on the drawing
// layer and the map scene of the view control's active view, looked up anew at every
// click, so that the panel follows the active view of the split screen; without an active
// view the cells do nothing. The panel owns the drawing palette and the text tool panel,
// both floating windows beside it.
class UtilsWidget : public VLWidget
{
    Q_OBJECT

public:
    enum {
        PointerTool = 3157,
        FirstToolId = PointerTool,
        PaintTool = 3158,
        MeasureToolId = 3159,
        TextTool = 3160,
        FlagTool = 3161,
        DeleteId = 3162,
        RedoId = 3163,
        UndoId = 3164,
        SnapshotId = 3165,
        CutOutId = 3166,
        GraueKarte = 3167,
        NotizId = 3168,
    };

    explicit UtilsWidget(QWidget *parent = nullptr);
    ~UtilsWidget() override;

    // The product's view control, whose active view the panel acts on; handed in by the
    // main window that owns the panel.
    void setViewControl(VLViewControl *object);

    // Once after construction: Undo and Redo disabled, the text tool and the palette set
    // up, the pointer chosen.
    void initialize();

    // Presses a cell from code: the tool cells and 3162, 3163, 3164, 3166, 3167 are checked
    // and clicked; 10 removes a shown cut-out frame; every other id does nothing.
    void buttonClick(int id);
    // The cell's button of that id (3157 to 3168), or null.
    QAbstractButton *button(int id) const;
    QButtonGroup *toolGroup() const { return m_toolGroup; }
    QButtonGroup *commandGroup() const { return m_commandGroup; }
    // Enables or disables the cell of an id from 3157 to 3164 or 3166; others do nothing.
    void setEnabled(int id, bool on);
    using QWidget::setEnabled;

    // Follows a drawing palette: its modes are the panel's drawing tools, its close label
    // the pointer. The panel does so with its own palette.
    void connectPalette(PaletteWidget *panel);

    // The view the cells act on while no view control runs (a panel used on its own).
    void setViewObject(ViewObject *view);

    // The palette's height, by which the main window places the panels below it.
    int heightPalette() const;
    // The screenshot and cut-out maker, made on first use.
    SnapShot *snapShot();
    // Takes an open cut-out frame away, as when its view changes to another map.
    void closeSnapShotFrame();
    // The drawing controller and the map scene of the active view; null without one.
    PaintItemBasis *paintManager() const;
    MoveZoomScene *mainScene() const;

    void retranslateUi();
    void initUi();
    Ui::UtilsWidget *form() const { return ui; }

    // Set while a drawing mode chosen in the drawing palette is in force.
    bool drawingActive = false;
    // The palette and the text tool panel; the view control and the main window reach
    // them through the panel.
    PaletteWidget *palette = nullptr;
    FontUtilsWidget *textPanel = nullptr;
    // Whether the palette has been put beside the tools panel once in this process; later
    // showings leave it where the user moved it.
    static bool palettePlaced;

public slots:
    void setVisible(bool visible) override;
    void slotClickedItem(int id);
    void slotCanRedoChanged(bool canRedo);
    void slotCanUndoChanged(bool canUndo);
    void slotCleanChanged(bool clean);
    // An item of the drawing layer was selected or let go of.
    void slotRequestConfig(const QString &itemId, bool selected);

signals:
    // Every id the panel does not handle itself.
    void signalUtil(int id);
    // The pointer was chosen; outside the single-map page the main window resets the
    // views' cursors.
    void signalPointerChosen();
    // The flag tool opens the signature panel at its last state; other tools hide it.
    void signalShowSignatures();
    void signalHideSignatures();

private:
    VLViewObject *activeView() const;
    void closeTextPanelQuietly();
    void hideSignaturePanel();
    void showPalette();
    void measure();
    void deleteDrawings();
    void toggleNeutralBackground();

    Ui::UtilsWidget *ui;
    QButtonGroup *m_commandGroup;
    SnapShot *m_snapShot = nullptr;
    QPointer<ViewObject> m_fallbackView;
    QButtonGroup *m_toolGroup;
    QPointer<VLViewControl> m_views;
};
