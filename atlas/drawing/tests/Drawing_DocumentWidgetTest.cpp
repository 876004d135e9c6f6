// The drawing of one view in a scene file: what is written in which order, what each
// element reads back as, the history after loading, the cut-out cards of a document and
// the snapshotPicture pop-ups.
#include "BildItem2.h"
#include "BildLabelItem.h"
#include "BoxAnswerer.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "LegendWriter.h"
#include "MapInfoExt.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "SnapShotItem.h"
#include "TSizes.h"
#include "TestServices.h"
#include "TextContent.h"
#include "VLMapManager.h"
#include "VelmoraResources.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Opens addItem to the tests and gives it a default position, for cases where the place of an item
// does not matter.
class Manager : public PaintItemManager
{
public:
    void add(MyAbstractContent *item, QPointF pos = QPointF(100, 100)) { addItem(item, pos); }
};

// The labels stand in the drawing's scene, as the path tool and the reader put them.
GraphicsPathItem *distancePath(QGraphicsScene *scene)
{
    // Three points make two segments, and each segment gets one label. The path itself is not put
    // in the scene here; the caller hands it to the manager.
    auto *path = new GraphicsPathItem;
    path->setPathType(PaintItem::Line);
    QPainterPath shape(QPointF(0, 0));
    shape.lineTo(80, 40);
    shape.lineTo(160, 10);
    path->setPath(shape);
    // Width 3 with round ends and corners is what the reading test expects back, so a change here
    // has to be made there too.
    path->setPen(QPen(QBrush(Qt::red), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QString &label : {QStringLiteral("120 km"), QStringLiteral("240 km")}) {
        auto *text = new GraphicsSimpleTextItem;
        text->setText(label);
        // A label needs both calls: the scene shows it, and the child list ties it to the path, so
        // that it is written and read with the path.
        scene->addItem(text);
        path->addToChildList(text);
    }
    return path;
}

TextContent *curvedText()
{
    auto *text = new TextContent;
    text->setText(QStringLiteral("Hauptstädte"));
    // Set before the item is added; the reading test expects the flag to be true on the text that
    // comes back.
    text->undoable = true;
    return text;
}

QImage snapshotPicture(int width, int height)
{
    // One plain colour lets a single pixel tell the picture from the white frame around it: (30,
    // 120, 200) inside, white outside.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

QStringList childTagNames(const QDomElement &element)
{
    // Turns the children of an element into short strings in document order. An item holding a
    // path gives "item/path", a snapshots element with two cards gives "snapshots/2", and other
    // elements give their bare tag.
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString tag = child.tagName();
        if (tag == QLatin1String("item"))
            tag += QLatin1Char('/') + child.firstChildElement().tagName();
        // Counts the cards at any depth below the element, so their number is checked along with
        // their place in the order.
        if (tag == QLatin1String("snapshots"))
            tag += QLatin1Char('/') + QString::number(child.elementsByTagName(QStringLiteral("snapshot")).size());
        tags << tag;
    }
    return tags;
}

// The written text with every stored item snapshotPicture taken out.
QString withoutPictures(QDomDocument document)
{
    // The node list follows the document, so removing from the end keeps the smaller indexes
    // valid. Copies of a QDomDocument share their nodes: the removal also shows in the caller's
    // document, although the parameter is passed by value.
    const QDomNodeList images = document.elementsByTagName(QStringLiteral("pixelimage"));
    for (int i = images.size() - 1; i >= 0; --i)
        images.at(i).parentNode().removeChild(images.at(i));
    return document.toString();
}

// The catalogue of a running product that knows a few maps.
class Catalogue
{
public:
    void addMap(const QString &id, const QString &legendPath)
    {
        // The same id serves as the entry's digiId, its id and its key in the table, so a lookup
        // by either form finds the one entry.
        auto *entry = new MapInfoExt;
        entry->digiId = id;
        entry->id = id;
        entry->legendePath = legendPath;
        maps.tables().mapInfos.insert(id, entry);
    }

    VLMapManager maps;
};

// The files this process holds open that lie in `folder`.
QStringList openFilesIn(const QString &folder)
{
    QStringList open;
    // The links under /proc/self/fd name resolved paths. Without the canonical form, a temporary
    // folder reached through a symbolic link would match none of them and the list would be empty.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Each entry here is a link from one open descriptor to its target. The folder exists on
    // Linux; where it is absent the loop has nothing to go through and the result is empty.
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(canonical))
            open << target;
    }
    return open;
}

