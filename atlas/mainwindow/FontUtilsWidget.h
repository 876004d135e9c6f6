#pragma once

#include "VLWidget.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class VLViewControl;
class ColorMenu;
class PaintItemBasis;
class PlainTextEdit;
class QButtonGroup;
class TextContent;

namespace Ui {
class FontUtilsWidget;
}

// The text tool: edits one text item of the drawing layer (font family, style, colour,
// text) and ends the editing with OK (1025), Abbrechen (9) or the close label (6),
// "Textobjekt löschen" (1024), or quietly when another tool is chosen (7). Every change
// goes at once to the first selected item of the active view's drawing layer.
class FontUtilsWidget : public VLWidget
{
    Q_OBJECT

public:
    enum { DeleteId = 1024, OkId = 1025, CancelId = 9, ApplyId = 8, CloseLabelId = 6, QuietCloseId = 7 };

    explicit FontUtilsWidget(QWidget *parent = nullptr);
    ~FontUtilsWidget() override;

    // The product's view control, whose active view the panel acts on; handed in by the
    // main window that owns the panel.
    void setViewControl(VLViewControl *object);

    // Wires the controls; `toolGroup` is the tools panel's tool group (its 3157 is the
    // pointer), `otherGroup` is only kept.
    void initialize(QButtonGroup *toolGroup, QButtonGroup *otherGroup);
    void restoreData();
    void saveData();
    // The drawing layer asks to configure (or to let go of) a text item.
    void requestConfig(const QString &itemId, bool selected);
    // Brings colour and style in line with an item; only the text mode (6) is taken.
    void itemPaintUtils(int mode, QColor colour, const QFont &font, bool applyFont);

    // Where a panel of `panelSize` goes for an item at `scenePos` with a bounding size of
    // `itemSize`: centred below it, or above it where `bounds` has no room below, then moved
    // inside `bounds` when it sticks out.
    static QRect placeBelow(QPointF scenePos, QSizeF itemSize, QSize panelSize, QRect bounds);

    PlainTextEdit *textEdit() const;
    PaintItemBasis *paintManager() const;
    Ui::FontUtilsWidget *form() const { return ui; }
    ColorMenu *colorMenu() const { return m_colorMenu; }

    void retranslateUi();
    void initUi();

public slots:
    void slotClickedItem(int id);
    void slotClose() { slotClickedItem(QuietCloseId); }
    void slotItemTextChange();
    void slotCurrentFontChanged(const QFont &font);
    void slotHandleFontChange();
    void slotChangeFontNormal();
    void slotChangePaintColor(QColor colour);
    // 4, 5: turn by -10, +10 degrees; 6, 7: 10 pixels higher, lower.
    void slotSetItemTransform(int code);

private:
    TextContent *selectedText() const;
    void backToPointer();
    // Puts the text of an unconfirmed item away, or a confirmed one back to its saved text.
    void dropEditing(TextContent *item, bool clearSaved);

    Ui::FontUtilsWidget *ui;
    QWidget *m_boundsWidget;
    ColorMenu *m_colorMenu = nullptr;
    QButtonGroup *m_actionGroup = nullptr;
    QPointer<QButtonGroup> m_toolGroup;
    QPointer<QButtonGroup> m_otherGroup;
    bool m_fontSyncGuard = false;
    bool m_stepsConnected = false;
    // The item the edit was filled from, so that a second item never takes over the
    // first one's text.
    QString m_editedId;
    QPointer<VLViewControl> m_views;
};
