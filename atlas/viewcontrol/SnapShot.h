#pragma once

#include "SnapShotFrameItem.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class MapWindow;
class NotizWidget;
class PaintItemManager;
class ProduktFileStructure;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QImage;
class QOpenGLWidget;
class QWidget;

class VLViewControl;
class VLViewObject;

// Turns what the map views show into pictures: the cut-out frame on the active map,
// whose framed part becomes a cut-out card on the drawing layer, and screenshots of the
// single view or of both split views joined, with the notes over the maps, the legends,
// the publisher logo and a two-line notice, saved as PNG files or kept as the preview
// picture of a scene file. It renders a map scene at the full resolution of its view.
// The view control, the main window and the catalogue come from the running
// application's services.
class SnapShot : public QObject
{
    Q_OBJECT

public:
    // Asks for the file a screenshot goes to; an empty text when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                              const QString &filter)>;

    // `owner` (the map tools panel) becomes the parent and receives signalClickedItem
    // in its slotClickedItem(int). The widget is not used.
    SnapShot(QWidget *widget, QObject *owner);
    ~SnapShot() override;

    // Shows the movable cut-out frame in the middle of the active view; nothing while a
    // frame is shown.
    void setSnapShotFrame();
    // Takes the cut-out of the scene rectangle (as the frame's confirm button does).
    void makeSnapShot(const QRectF &rect, PaintItemManager *manager, QGraphicsScene *scene);
    // Takes a screenshot: the preview when one was requested, else a file chosen by the user.
    void makeScreenshot();
    void removeSnapShotFrame();
    void retranslateUi();

    // From showing the frame until one of the ids is handled.
    bool frameShown() const { return m_frameShown; }
    SnapShotFrameItem *frameItem() const { return m_frame; }
    // The frame's button faces, made when the frame is first shown.
    QPixmap shotPixmap() const { return m_shotPixmap; }
    QPixmap okPixmap() const { return m_okPixmap; }
    QPixmap closePixmap() const { return m_closePixmap; }

    // Set by the scene-file manager before it asks for a screenshot (id 19): that
    // screenshot becomes previewPixmap instead of a file, and the flag is cleared.
    bool previewRequested = false;
    // The last preview made for a scene file.
    QPixmap previewPixmap;

    // The note widgets of the scene's visible notes, bottom-most first, ordered by their
    // place among their parent's children (a stable order that keeps every widget).
    static QList<NotizWidget *> notizWidgets(QGraphicsScene *scene);

    // The product's view control, whose active view the frame and the shots are taken
    // of; handed in by the tools panel that owns the maker.
    void setViewControl(VLViewControl *views);
    VLViewControl *viewControl() const;
    QGraphicsScene *activeScene() const;
    PaintItemManager *activePaintManager() const;
    QGraphicsScene *inactiveScene() const;
    PaintItemManager *inactivePaintManager() const;

    // The running product's folders (the "Screenshots" folder).
    void setProdukt(const ProduktFileStructure *files) { m_files = files; }
    // In place of the system's save dialog, for tests.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // The legend picture of a view's map; null for none. By default the view's legend
    // manager draws it.
    using LegendSource = std::function<QImage(VLViewObject *view)>;
    void setLegendSource(LegendSource source) { m_legendSource = std::move(source); }

    // The notice's titles of the split page: both map titles quoted side by side, the
    // inactive view's first when the views count as swapped.
    static QString splitTitles(const QString &activeTitle, const QString &inactiveTitle, bool swapped);

    // Renders the whole scene rectangle into `image` at the device pixel ratio of the
    // scene's first view, through a framebuffer object of the current OpenGL context, or
    // of the viewport's own context (made current for the render) when none is current.
    // Nothing without viewport or scene, or when the viewport has no context yet.
    static void getOpenGLContext(QOpenGLWidget *viewport, QGraphicsScene *scene, QImage *image);