// Holds one scene with its view and manager, and the document last written. Tests fill the
// manager, call write() for the info element, change that element if they need to and give it back
// to fromXml() of this or another manager.
class DrawingDocument : public testing::Test
{
protected:
    static void SetUpTestSuite() { initVelmoraResources(); }

    DrawingDocument()
    {
        // The view, the scene rectangle and the first two values of sizes agree on 1000 by 700;
        // keep them in step when changing one.
        view.resize(1000, 700);
        view.setScene(&scene);
        scene.setSceneRect(0, 0, 1000, 700);
        manager.setScene(&scene);
    }

    QDomElement write()
    {
        // Each call starts a new document, so nothing of an earlier write is left in it. A test
        // that still needs the earlier one keeps its own QDomDocument handle, which goes on
        // sharing the old nodes.
        document = QDomDocument();
        QDomElement info = document.createElement(QStringLiteral("info"));
        document.appendChild(info);
        manager.toXml(info, &sizes);
        return info;
    }

    // Names in the manager's own order, which the tests compare as a list. The cast is not
    // checked, so each paint item has to be an AbstractContent.
    QStringList names() const
    {
        QStringList found;
        for (QGraphicsItem *item : manager.paintItems())
            found << dynamic_cast<AbstractContent *>(item)->name;
        return found;
    }

    // A drawing of every kind: a distance path with labels, a curved text, a stamp, a
    // locked note, two cards and one pop-up.
    void drawEverything()
    {
        // The order of these calls decides the order of the elements expected in the writing test:
        // path, text, stamp, note. Cards and pop-ups follow them whatever the order of the calls.
        manager.add(distancePath(&scene));
        manager.add(curvedText(), QPointF(300, 200));
        auto *stamp = new LabelItem(QString(), QPixmap::fromImage(snapshotPicture(24, 24)));
        stamp->showcontrols = false; // as the stamp tool makes it
        manager.add(stamp, QPointF(400, 300));
        auto *note = new NotizItem5(&view);
        note->notizWidget()->setTitle(QStringLiteral("Berlin"));
        note->notizWidget()->document()->setPlainText(QStringLiteral("Hauptstadt"));
        note->notizWidget()->allLock(true);
        manager.add(note, QPointF(500, 300));
        // The two cards differ in size and place, so a mix-up between them would show when the
        // written documents are compared.
        manager.showSnapShot(QPointF(100, 400), snapshotPicture(120, 80));
        manager.showSnapShot(QPointF(300, 400), snapshotPicture(100, 60));
        manager.showBildItem(QStringLiteral("K_0000000000001_bild"), QPixmap::fromImage(snapshotPicture(200, 100)),
                             QStringLiteral("Klima"));
    }

    // Members are built from top to bottom and destroyed in reverse: the services are there before
    // the scene and the manager, and the manager goes before the view and the scene it works on.
    TestServices services{1.0};
    QGraphicsScene scene;
    QGraphicsView view;
    Manager manager;
    TSizes sizes{1000, 700, 4000, 2800};
    QDomDocument document;
};

TEST_F(DrawingDocument, WritesItemsInRegistryOrderThenCardsThenShownPopUps)
{
    // An empty drawing writes no child at all, not even an empty snapshots element.
    EXPECT_TRUE(childTagNames(write()).isEmpty());
    drawEverything();
    // The second pop-up is hidden before writing, so the single "grafik" expected below shows that
    // hidden pop-ups are left out.
    manager.showBildItem(QStringLiteral("zweites"), QPixmap::fromImage(snapshotPicture(20, 20)), QStringLiteral("weg"));
    manager.bildItem(QStringLiteral("zweites"))->hide();
    const QDomElement info = write();
    // The text stands directly under info, while path, stamp and note are each wrapped in an item
    // element. The two cards share one snapshots element.
    EXPECT_EQ(childTagNames(info), QStringList({"item/path", "text", "item/object", "item/notiz", "snapshots/2", "grafik"}));
    const QDomElement grafik = info.firstChildElement(QStringLiteral("grafik"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("id")), QStringLiteral("K_0000000000001_bild"));
    EXPECT_EQ(grafik.attribute(QStringLiteral("name")), QStringLiteral("Klima"));
    // A pop-up is stored by its id and caption alone. Its picture is not in the document and has
    // to be found again by the id when reading.
    EXPECT_TRUE(grafik.firstChildElement(QStringLiteral("image")).isNull());
    EXPECT_TRUE(grafik.firstChildElement(QStringLiteral("object")).isNull());
}

