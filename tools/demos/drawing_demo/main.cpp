// drawing_demo: the drawing items of a map view as the user sees them while editing.
//   drawing_demo --item picture.png
//   drawing_demo --paths folder      (paths.xml and paths.png)
//   drawing_demo --text-on-curve picture.png
//   drawing_demo --on-map K_<map>.idx picture.png   (needs an OpenGL display: xvfb-run)
//   drawing_demo --note picture.png [K_<map>.idx]    (needs an OpenGL display: xvfb-run)
//   drawing_demo --cutout picture.png K_<map>.idx    (needs an OpenGL display: xvfb-run)
//   drawing_demo --note-editor picture.png
#include "DemoColours.h"
#include "DemoFailure.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MapViewDemo.h"
#include "MoveZoomScene.h"
#include "MyAbstractContent.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "ClickItem2.h"
#include "PaintItemBasis.h"
#include "SnapShotItem.h"
#include "StandInServices.h"
#include "TextContent.h"
#include "VLRichTextEdit2.h"
#include "VelmoraResources.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QCommandLineParser>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include <memory>

namespace {

// A filled box with its name, standing in for a drawn item.
class DemoItem : public MyAbstractContent
{
public:
    using MyAbstractContent::MyAbstractContent;
    QString contentName() const override { return QStringLiteral("Demo"); }
    // Fills the whole of `rect` whatever aspect mode is passed, so the picture shows the exact
    // area the item gives its contents.
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode) override
    {
        painter->fillRect(rect, QColor(255, 236, 170));
        painter->setPen(QColor(90, 60, 0));
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("Rhein"));
    }
};

// The selected item at display scale `scale`, rotated a little, on a map-coloured ground.
QImage selectedItem(double scale)
{
    // Declared before the scene, and so destroyed after it: the items can still reach the services
    // while the scene takes them down.
    StandInServices services(scale);
    QGraphicsScene scene(0, 0, 220 * scale, 140 * scale);
    scene.setBackgroundBrush(QColor(214, 232, 200));
    auto *item = new DemoItem(&scene);
    // The contents lie evenly around the item's origin, at scale 1 from -60 to 60 across and -25
    // to 25 down, so the rotation below turns the box about its middle. The sizes and positions
    // carry the scale: at scale 2 the box is 240 x 100 in a scene of 440 x 280.
    item->resizeContents(QRectF(-60 * scale, -25 * scale, 120 * scale, 50 * scale));
    item->setPos(110 * scale, 70 * scale);
    item->setRotation(-8);
    item->setSelected(true);
    // A new QImage holds undefined pixels. Nothing clears them here, because the image has the
    // size of the scene rectangle and the opaque background brush paints over the whole of it.
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter);
    return image;
}

// Joins the points by straight lines; the list must not be empty, since the path starts at its
// first point. With `separate`, a move to the previous point comes before each later line, so the
// segments become subpaths of their own: A, B, C gives move A, line B, move B, line C instead of
// move A, line B, line C.
QPainterPath through(const QList<QPointF> &points, bool separate)
{
    QPainterPath path(points.first());
    for (int i = 1; i < points.size(); ++i) {
        if (separate && i > 1)
            path.moveTo(points.at(i - 1));
        path.lineTo(points.at(i));
    }
    return path;
}