    // Hides the visible decoration items (time slider, map title, logo, rectangle item)
    // for a screenshot; the hidden ones.
    static QList<QGraphicsItem *> hideDecoItems(QGraphicsScene *scene);
    // Hides everything a cut-out leaves out: the decoration items, the scale bar and its
    // text, earlier cut-outs and the measuring symbols; the hidden ones.
    static QList<QGraphicsItem *> hideSceneItems(QGraphicsScene *scene);
    static void showItems(const QList<QGraphicsItem *> &items);
    // Hides the visible drawing items (lines, texts, labels, notes and the like); every
    // visible item. Kept for callers that want the bare map.
    static QList<QGraphicsItem *> hidePaintItems(QGraphicsScene *scene);
    // The part of a rendering that shows the scene rectangle `rect` at the ratio.
    static QImage cutOut(const QImage &rendering, const QRectF &rect, qreal ratio);

    // Widens the image by the legend, at the right edge or at the left; a legend taller
    // than the image is scaled to its height. Nothing when either picture is missing.
    static void drawLegende(QImage *image, const QImage *legend, bool right);
    // The publisher logo with its bottom-right corner `offset` from the image's.
    static void drawLogo(QImage *image, const QPoint &offset);
    // The notice box at (position x, 0): which map the picture shows and what made it.
    static void drawNotice(QImage *image, const QString &titles, const QPoint &position);
    // The notice's two lines for the titles text.
    static QStringList noticeLines(const QString &titles);
    // The title the notice gives the view's map: for a map with variants that of the
    // variant on screen, which the time slider changes while the view keeps the record
    // of the variant it opened.
    static QString mapTitle(VLViewObject *view);
    // The two renders of the split page with the 6-pixel gray bar between them: side by
    // side for layout 14, one above the other for 15; other layouts keep only `first`.
    static QImage joinViews(const QImage &first, const QImage &second, int layout);
    // The scene-file preview: the picture scaled to cover 256 x 256.
    static QPixmap previewOf(const QImage &image);

    // Writes the picture: a name with ".png" to that path, another absolute path with
    // ".png" appended, a bare name as "<name>.png" in the screenshot folder (asking
    // before replacing a file). False, after telling the user, when nothing was written.
    bool saveScreenshot(const QString &file, QImage *image);
    // Opens the save dialog in the last folder (the screenshot folder at first) and
    // saves the picture to the chosen file.
    bool askAndSaveScreenshot(QImage *image);
    QString getScreenshotDirectory() const;
    QString lastFolder() const { return m_lastFolder; }

    // The screenshot of the single map view, and of the split page (layout code of the
    // view control). Both leave the legends out while a preview is requested.
    void screenshotNormalView(QImage *image);
    void screenshotSplitView(QImage *image);

signals:
    void signalClickedItem(int id);

public slots:
    // 17 closes the frame, 18 takes its cut-out, 19 makes a screenshot; every id clears
    // frameShown first and is sent on by signalClickedItem last.
    void slotClickedItem(int id);

private:
    QString chooseFile(const QString &folder);
    void makeSnapShotIntern(const QRectF &rect, PaintItemManager *manager, QGraphicsScene *scene);
    void makeScreenshotIntern();
    // Renders the view's scene as a screenshot shows it: decorations and the scale bar's
    // information button off, the map on white, then everything as it was; the notes
    // are painted over it.
    static void renderForScreenshot(QGraphicsView *view, QImage *image);
    static void drawNotes(QImage *image, QGraphicsScene *scene, qreal ratio);
    // The framebuffer render of getOpenGLContext, in the context current now.
    static void renderScene(QGraphicsScene *scene, QImage *image);
    // The window of the view control, which shows the views.
    MapWindow *mapWindow() const;
    VLViewObject *viewObjectOf(QGraphicsScene *scene) const;
    QImage legendOf(VLViewObject *view) const;

    const ProduktFileStructure *m_files = nullptr;
    FileChooser m_chooser;
    LegendSource m_legendSource;
    QString m_lastFolder;
    // The frame lies in a scene, which may delete it first.
    QPointer<SnapShotFrameItem> m_frame;
    QPointer<VLViewControl> m_views;
    bool m_frameShown = false;
    QPixmap m_shotPixmap;
    QPixmap m_okPixmap;
    QPixmap m_closePixmap;
};