TEST_F(DrawingDocument, ReadingMakesEachKindUnderFreshNames)
{
    manager.add(distancePath(&scene));
    manager.add(curvedText());
    auto *note = new NotizItem5(&view);
    manager.add(note, QPointF(500, 300));
    QDomElement info = write();
    // Stored names are not used, unknown elements and unknown kinds are skipped.
    for (QDomElement child = info.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        child.firstChildElement().setAttribute(QStringLiteral("name"), QStringLiteral("Fremd"));
    info.appendChild(document.createElement(QStringLiteral("unbekannt")));
    QDomElement odd = document.createElement(QStringLiteral("item"));
    odd.appendChild(document.createElement(QStringLiteral("kreis")));
    info.appendChild(odd);

    // The unknown element and the unknown kind must not make reading fail, so the answer is still
    // true.
    ASSERT_TRUE(manager.fromXml(info, &sizes));
    // The manager still held the three items it wrote. Three names, not six, show that reading
    // replaces them, and none of them is "Fremd".
    EXPECT_EQ(names(), QStringList({"Path", "Text", "Notiz"}));
    ASSERT_EQ(manager.paintItems().size(), 3);
    auto *path = dynamic_cast<GraphicsPathItem *>(manager.paintItems().at(0));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->getChildList().size(), 2);
    EXPECT_TRUE(path->isFinished());
    EXPECT_FALSE(path->path().isEmpty());
    // The outline has to enclose the drawn line after reading as well, so it cannot be left empty.
    EXPECT_TRUE(path->outline().boundingRect().contains(path->path().boundingRect()));
    // The drawing tools' round ends and corners come back as drawn.
    EXPECT_EQ(path->pen().capStyle(), Qt::RoundCap);
    EXPECT_EQ(path->pen().joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(path->pen().width(), 3);
    auto *text = dynamic_cast<TextContent *>(manager.paintItems().at(1));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->undoable);
    EXPECT_EQ(text->getText(), QStringLiteral("Hauptstädte"));
}

TEST_F(DrawingDocument, ARestoredPathsLabelsGoWithTheDrawingLayer)
{
    manager.add(distancePath(&scene));
    const QDomElement info = write();
    QList<QPointer<QGraphicsObject>> labels;
    {
        // A second manager on the same scene reads the path. The first keeps its own path and
        // labels, so the pointers below follow just the labels made by this reading.
        Manager layer;
        layer.setScene(&scene);
        ASSERT_TRUE(layer.fromXml(info, &sizes));
        auto *path = dynamic_cast<GraphicsPathItem *>(layer.paintItems().value(0));
        ASSERT_TRUE(path);
        for (QGraphicsItem *child : path->getChildList()) {
            EXPECT_EQ(child->scene(), &scene); // shown with their path
            // A QPointer turns null when its object is deleted, so the labels can be checked after
            // the layer is gone without touching freed memory.
            labels << QPointer<QGraphicsObject>(child->toGraphicsObject());
        }
        ASSERT_EQ(labels.size(), 2);
        // As a map view goes: its drawing leaves the scene, then the layer is deleted.
        layer.setScene(nullptr);
    }
    // The scene is still alive here, so the labels cannot have been deleted along with it; the
    // layer had to take them away.
    for (const QPointer<QGraphicsObject> &label : labels)
        EXPECT_TRUE(label.isNull());
}

TEST_F(DrawingDocument, AStampReadsBackEditableWithoutControls)
{
    auto *stamp = new LabelItem(QString(), QPixmap::fromImage(snapshotPicture(24, 24)));
    // Both flags start as the opposite of what is expected after reading, so a reader that merely
    // carried them over would fail.
    stamp->showcontrols = true;
    stamp->showselection = false;
    manager.add(stamp);
    const QDomElement info = write();
    manager.fromXml(info, &sizes);
    ASSERT_EQ(manager.paintItems().size(), 1);
    auto *read = dynamic_cast<LabelItem *>(manager.paintItems().first());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->editable);
    EXPECT_TRUE(read->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(read->flags() & QGraphicsItem::ItemIsSelectable);
    EXPECT_FALSE(read->showcontrols);
    EXPECT_TRUE(read->showselection);
}

