#pragma once

#include <QObject>
#include <QPixmap>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class ProduktFileStructure;
class QGraphicsItem;
class QGraphicsScene;
class QImage;
class QOpenGLWidget;
class QWidget;

// Turns what the map views show into pictures: renders a map scene at the full
// resolution of its view, joins the two views of the split page, attaches legends, the
// publisher logo and a two-line notice, and saves screenshots as PNG files or keeps
// them as the preview picture of a scene file.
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

    // The running product's folders (the "Screenshots" folder).
    void setProdukt(const ProduktFileStructure *files) { m_files = files; }
    // In place of the system's save dialog, for tests.
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    // Renders the whole scene rectangle into `image` at the device pixel ratio of the
    // scene's first view, through a framebuffer object of the viewport's (current)
    // OpenGL context. Nothing without viewport or scene.
    static void getOpenGLContext(QOpenGLWidget *viewport, QGraphicsScene *scene, QImage *image);

    // Hides the visible decoration items (time slider, map title, logo, rectangle item)
    // for a screenshot; the hidden ones.
    static QList<QGraphicsItem *> hideDecoItems(QGraphicsScene *scene);
    // Hides everything a cut-out leaves out: the decoration items, the scale bar and its
    // text, earlier cut-outs and the measuring symbols; the hidden ones.
    static QList<QGraphicsItem *> hideSceneItems(QGraphicsScene *scene);
    static void showItems(const QList<QGraphicsItem *> &items);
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

    // Set by the scene-file manager before it asks for a screenshot: that screenshot then
    // becomes the preview picture of the scene file instead of a file.
    bool previewRequested = false;
    // The last preview picture made for a scene file.
    QPixmap previewPixmap;

signals:
    void signalClickedItem(int id);

private:
    QString chooseFile(const QString &folder);

    const ProduktFileStructure *m_files = nullptr;
    FileChooser m_chooser;
    QString m_lastFolder;
};