// One path of each kind as the tools make it, in a row of cells, with the labels of a
// measured line and a stamp with its caption; written to the document and painted.
bool writePaths(const QString &folder, QString *error)
{
    StandInServices services(1.0);
    QGraphicsScene scene(0, 0, 960, 420);
    scene.setBackgroundBrush(QColor(214, 232, 200));
    const QColor ink(20, 70, 160);
    // Pairs a path kind with a sample shape for it, so that one loop can build the items.
    struct Kind {
        int kind;
        QPainterPath path;
    };
    // Forty-one points, 3 units apart, give a wave 120 wide whose height swings between 0 and 60.
    // An empty path begins at (0, 0), so the first line leads from there to (0, 30).
    QPainterPath wave;
    for (int i = 0; i <= 40; ++i)
        wave.lineTo(i * 3, 30 * std::sin(i / 4.0) + 30);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 100, 100));
    // Qt counts angles counterclockwise from three o'clock, so the arc runs from the top (50, 0)
    // to the left (0, 50). Starting the path at the centre adds the first straight edge, and
    // closing it adds the second.
    QPainterPath quarter(QPointF(50, 50));
    quarter.arcTo(QRectF(0, 0, 100, 100), 90, 90);
    quarter.closeSubpath();
    QPainterPath handwriting = through({QPointF(0, 40), QPointF(15, 0), QPointF(30, 40)}, false);
    // The move lifts the pen: the handwriting is one path made of two strokes.
    handwriting.moveTo(40, 40);
    handwriting.lineTo(60, 0);
    // Among these shapes the polyline is the one built from separate segments; the measured line
    // further down is made the same way.
    const QList<Kind> kinds = {
        {PaintItem::Freehand, wave},
        {PaintItem::Line, through({QPointF(0, 0), QPointF(110, 60)}, false)},
        {PaintItem::PolyLine, through({QPointF(0, 60), QPointF(40, 0), QPointF(80, 50), QPointF(120, 10)}, true)},
        {PaintItem::FreehandFill, through({QPointF(0, 30), QPointF(40, 0), QPointF(100, 20), QPointF(70, 70)}, false)},
        {PaintItem::PolygonFill, through({QPointF(0, 0), QPointF(100, 20), QPointF(40, 80)}, false)},
        {PaintItem::FreehandText, handwriting},
        {PaintItem::TriangleFill, through({QPointF(50, 0), QPointF(-50, 0), QPointF(0, -75)}, false)},
        {PaintItem::RectFill, through({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}, false)},
        {PaintItem::CircleFill, circle},
        {PaintItem::QuarterCircleFill, quarter},
    };
    for (int i = 0; i < kinds.size(); ++i) {
        auto *item = new GraphicsPathItem(false, &scene);
        item->setPathType(kinds.at(i).kind);
        item->setPen(QPen(QBrush(ink), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The fill uses the ink colour at alpha 128 of 255, about half transparent, so the ground
        // shows through it.
        if (item->isFilled())
            item->setBrush(QColor(ink.red(), ink.green(), ink.blue(), 128));
        item->setPath(kinds.at(i).path);
        item->setFinished(true);
        // Five cells to a row, 190 apart across and 150 down. Item 7 lands in column 2 of row 1,
        // at (460, 230); the ten kinds fill two rows.
        item->setPos(80 + (i % 5) * 190, 80 + (i / 5) * 150);
    }
    auto *measured = new GraphicsPathItem(false, &scene);
    // A measured line is a path item of its own kind with its length texts as separate items
    // beside it.
    measured->setPathType(PaintItem::Distance);
    measured->setPen(QPen(QBrush(Qt::red), 6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    measured->setPath(through({QPointF(0, 0), QPointF(150, 30), QPointF(260, 0)}, true));
    measured->setFinished(true);
    measured->setPos(200, 370);
    const QStringList texts = {QStringLiteral("3.0 km"), QStringLiteral("4.0 km"), QStringLiteral("7.0 km")};
    const QList<QPointF> at = {QPointF(145, 370), QPointF(275, 370), QPointF(330, 395)};
    // The first two labels are the lengths of the segments and the third is their sum, 3.0 + 4.0 =
    // 7.0. The sum is highlighted and lies one step higher, at z value 811 over 810.
    for (int i = 0; i < texts.size(); ++i) {
        auto *label = new GraphicsSimpleTextItem(nullptr, &scene);
        label->setText(texts.at(i));
        label->highlight = i == 2;
        label->setPos(at.at(i));
        label->setZValue(810 + (i == 2));
        // The labels are placed in scene coordinates like the line itself; this call is what ties
        // them to it.
        measured->addToChildList(label);
    }
    QPixmap stamp(48, 48);
    // The pixmap starts with undefined contents, so it is cleared before the circle is drawn; its
    // corners stay transparent.
    stamp.fill(Qt::transparent);
    QPainter stampPainter(&stamp);
    stampPainter.setRenderHint(QPainter::Antialiasing);
    stampPainter.setBrush(QColor(200, 40, 40));
    stampPainter.drawEllipse(4, 4, 40, 40);
    // Painting must be finished before the pixmap is handed to the label, as the painter still
    // holds it until then.
    stampPainter.end();
    auto *label = new LabelItem(QString(), stamp, &scene);
    label->editable = true;
    label->setText(QStringLiteral("Zugspitze"));
    label->setPos(720, 360);

    // The scene's size goes in twice, once as it is and once as whole numbers: 960 and 420 in both
    // pairs.
    const TSizes sizes{scene.width(), scene.height(), int(scene.width()), int(scene.height())};
    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("info"));
    document.appendChild(info);
    // Ascending order runs from the bottom item to the top one, so the elements stand in the
    // document in stacking order.
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        // The type check guards the cast below, whose result is used without a null test. The
        // length labels are neither of the two types and are passed over here.
        if (item->type() == GraphicsPathItem::Type || item->type() == LabelItem::Type)
            dynamic_cast<AbstractContent *>(item)->toXml(info, &sizes);
    }
    QFile xml(QDir(folder).filePath(QStringLiteral("paths.xml")));
    // The write is tried only when the file opened; a negative count means that it failed. Either
    // way the caller gets the path in `error`.
    if (!xml.open(QIODevice::WriteOnly) || xml.write(document.toByteArray(2)) < 0) {
        *error = QStringLiteral("cannot write %1").arg(xml.fileName());
        return false;
    }
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter);
    // The painter must let go of the image before it is saved.
    painter.end();
    if (!image.save(QDir(folder).filePath(QStringLiteral("paths.png")))) {
        *error = QStringLiteral("cannot write paths.png in %1").arg(folder);
        return false;
    }
    return true;
}