TEST_F(DrawingDocument, WriteReadWriteGivesTheSameDocument)
{
    drawEverything();
    QDomElement info = write();
    // Taken as text at once, because the later write() gives the member a new document.
    const QString first = withoutPictures(document);
    QDomDocument copy;
    // Going through text and a fresh parse makes the reader work on what a file would hold, not on
    // the nodes the writer has just built.
    ASSERT_TRUE(copy.setContent(document.toString()));
    ASSERT_TRUE(manager.fromXml(copy.documentElement(), &sizes));
    EXPECT_EQ(manager.snapShotItems().size(), 2);
    write();
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(withoutPictures(document).toStdString(), first.toStdString());
}

TEST_F(DrawingDocument, LoadingReplacesTheDrawingAndTheHistory)
{
    manager.add(distancePath(&scene));
    manager.add(curvedText());
    const QDomElement info = write();
    // This handle keeps the document with two items. The stamp added next is in the drawing but
    // not in the document, so it has to vanish on loading.
    QDomDocument kept = document;
    manager.add(new LabelItem(QString(), QPixmap::fromImage(snapshotPicture(8, 8))));
    manager.fromXml(kept.documentElement(), &sizes);
    EXPECT_EQ(names(), QStringList({"Path", "Text"}));
    // After loading, the history holds one step for each item read, in reading order: the first
    // undo takes the text, the second the path.
    manager.undo();
    EXPECT_EQ(names(), QStringList({"Path"}));
    manager.undo();
    EXPECT_TRUE(names().isEmpty());
    // With both steps undone nothing is left to undo, so the stamp and the steps from before
    // loading cannot come back.
    EXPECT_FALSE(manager.canUndoChanged());
}

TEST_F(DrawingDocument, SixCardsFromADocumentThenNoMore)
{
    manager.showSnapShot(QPointF(10, 10), snapshotPicture(50, 40));
    // Follows the very first card, to see later that loading deletes the old cards instead of
    // keeping them beside the new ones.
    QPointer<SnapShotItem> before = manager.snapShotItems().first();
    for (int i = 0; i < 3; ++i)
        manager.showSnapShot(QPointF(10, 10), snapshotPicture(50, 40));
    write();
    QDomElement snapshots = document.documentElement().firstChildElement(QStringLiteral("snapshots"));
    // Four written cards and two clones make six. The foreign element added after them must not
    // count as a seventh.
    for (int i = 0; i < 2; ++i)
        snapshots.appendChild(snapshots.firstChildElement().cloneNode());
    snapshots.appendChild(document.createElement(QStringLiteral("fremd")));
    manager.fromXml(document.documentElement(), &sizes);
    // Had the four old cards stayed, there would be ten now.
    EXPECT_EQ(manager.snapShotItems().size(), 6);
    EXPECT_TRUE(before.isNull());
    // Holds an Ok ready for a message box, which would otherwise wait for a user. The seventh card
    // is refused and the number stays at six.
    BoxAnswerer answerer({QMessageBox::Ok});
    manager.showSnapShot(QPointF(10, 10), snapshotPicture(50, 40));
    EXPECT_EQ(manager.snapShotItems().size(), 6);

    // A document without cards leaves the cards as they are.
    QDomDocument empty;
    empty.appendChild(empty.createElement(QStringLiteral("info")));
    manager.fromXml(empty.documentElement(), &sizes);
    EXPECT_EQ(manager.snapShotItems().size(), 6);
}

