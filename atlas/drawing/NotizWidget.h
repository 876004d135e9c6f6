#pragma once

#include "TSizes.h"

#include <QDomElement>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

class AnchorPointW;
class Button;
class ClickLabel;
class HeaderLineEdit;
class NotizItem5;
class QGraphicsScene;
class QLineEdit;
class QSizeGrip;
class QTextDocument;
class QVBoxLayout;
class TextBrowser;

// A sticky note over a map view: a frameless child window of the view with a title line,
// a rich-text body, buttons to lock, edit, delete and minimise it, a size grip, and a
// leader line to a black anchor dot that stays on its place on the map. The window keeps
// its place on the screen while the map moves under it; its item in the drawing layer
// (NotizItem5) carries it through selection, deletion, undo and the drawing document.
//
// Editing the text and deleting the note are the main window's and the drawing
// controller's business: the note asks for them through its signals.
class NotizWidget : public QWidget
{
    Q_OBJECT
public:
    // The window of `item`; a scene, when given, is taken at once.
    NotizWidget(NotizItem5 *item, QGraphicsScene *scene, QWidget *parent);
    explicit NotizWidget(QWidget *parent = nullptr);
    ~NotizWidget() override;

    NotizItem5 *item() const { return m_item; }
    void setItem(NotizItem5 *item) { m_item = item; }

    QTextDocument *document() const;
    QLineEdit *titelItem() const;
    QString title() const;
    void setTitle(const QString &title);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }
    bool isMinimized() const { return m_minimized; }
    bool isLocked() const { return m_locked; }
    AnchorPointW *anchorPoint() const { return m_anchor; }
    QSize savedSize() const { return m_savedSize; }

    // The note's item entered `scene`: the first scene gives the note its anchor dot with
    // the leader line, read from the pending element or put below the window's lower-left
    // corner, and shows the window when it lies on a view.
    void sceneChanged(QGraphicsScene *scene);
    // Folds the note to its header and back.
    void minimize();
    void maximize();
    void allLock(bool lock);
    // Deletes the anchor dot with its leader lines and hides the window.
    void removeAnchor();

    // Pulls the note back into its parent (the map view) when its top lies above it, more
    // than a quarter of its width lies beyond the left or right edge, or more than a
    // quarter of its height below the bottom; a note larger than the view goes to its
    // top-left corner.
    void reposition();

    // The "notiz" element, appended to `parent`; its position is relative to `sizes`.
    void toXml(QDomElement parent, const TSizes *sizes);
    // Reads a "notiz" element; the anchor part waits for the anchor when there is none yet.
    bool fromXml(QDomElement element, const TSizes *sizes);

    // Whether a link of a note may be opened: web pages, and files inside the program's
    // data folder. Notes travel between users in scene files, so nothing else is opened.
    static bool isOpenableLink(const QUrl &url, const QString &dataFolder);

signals:
    void signalTitleChanged(const QString &title);
    // The user asks to edit this note's text in the note editor.
    void signalEditRequested(NotizWidget *note);
    // The note editor is to close (before the lock changes).
    void signalHideEditorRequested();
    // The user asks to delete the note; its item is selected already.
    void signalDeleteRequested(NotizItem5 *item);

public slots:
    // Asks for the note editor on this note (signalEditRequested).
    void openEditor();
    void slotClickedItem(int id);
    void slotAnchorClicked(const QUrl &url);
    void slotHoverMoveLink(bool overLink);
    void slotTitleChangeBtnClicked();
    void slotResizeToContent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupForm();
    void applyStyle();
    void retranslate();
    void shrinkToHeader();
    void updateAnchor();
    QCursor linkCursor(const QPoint &windowPos) const;

    QSizeGrip *m_sizeGrip = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_widget1 = nullptr;
    QWidget *m_widget = nullptr;
    QWidget *m_widget2 = nullptr;
    QWidget *m_header = nullptr;
    HeaderLineEdit *m_lineEdit = nullptr;
    Button *m_titleBtn = nullptr;
    ClickLabel *m_lblSchloss = nullptr;
    ClickLabel *m_lblEdit = nullptr;
    ClickLabel *m_lblTrash = nullptr;
    ClickLabel *m_lblMinimize = nullptr;
    TextBrowser *m_textBrowser = nullptr;

    bool m_editing = false;
    QGraphicsScene *m_scene = nullptr;
    QSize m_savedSize{-1, -1};
    int m_savedMinimumHeight = 0;
    QPixmap m_openLock;
    QPixmap m_closedLock;
    bool m_minimized = false;
    bool m_locked = false;
    AnchorPointW *m_anchor = nullptr;
    QDomElement m_pendingAnchor;
    TSizes m_pendingSizes{1.0, 1.0, 1, 1};
    NotizItem5 *m_item = nullptr;
};