// A two-line text laid along the default curve, its curve editor shown.
QImage textOnCurve()
{
    StandInServices services(1.0);
    QGraphicsScene scene(0, 0, 420, 300);
    scene.setBackgroundBrush(QColor(214, 232, 200));
    // No curve is set here, so the text follows the one the item starts with; drawOnMap() sets its
    // own.
    auto *text = new TextContent(false, &scene);
    text->setFont(QFont(QStringLiteral("Verdana"), 16));
    text->setText(QStringLiteral("Am Rhein entlang\nbis Basel"));
    text->setTextColor(QColor(20, 70, 160));
    text->setPos(210, 150);
    text->setSelected(true);
    // Shape editing brings the curve editor into the picture; without it the text would be drawn
    // alone.
    text->setShapeEditing(true);
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    scene.render(&painter);
    return image;
}

// Delivers a left-button event straight to the viewport, and it is handled before this returns.
// `p` is in viewport pixels, from which the global position is derived. `buttons` is the state
// after the event: left for the press and the moves, none for the release.
void sendMouse(QWidget *viewport, QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, viewport->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Drawing items locked to a real map in a map scene on an OpenGL view: a measured line
// with its labels, a polygon, a text along its curve and a selected stamp. The map is
// then dragged, and the items must follow it.
bool drawOnMap(const QString &index, const QString &out, QString *error)
{
    StandInServices services(1.0);
    // Declared after the services and therefore destroyed before them.
    const std::unique_ptr<QGraphicsView> view(makeMapView());
    const int width = 1024;
    const int height = 700;
    view->resize(width, height);
    auto *scene = new MoveZoomScene(QStringLiteral("ViewObject1"), view.get());
    // The scene rectangle has the size of the view, which has no frame or scroll bars and aligns
    // the scene to its top left. Scene coordinates and viewport pixels therefore agree, so item
    // positions and mouse points below use the same numbers.
    scene->setSceneRect(0, 0, width, height);
    view->setScene(scene);
    scene->setFileName(index, false);
    scene->setShowInScreen(true);
    view->show();
    const auto settled = [scene] { return hasSettled(scene); };
    // A scene that settles without being initialised counts as a failure too. The wait ends after
    // 30 seconds.
    if (!runUntil(settled, 30000) || !scene->isInitialize()) {
        *error = QStringLiteral("cannot show %1").arg(index);
        return false;
    }
    // Places an item and fixes it to the map point now under that place. pixelPos() depends on the
    // map being shown, so this may be used only after the scene has settled. An item that is no
    // ItemData is placed but not locked.
    const auto lock = [scene](QGraphicsItem *item, const QPointF &at) {
        item->setPos(at);
        if (auto *data = dynamic_cast<ItemData *>(item)) {
            data->setLocked(true);
            data->setPixelCoordinate(scene->pixelPos(at));
        }
    };

    auto *measured = new GraphicsPathItem(false, scene);
    measured->setPathType(PaintItem::Distance);
    measured->setPen(QPen(QBrush(Qt::red), 6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    measured->setPath(through({QPointF(0, 0), QPointF(180, 60), QPointF(330, 10)}, true));
    measured->setFinished(true);
    // The drawn items take the z values 501 to 504 in the order they are made, and the length
    // labels lie above them at 810 and 811.
    measured->setZValue(501);
    lock(measured, QPointF(360, 330));
    // Two segments and their sum: 2100.0 + 1750.0 = 3850.0.
    const QStringList texts = {QStringLiteral("2100.0 km"), QStringLiteral("1750.0 km"), QStringLiteral("3850.0 km")};
    const QList<QPointF> at = {QPointF(285, 330), QPointF(450, 365), QPointF(525, 395)};
    for (int i = 0; i < texts.size(); ++i) {
        auto *label = new GraphicsSimpleTextItem(nullptr, scene);
        label->setText(texts.at(i));
        label->highlight = i == 2;
        label->setZValue(810 + (i == 2));
        // The labels are locked one by one, as the line is: each one carries a map position of its
        // own to follow when the map moves.
        lock(label, at.at(i));
        measured->addToChildList(label);
    }
    auto *area = new GraphicsPathItem(false, scene);
    area->setPathType(PaintItem::PolygonFill);
    area->setPen(QPen(QColor(20, 70, 160), 3));
    area->setBrush(QColor(20, 70, 160, 128));
    area->setPath(through({QPointF(0, 0), QPointF(140, 30), QPointF(110, 120), QPointF(20, 90)}, false));
    area->setFinished(true);
    area->setZValue(502);
    lock(area, QPointF(760, 520));
    auto *text = new TextContent(false, scene);
    text->setFont(QFont(QStringLiteral("Verdana"), 16));
    text->setText(QStringLiteral("Quer durch Europa"));
    text->setTextColor(QColor(150, 0, 90));
    // The curve is 240 wide and symmetric about the item's origin. Its ends lie at y 20 and its
    // control points at y -40, which puts the top of the arch at (0, -25): (20 - 120 - 120 + 20) /
    // 8.
    QPainterPath curve(QPointF(-120, 20));
    curve.cubicTo(QPointF(-40, -40), QPointF(40, -40), QPointF(120, 20));
    text->setShapePath(curve);
    text->setZValue(503);
    lock(text, QPointF(560, 180));
    QPixmap stamp(40, 40);
    stamp.fill(Qt::transparent);
    QPainter stampPainter(&stamp);
    stampPainter.setRenderHint(QPainter::Antialiasing);
    stampPainter.setBrush(QColor(200, 40, 40));
    stampPainter.drawEllipse(4, 4, 32, 32);
    // As in writePaths(), the painter has to finish before the label receives the pixmap.
    stampPainter.end();
    auto *label = new LabelItem(QString(), stamp, scene);
    label->editable = true;
    label->setText(QStringLiteral("Kairo"));
    label->setZValue(504);
    lock(label, QPointF(560, 450));

    // Drag the map by an eighth of the view; locked items follow it.
    QWidget *viewport = view->viewport();
    // The drag starts at the lower left, clear of the items placed above, so the press takes hold
    // of the map and not of a drawing.
    const QPoint start(80, 620);
    // Whole-number division makes this (128, -87), so the drag runs from (80, 620) to (208, 533),
    // to the right and up.
    const QPoint offset(width / 8, -height / 8);
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Ten small moves, as a hand would make them. Multiplying before dividing keeps the rounding
    // from adding up: the first step is (13, -9), and the tenth is exactly the full offset.
    for (int i = 1; i <= 10; ++i)
        sendMouse(viewport, QEvent::MouseMove, start + offset * i / 10, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, start + offset, Qt::NoButton);
    // runUntil() asks its condition before it handles an event. These passes let the work that the
    // drag caused begin first, so that the scene is not taken as settled too early.
    processEventsAWhile();
    if (!runUntil(settled, 30000)) {
        *error = QStringLiteral("the tiles did not finish loading");
        return false;
    }
    // Selected after the drag, so the selection does not take part in it and the frame is drawn at
    // the stamp's final place.
    label->setSelected(true);
    scene->update();
    processEventsAWhile();
    // Taken from the screen and not with QWidget::grab(), so the picture holds what the OpenGL
    // view really shows. The window has to be visible on a display for this.
    const QImage shot = view->screen()->grabWindow(view->winId()).toImage();
    if (!shot.save(out, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

// A 1024 x 700 map view over the map of `index` (none when empty), shown and settled;
// null (with the error) when the map does not show.
MoveZoomScene *showMapView(QGraphicsView *view, const QString &index, QString *error)
{
    view->resize(1024, 700);
    auto *scene = new MoveZoomScene(QStringLiteral("ViewObject1"), view);
    scene->setSceneRect(0, 0, 1024, 700);
    view->setScene(scene);
    // An empty index sets no map, and the wait below is skipped along with it; the scene is
    // returned as soon as the view is shown.
    if (!index.isEmpty()) {
        scene->setFileName(index, false);
        scene->setShowInScreen(true);
    }
    view->show();
    // Here too, settling is not enough: the scene must also have been initialised, or the caller
    // gets null and the error text.
    if (!index.isEmpty() && (!runUntil([scene] { return hasSettled(scene); }, 30000) || !scene->isInitialize())) {
        *error = QStringLiteral("cannot show %1").arg(index);
        return nullptr;
    }
    return scene;
}

// A note over a map view, dragged away from its anchor dot so that the leader line shows.
// Without a map index the scene is empty and shows the view's background.
bool showNote(const QString &index, const QString &out, QString *error)
{
    StandInServices services(1.0);
    const std::unique_ptr<QGraphicsView> view(makeMapView());
    MoveZoomScene *scene = showMapView(view.get(), index, error);
    // showMapView() has already filled `error`, so it is passed on unchanged.
    if (!scene)
        return false;
    // Declared after the view, so the layer is gone before the view is destroyed.
    PaintItemBasis layer;
    layer.setScene(scene);
    auto *item = new NotizItem5(view.get());
    NotizWidget *note = item->notizWidget();
    note->setTitle(QStringLiteral("Alpen"));
    note->document()->setHtml(QStringLiteral("<p>Die <b>Alpen</b> sind das h\u00f6chste Gebirge Europas.</p>"
                                             "<p>H\u00f6chster Gipfel: Mont Blanc, 4806 m.</p>"));
    // Placed so that its anchor dot lands on the Alps of the world map.
    note->setGeometry(570, -8, 300, 200);
    // The order counts: the note gets its first place, then joins the layer, and is moved after
    // that. The move is (90, 368), from (570, -8) to (660, 360), which leaves room for the leader
    // line.
    layer.addPaintItem(item);
    // The user drags the note down and to the right; the dot stays on its map place.
    note->move(660, 360);
    processEventsAWhile();
    const QImage shot = view->screen()->grabWindow(view->winId()).toImage();
    if (!shot.save(out, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

// The rich-text editor bound to a note's text, with part of it selected as the user
// would before formatting.
bool showNoteEditor(const QString &out, QString *error)
{
    StandInServices services(1.0);
    // The editor works on this note's own document, not on a copy made here. The note is declared
    // first so that it outlives the editor.
    NotizWidget note;
    note.setTitle(QStringLiteral("Alpen"));
    note.document()->setHtml(QStringLiteral(
        "<p>Die <b>Alpen</b> sind das h\u00f6chste Gebirge <i>Europas</i>.</p>"
        "<p>H\u00f6chster Gipfel: <span style=\"color:#b00000;\">Mont Blanc</span>, 4806 m.</p>"
        "<p>Mehr unter https://de.example.org/alpen oder bei info@alpen.de</p>"));
    VLRichTextEdit2 editor;
    editor.resize(640, 260);
    editor.setDocument(note.document());
    QTextCursor cursor = editor.textCursor();
    // Positions count characters of the plain text, not of the HTML. In "Die Alpen sind", 4 stands
    // before the A and 9 after the n, so exactly "Alpen" is selected.
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.show();
    processEventsAWhile();
    // The widget is drawn into a picture directly, with no screen capture as in the map view
    // modes.
    if (!editor.grab().save(out, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    editor.close();
    return true;
}

// A cut-out of a map view kept as a card and copied: the clipboard picture with its
// frame and notice line.
bool copyCutOut(const QString &index, const QString &out, QString *error)
{
    StandInServices services(1.0);
    const std::unique_ptr<QGraphicsView> view(makeMapView());
    MoveZoomScene *scene = showMapView(view.get(), index, error);
    if (!scene)
        return false;
    // Lets the view paint its last changes, because the cut-out below is copied from the screen.
    processEventsAWhile();
    PaintItemBasis layer;
    layer.setScene(scene);
    // The title is the file name without its last suffix, so K_a.idx gives "K_a". The index is
    // captured by reference, which holds because the layer ends with this function.
    layer.setMapTitleSource([&index] { return QFileInfo(index).completeBaseName(); });
    // Centred across the 1024 pixels of the view: 362 + 300 / 2 = 512.
    const QRect area(362, 200, 300, 220);
    const QImage window = view->screen()->grabWindow(view->winId()).toImage();
    // The layer receives the place and the finished pixels separately, so the rectangle that cuts
    // the picture must be the one whose corner is passed.
    layer.showSnapShot(area.topLeft(), window.copy(area));
    // first() below needs an entry, so an empty list ends here.
    if (layer.snapShotItems().isEmpty()) {
        *error = QStringLiteral("no card was kept");
        return false;
    }
    // Emptied first, so that a picture left by another program cannot pass for the copied card.
    QGuiApplication::clipboard()->clear();
    // Stands in for a click on the card's copy button by emitting its signal. The clipboard is
    // read on the next line, so the copying has to be done by the time the emit returns.
    emit layer.snapShotItems().first()->button(SnapShotItem::CopyId)->signalClicked(SnapShotItem::CopyId);
    const QImage copied = QGuiApplication::clipboard()->image();
    // A null picture means that nothing was copied; it is reported with the same message as a
    // failed save.
    if (copied.isNull() || !copied.save(out, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

} // namespace

// Picks one mode from the options, runs it and returns 0, or 1 with the message that the mode put
// into `error`. A command line that cannot be used shows the help and ends with 2.
int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("drawing_demo"));
    useCompatibilityOpenGlByDefault();
    QApplication app(argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drawing items of a map view."));
    parser.addHelpOption();
    const QCommandLineOption itemOption(QStringLiteral("item"),
                                        QStringLiteral("Write a selected item at scale 1 and 2 and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption pathsOption(QStringLiteral("paths"),
                                         QStringLiteral("Write paths.xml and paths.png of every path kind and quit."),
                                         QStringLiteral("folder"));
    const QCommandLineOption curveOption(QStringLiteral("text-on-curve"),
                                         QStringLiteral("Write a text along its curve and quit."),
                                         QStringLiteral("file"));
    const QCommandLineOption mapOption(QStringLiteral("on-map"),
                                       QStringLiteral("Draw on the map of this .idx file, drag it, write the window "
                                                      "to the picture named last and quit."),
                                       QStringLiteral("index"));
    const QCommandLineOption noteOption(QStringLiteral("note"),
                                        QStringLiteral("Show a note with its anchor dot over a map view (of the .idx "
                                                       "file given last, if any), write the window and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption cutOutOption(QStringLiteral("cutout"),
                                          QStringLiteral("Keep a cut-out of the map of the .idx file given last as a "
                                                         "card, copy it and write the clipboard picture."),
                                          QStringLiteral("file"));
    const QCommandLineOption noteEditorOption(QStringLiteral("note-editor"),
                                              QStringLiteral("Write the rich-text editor bound to a note and quit."),
                                              QStringLiteral("file"));
    parser.addOptions({itemOption, pathsOption, curveOption, mapOption, noteOption, cutOutOption, noteEditorOption});
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("With --on-map: the picture to write."));
    parser.process(app);
    // At least one mode must be named. showHelp() ends the program, so the code below can count on
    // that.
    if (!parser.isSet(itemOption) && !parser.isSet(pathsOption) && !parser.isSet(curveOption)
        && !parser.isSet(mapOption) && !parser.isSet(noteOption) && !parser.isSet(cutOutOption)
        && !parser.isSet(noteEditorOption))
        parser.showHelp(2);

    // The selection band and handle fill (80), the band's edge and label frame (100), the
    // label text (120) and box (150) and the vertex markers (280) of the sample theme; a
    // note takes the platform theme's edit, panel and note colours (100-150, 220).
    if (parser.isSet(noteOption) || parser.isSet(noteEditorOption))
        useDemoColours("100\t255,255,255\n103\t10,30,55,24\n110\t18,22,30\n150\t243,246,250\n220\t255,248,200\n");
    else
        useDemoColours("80\t0,80,140\n100\t255,255,255\n120\t250,250,250\n150\t0,60,115\n280\t0,92,153\n");
    // The modes are tried in a fixed order and the first one set wins: paths, cutout, note-editor,
    // note, on-map, text-on-curve. With both --paths and --note, only the paths are written.
    if (parser.isSet(pathsOption)) {
        const QString folder = parser.value(pathsOption);
        QString error;
        // writePaths() fills `error` whenever it fails, so an empty text means that the folder
        // could not be made.
        if (!QDir().mkpath(folder) || !writePaths(folder, &error))
            return fail(error.isEmpty() ? QStringLiteral("cannot make %1").arg(folder) : error);
        return 0;
    }
    if (parser.isSet(cutOutOption)) {
        QString error;
        if (parser.positionalArguments().size() != 1)
            parser.showHelp(2);
        // Here the option's value is the picture to write and the positional argument is the map
        // index.
        if (!copyCutOut(parser.positionalArguments().first(), parser.value(cutOutOption), &error))
            return fail(error);
        return 0;
    }
    if (parser.isSet(noteEditorOption)) {
        QString error;
        if (!showNoteEditor(parser.value(noteEditorOption), &error))
            return fail(error);
        return 0;
    }
    if (parser.isSet(noteOption)) {
        QString error;
        // The index may be left out: value(0) is then an empty string, and the note is shown over
        // an empty scene.
        if (!showNote(parser.positionalArguments().value(0), parser.value(noteOption), &error))
            return fail(error);
        return 0;
    }
    if (parser.isSet(mapOption)) {
        QString error;
        if (parser.positionalArguments().size() != 1)
            parser.showHelp(2);
        // The other way round from --cutout: the option names the map index, and the positional
        // argument is the picture.
        if (!drawOnMap(parser.value(mapOption), parser.positionalArguments().first(), &error))
            return fail(error);
        return 0;
    }
    if (parser.isSet(curveOption)) {
        if (!textOnCurve().save(parser.value(curveOption)))
            return fail(QStringLiteral("cannot write %1").arg(parser.value(curveOption)));
        return 0;
    }
    // No test for --item is needed: one mode is known to be set, and the six others have returned
    // by now.
    const QImage one = selectedItem(1.0);
    const QImage two = selectedItem(2.0);
    // The two pictures stand side by side, 220 + 440 = 660 wide and as high as the larger one,
    // 280. The white fill covers the part below the smaller picture, which would otherwise be
    // undefined.
    QImage both(one.width() + two.width(), two.height(), QImage::Format_ARGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, one);
    painter.drawImage(one.width(), 0, two);
    painter.end();
    if (!both.save(parser.value(itemOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(itemOption)));
    return 0;
}