TEST_F(DrawingDocument, PopUpsAreFramedReusedAndStacked)
{
    manager.showBildItem(QStringLiteral("a"), QPixmap::fromImage(snapshotPicture(40, 30)), QStringLiteral("A"));
    ASSERT_EQ(manager.bildItems().size(), 1);
    BildItem2 *a = manager.bildItems().first();
    // The white frame adds 10 pixels on each side: 40 by 30 becomes 60 by 50. Pixel (5, 5)
    // therefore lies in the frame and (15, 15) in the picture.
    EXPECT_EQ(a->shownPicture().size(), QSize(60, 50));
    EXPECT_EQ(a->shownPicture().toImage().pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(a->shownPicture().toImage().pixelColor(15, 15), QColor(30, 120, 200));

    // Shown already: nothing changes.
    manager.showBildItem(QStringLiteral("a"), QPixmap::fromImage(snapshotPicture(10, 10)), QStringLiteral("B"));
    EXPECT_EQ(a->caption(), QStringLiteral("A"));
    EXPECT_EQ(a->shownPicture().size(), QSize(60, 50));

    manager.showBildItem(QStringLiteral("b"), QPixmap::fromImage(snapshotPicture(10, 10)), QStringLiteral("B"));
    ASSERT_EQ(manager.bildItems().size(), 2);
    BildItem2 *b = manager.bildItems().at(1);
    // Sends the signal a click would send. The clicked pop-up moves to 861, one above the other at
    // 860, although it was opened first.
    emit a->signalBildItemClicked(QStringLiteral("a"));
    EXPECT_EQ(a->pictureItem()->zValue(), 861);
    EXPECT_EQ(b->pictureItem()->zValue(), 860);

    // Resetting hides the pop-ups but keeps the objects, so the pointers a and b stay valid.
    manager.resetBildItems();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(manager.bildItem(QStringLiteral("c")), a) << "a free pop-up is reused";
    EXPECT_EQ(manager.bildItems().size(), 2);
}

TEST_F(DrawingDocument, PopUpsReadBackWithoutTheirPictureSource)
{
    manager.showBildItem(QStringLiteral("K_0000000000001_bild"), QPixmap::fromImage(snapshotPicture(40, 30)),
                         QStringLiteral("Klima"));
    QDomElement info = write();
    const QStringList ids{QString(), QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."),
                          QStringLiteral("K_0000000000001_bild")};
    // The written pop-up is taken out, so the elements made in the loop are the ones the reader
    // finds, with the usable id last.
    info.removeChild(info.firstChildElement(QStringLiteral("grafik")));
    for (const QString &id : ids) {
        QDomElement grafik = document.createElement(QStringLiteral("grafik"));
        grafik.setAttribute(QStringLiteral("id"), id);
        grafik.setAttribute(QStringLiteral("name"), QStringLiteral("Klima"));
        info.appendChild(grafik);
    }
    // Hides the pop-up shown at the start; one that is visible after reading must then come from
    // the document.
    manager.resetBildItems();
    manager.fromXml(info, &sizes);
    // Only the plain id is read; without a container the snapshotPicture is null but the
    // pop-up's caption is there.
    int shown = 0;
    // Hidden pop-ups stay in the list for reuse, so they are skipped here.
    for (BildItem2 *popup : manager.bildItems()) {
        if (!popup->isVisible())
            continue;
        ++shown;
        EXPECT_EQ(popup->id, QStringLiteral("K_0000000000001_bild"));
        EXPECT_EQ(popup->caption(), QStringLiteral("Klima"));
    }
    EXPECT_EQ(shown, 1);

    // The same ids are put to the check directly. An empty id, one with a slash and the bare ".."
    // fail, while a single dot and a hyphen inside a name are allowed.
    for (const QString &id : ids)
        EXPECT_EQ(PaintItemManager::isUsablePictureId(id), id == ids.last()) << id.toStdString();
    EXPECT_TRUE(PaintItemManager::isUsablePictureId(QStringLiteral("K_1.a-b")));
}

TEST(DrawingDocumentPictures, PopUpsReadTheirPicturesFromTheFirstMapsLegend)
{
    initVelmoraResources();
    // Declared first, so the folder is deleted last, after the manager and the catalogue that
    // refer to files in it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = QStringLiteral("570310_010_01_01");
    const QString second = QStringLiteral("570310_020_01_01");
    // Both legends hold an entry of the second map's id, each in its own colour.
    const QString shared = second + QStringLiteral("_020-010-001_L");
    const QString own = first + QStringLiteral("_020-010-001_L");
    LegendWriter firstLegend(first);
    // This entry is in the first legend alone, while the shared id is in both: green in the first
    // and red in the second. The colour of the pop-up then tells which file was read.
    firstLegend.addPicture(own, snapshotPicture(40, 30));
    QImage green(50, 20, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    firstLegend.addPicture(shared, green);
    ASSERT_TRUE(firstLegend.writeFile(folder.filePath(QStringLiteral("L_first.kxmaps"))));
    LegendWriter secondLegend(second);
    QImage red(50, 20, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    secondLegend.addPicture(shared, red);
    ASSERT_TRUE(secondLegend.writeFile(folder.filePath(QStringLiteral("L_second.kxmaps"))));
    TestServices services{1.0};
    // Outlives the manager declared below, which is given a pointer to its map manager.
    Catalogue catalogue;
    catalogue.addMap(first, folder.filePath(QStringLiteral("L_first.kxmaps")));
    catalogue.addMap(second, folder.filePath(QStringLiteral("L_second.kxmaps")));

    QGraphicsScene scene(0, 0, 1000, 700);
    QGraphicsView view(&scene);
    view.resize(1000, 700);
    PaintItemManager manager;
    manager.setScene(&scene);
    manager.setMapManager(&catalogue.maps);
    const TSizes sizes{1000, 700, 4000, 2800};
    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("info"));
    document.appendChild(info);
    // Three cases in one pass: an entry of the first map, one named after the second map, and one
    // that neither legend has. The caption ends in the last five characters of the id, "001_L" or
    // "fehlt".
    for (const QString &id : {own, shared, first + QStringLiteral("_fehlt")}) {
        QDomElement grafik = document.createElement(QStringLiteral("grafik"));
        grafik.setAttribute(QStringLiteral("id"), id);
        grafik.setAttribute(QStringLiteral("name"), QStringLiteral("Bild ") + id.right(5));
        info.appendChild(grafik);
    }
    ASSERT_TRUE(manager.fromXml(info, &sizes));
    // Reading must not leave the legend open.
    EXPECT_TRUE(openFilesIn(folder.path()).isEmpty()) << "the legend is closed after the pass";

    QHash<QString, BildItem2 *> shown;
    for (BildItem2 *popup : manager.bildItems()) {
        if (popup->isVisible())
            shown.insert(popup->id, popup);
    }
    // Has to stop the test on failure, since value() gives a null pointer for an id that is not
    // shown and the lines below follow it.
    ASSERT_EQ(shown.size(), 3);
    // The snapshotPicture inside its white frame of 10 pixels.
    const auto inner = [&](const QString &id) { return shown.value(id)->shownPicture().toImage().pixelColor(15, 15); };
    EXPECT_EQ(shown.value(own)->shownPicture().size(), QSize(60, 50));
    EXPECT_EQ(inner(own), QColor(30, 120, 200));
    // The second map's id is read from the first map's legend, opened once for the pass.
    EXPECT_EQ(inner(shared), QColor(0, 160, 0));
    EXPECT_EQ(shown.value(shared)->caption(), QStringLiteral("Bild 001_L"));
    // A missing entry gives no snapshotPicture, but the pop-up is there with its caption.
    EXPECT_EQ(shown.value(first + QStringLiteral("_fehlt"))->caption(), QStringLiteral("Bild fehlt"));
    // With no picture the frame alone is left: 0 plus 10 on each side gives 20 by 20.
    EXPECT_EQ(shown.value(first + QStringLiteral("_fehlt"))->shownPicture().size(), QSize(20, 20));

    // Another pass that starts with the second map reads its own legend.
    manager.resetBildItems();
    // The element before the last one is the shared entry. Moved to the front, it makes the order
    // shared, own, missing, so the pass now starts with an id of the second map.
    info.insertBefore(info.lastChildElement(QStringLiteral("grafik")).previousSiblingElement(), info.firstChild());
    ASSERT_EQ(info.firstChildElement().attribute(QStringLiteral("id")), shared);
    manager.fromXml(info, &sizes);
    // Red instead of green: the first id of a pass decides which legend is used, and nothing of
    // the earlier pass is kept.
    EXPECT_EQ(manager.bildItem(shared)->shownPicture().toImage().pixelColor(15, 15), QColor(200, 0, 0));
    EXPECT_TRUE(openFilesIn(folder.path()).isEmpty());
}

} // namespace
