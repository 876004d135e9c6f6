// The note window: its "notiz" element, its anchor dot, lock and buttons, links in its body
// and its title.
#include "AnchorPointW.h"
#include "ClickLabel.h"
#include "LineDialogAnswerer.h"
#include "NoteLeaderLine.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemBasis.h"
#include "RecordingViewCursor.h"
#include "StyleServices.h"
#include "TestServices.h"
#include "TextBrowser.h"
#include "VelmoraResources.h"

#include <QDesktopServices>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records the URLs the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // QDesktopServices looks up a handler by scheme and calls the slot by its name, so open() has
    // to stay a slot that takes a QUrl. Schemes a note must refuse are registered too: a link
    // opened by mistake is then recorded and fails the test instead of starting a program.
    UrlRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "velmora"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Handlers are registered for the whole process. The list has to match the one in the
    // constructor, so that later tests don't meet a recorder that is gone.
    ~UrlRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto", "file", "velmora"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Kept in call order with repeats, so a test can tell a link opened once from one opened
    // twice.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// The element is a handle into the caller's document, which therefore has to be kept for as long
// as the element is read. The parse result is dropped, so the XML passed in must be well-formed.
QDomElement noteElement(QDomDocument &document, const QString &xml)
{
    document.setContent(xml);
    return document.documentElement();
}

// Gives each test its own services, scene and view. Notes and items made in a test body are
// destroyed before these members, so the view and scene they were given are still there when they
// go.
class NoteWindow : public testing::Test
{
protected:
    // Runs once before the first test of the suite, not once per test.
    static void SetUpTestSuite() { initVelmoraResources(); }

    // View and scene have the same size, which is also the first pair of sizes. A position divided
    // by 800 or 600 thus gives the fraction that the document elements hold.
    NoteWindow()
    {
        view.resize(800, 600);
        view.setScene(&scene);
        scene.setSceneRect(0, 0, 800, 600);
    }

    // Searches all descendants by object name and gives null for an unknown one. The tests use the
    // result unchecked, so renaming a button in the note means renaming it here.
    ClickLabel *button(NotizWidget &note, const char *name)
    {
        return note.findChild<ClickLabel *>(QLatin1String(name));
    }

    // Declared first, so it is set up before scene and view and outlives both.
    TestServices services{1.0};
    QGraphicsScene scene;
    QGraphicsView view;
    // The second pair is twice the first, which makes a mix-up visible: 200 of 800 is 0.25, but
    // 200 of 1600 would be 0.125.
    const TSizes sizes{800, 600, 1600, 1200};
};

TEST_F(NoteWindow, WritesItsElementAndReadsItBack)
{
    NotizItem5 item(&view);
    NotizWidget *note = item.notizWidget();
    note->setTitle(QStringLiteral("Alpen"));
    note->document()->setHtml(QStringLiteral("<p>Hohe <b>Berge</b></p>"));
    note->setGeometry(200, 150, 300, 240);
    // The item has to join the scene before it is written: its anchor dot exists only from then
    // on, and the "anchor" element is checked below.
    scene.addItem(&item);
    note->allLock(true);

    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("info"));
    document.appendChild(info);
    item.toXml(info, &sizes);
    // The note writes its own element only, without the common item part.
    ASSERT_EQ(info.childNodes().size(), 1);
    const QDomElement written = info.firstChildElement(QStringLiteral("notiz"));
    EXPECT_EQ(written.firstChildElement(QStringLiteral("titel")).text(), QStringLiteral("Alpen"));
    const QDomElement text = written.firstChildElement(QStringLiteral("text"));
    EXPECT_EQ(text.attribute(QStringLiteral("width")), QStringLiteral("300"));
    EXPECT_EQ(text.attribute(QStringLiteral("height")), QStringLiteral("240"));
    // The body is HTML, stored as one CDATA section, so its tags don't become child elements of
    // the document.
    EXPECT_TRUE(text.firstChild().isCDATASection());
    EXPECT_TRUE(text.text().contains(QStringLiteral("Berge")));
    EXPECT_EQ(written.firstChildElement(QStringLiteral("minmax")).text(), QStringLiteral("0"));
    EXPECT_EQ(written.firstChildElement(QStringLiteral("locked")).text(), QStringLiteral("1"));
    const QDomElement pos = written.firstChildElement(QStringLiteral("pos"));
    // 200 / 800 and 150 / 600 both give 0.25.
    EXPECT_EQ(pos.firstChildElement(QStringLiteral("x")).text(), QStringLiteral("0.25"));
    EXPECT_EQ(pos.firstChildElement(QStringLiteral("y")).text(), QStringLiteral("0.25"));
    EXPECT_FALSE(written.firstChildElement(QStringLiteral("anchor")).isNull());

    // This item is never added to a scene: title, text, geometry and lock have to come back from
    // the element alone.
    NotizItem5 read(&view);
    EXPECT_TRUE(read.fromXml(written, &sizes));
    NotizWidget *back = read.notizWidget();
    EXPECT_EQ(back->title(), QStringLiteral("Alpen"));
    EXPECT_TRUE(back->document()->toPlainText().contains(QStringLiteral("Hohe Berge")));
    // The way back from the fractions: 0.25 * 800 = 200 and 0.25 * 600 = 150, with width and
    // height taken as plain pixels.
    EXPECT_EQ(back->geometry(), QRect(200, 150, 300, 240));
    EXPECT_TRUE(back->isLocked());
    EXPECT_FALSE(back->isMinimized());
}

// An empty title is read as "unbenannt". A missing "minmax" means an open note, and a missing
// width and height leave the size the note already had.
TEST_F(NoteWindow, ReadsHandWrittenElementsWithTheirDefaults)
{
    struct Row {
        const char *name;
        const char *xml;
        QString title;
        bool minimized;
        QSize restoredSize; // the size after maximize(), or the size itself
    } const rows[] = {
        {"empty title", "<notiz><titel/><text width='320' height='200'>x</text></notiz>", "unbenannt", false,
         {320, 200}},
        {"minimised with a size", "<notiz><titel>A</titel><text width='330' height='210'>x</text><minmax>1</minmax></notiz>",
         "A", true, {330, 210}},
        {"minimised without a size", "<notiz><titel>B</titel><text>x</text><minmax>1</minmax></notiz>", "B", true,
         {250, 180}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        NotizWidget note(&view);
        // The size to fall back on. The third row names no width or height, so maximize() has to
        // return to exactly these 250 by 180 pixels.
        note.resize(250, 180);
        QDomDocument document;
        EXPECT_TRUE(note.fromXml(noteElement(document, QLatin1String(row.xml)), &sizes));
        EXPECT_EQ(note.title(), row.title);
        EXPECT_EQ(note.isMinimized(), row.minimized);
        if (row.minimized) {
            // Pending events are delivered first, so maximize() is tried on a note whose folding
            // has been carried out.
            QCoreApplication::processEvents();
            note.maximize();
        }
        EXPECT_EQ(note.size(), row.restoredSize);
    }

    // A negative height ends at the minimum height: -5 becomes 90, while the valid width of 300 is
    // taken as it is.
    NotizWidget negative(&view);
    negative.setMinimumHeight(90);
    QDomDocument document;
    negative.fromXml(noteElement(document, QStringLiteral("<notiz><text width='300' height='-5'>x</text></notiz>")),
                     &sizes);
    EXPECT_EQ(negative.size(), QSize(300, 90));
}

TEST_F(NoteWindow, ASavedMinimisedNoteWritesTheSizeItHadBefore)
{
    NotizWidget note(&view);
    note.resize(340, 260);
    note.minimize();
    QCoreApplication::processEvents();
    // Shows that the note really has shrunk. Otherwise the 260 expected below could simply be its
    // current height.
    EXPECT_LT(note.height(), 260);
    QDomDocument document;
    QDomElement info = document.createElement(QStringLiteral("info"));
    note.toXml(info, &sizes);
    // The unnamed firstChildElement() is the note's own element, the single child written into
    // info.
    const QDomElement text = info.firstChildElement().firstChildElement(QStringLiteral("text"));
    EXPECT_EQ(text.attribute(QStringLiteral("width")), QStringLiteral("340"));
    EXPECT_EQ(text.attribute(QStringLiteral("height")), QStringLiteral("260"));
    EXPECT_EQ(info.firstChildElement().firstChildElement(QStringLiteral("minmax")).text(), QStringLiteral("1"));
}

TEST_F(NoteWindow, MinimisingFoldsTheNoteToItsHeader)
{
    NotizWidget note(&view);
    // isVisible() is true only when the parents are shown too. With a hidden view the check on the
    // folded body would pass for the wrong reason and the one after unfolding would fail.
    view.show();
    note.resize(300, 250);
    // Calling clicked() directly takes the place of a mouse click on the label.
    button(note, "lblMinimize")->clicked(true);
    EXPECT_TRUE(note.isMinimized());
    QCoreApplication::processEvents();
    const QWidget *header = note.findChild<QWidget *>(QStringLiteral("header"));
    // The folded height is the header plus 4 pixels: a header of 30 would give 34. It is also the
    // minimum height, so the note can't be made lower than its header.
    EXPECT_EQ(note.minimumHeight(), header->height() + 4);
    EXPECT_EQ(note.height(), note.minimumHeight());
    EXPECT_FALSE(note.findChild<TextBrowser *>()->isVisible());

    button(note, "lblMinimize")->clicked(true);
    EXPECT_FALSE(note.isMinimized());
    // No events are processed before this check: unfolding has to restore the size at once.
    EXPECT_EQ(note.size(), QSize(300, 250));
    EXPECT_TRUE(note.findChild<TextBrowser *>()->isVisible());
}

TEST_F(NoteWindow, ATextReadBeforeTheSceneGivesTheAnchorItsPlaceAtTheFirstSceneChange)
{
    NotizItem5 item(&view);
    QDomDocument document;
    // The position is read while there is no scene and no dot. The item has to keep the fractions
    // until it gets a scene.
    item.fromXml(noteElement(document, QStringLiteral("<notiz><titel>C</titel>"
                                                      "<anchor><pos rel='1'><x>0.5</x><y>0.25</y></pos></anchor>"
                                                      "</notiz>")),
                 &sizes);
    EXPECT_EQ(item.anchorPoint(), nullptr);
    scene.addItem(&item);
    ASSERT_NE(item.anchorPoint(), nullptr);
    EXPECT_EQ(item.anchorPoint()->scene(), &scene);
    // Unlocked dots take the scene size for their fractions.
    EXPECT_EQ(item.anchorPoint()->pos(), QPointF(400, 150));
}

TEST_F(NoteWindow, ANoteFromTheToolGetsItsDotBelowItsLowerLeftCorner)
{
    view.show();
    NotizItem5 item(&view);
    NotizWidget *note = item.notizWidget();
    note->setGeometry(300, 100, 200, 150);
    scene.addItem(&item);
    AnchorPointW *dot = item.anchorPoint();
    ASSERT_NE(dot, nullptr);
    // QRect::bottom() is the last row inside, 100 + 150 - 1 = 249. The dot lies 25 pixels left of
    // the note's left edge and 25 below that row: 300 - 25 = 275 and 249 + 25 = 274.
    EXPECT_EQ(dot->pos(), QPointF(275, 274));
    EXPECT_TRUE(note->isVisible());
    // arrow() gives a plain line item. The cast yields null for any other kind of line, and the
    // assertion then stops the test before it is used.
    auto *line = dynamic_cast<NoteLeaderLine *>(dot->arrow());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->scene(), &scene);
    // The line's ends are in its own coordinates, so they are mapped to the scene before they are
    // compared. p1 is the end at the dot, p2 the end at the note.
    EXPECT_EQ(line->mapToScene(line->line().p1()), QPointF(275, 274));
    EXPECT_EQ(line->mapToScene(line->line().p2()), line->noteCentre());

    // Moving the window brings the line's far end along.
    note->move(350, 120);
    EXPECT_EQ(line->mapToScene(line->line().p2()), line->noteCentre());

    // Removing the anchor deletes dot and line and hides the window; the next scene gives a new one.
    item.removeAnchor();
    EXPECT_EQ(item.anchorPoint(), nullptr);
    int topLevel = 0;
    // Child items are left out of the count. The one item without a parent that may remain is the
    // note item itself, so a forgotten dot or line would raise the count to 2.
    for (const QGraphicsItem *left : scene.items())
        topLevel += left->parentItem() ? 0 : 1;
    EXPECT_EQ(topLevel, 1);
    EXPECT_FALSE(note->isVisible());
}

TEST_F(NoteWindow, LockingTheNote)
{
    view.show();
    NotizItem5 item(&view);
    NotizWidget *note = item.notizWidget();
    // Locking also reaches the anchor dot, which the item has only once it is in a scene.
    scene.addItem(&item);
    note->allLock(true);
    EXPECT_FALSE(note->findChild<QToolButton *>(QStringLiteral("titleBtn"))->isVisible());
    EXPECT_FALSE(note->findChild<QSizeGrip *>()->isVisible());
    EXPECT_FALSE(button(*note, "lblEdit")->isEnabled());
    EXPECT_FALSE(button(*note, "lblEdit")->pixmap().isNull());
    // The edit and lock buttons show pictures of the same height in the locked state, and the
    // disabled edit button keeps its picture.
    EXPECT_EQ(button(*note, "lblSchloss")->pixmap().height(), button(*note, "lblEdit")->pixmap().height());
    EXPECT_FALSE(button(*note, "lblTrash")->isEnabled());
    EXPECT_FALSE(item.anchorPoint()->flags() & QGraphicsItem::ItemIsMovable);

    // A press on a locked note goes on to the map view under it, and the note stays put.
    struct PressCounter : QObject {
        int presses = 0;
        // Counts and returns false, so the view still handles the press as it would without the
        // filter.
        bool eventFilter(QObject *, QEvent *event) override
        {
            presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter;
    view.installEventFilter(&counter);
    // Drags by (40, 30) from the note's local point (5, 5) and returns how far the note moved.
    // Local and global positions shift by the same amount, so either can be used to work out the
    // distance.
    const auto drag = [note] {
        const QPoint start = note->pos();
        const QPoint global = note->mapToGlobal(QPoint(5, 5));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(note, &press);
        // A move has no button that caused it, only the held one in the last but one argument. For
        // the release below it is the other way round.
        QMouseEvent move(QEvent::MouseMove, QPointF(45, 35), global + QPoint(40, 30), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(note, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(45, 35), global + QPoint(40, 30), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(note, &release);
        return note->pos() - start;
    };
    // Far enough from the view's edges that the later drag to (140, 130) keeps the note inside.
    note->move(100, 100);
    EXPECT_EQ(drag(), QPoint(0, 0));
    EXPECT_EQ(counter.presses, 1);

    // A double click in the body still asks for the editor.
    QSignalSpy edit(note, &NotizWidget::signalEditRequested);
    // Emitted from the body directly, so the lock on the edit button plays no part. The request
    // has to get through and set the editing state although the note is locked.
    emit note->findChild<TextBrowser *>()->signalEdit(3);
    EXPECT_EQ(edit.size(), 1);
    EXPECT_TRUE(note->isEditing());

    note->allLock(false);
    EXPECT_TRUE(note->findChild<QToolButton *>(QStringLiteral("titleBtn"))->isVisible());
    EXPECT_TRUE(note->findChild<QSizeGrip *>()->isVisible());
    EXPECT_TRUE(item.anchorPoint()->flags() & QGraphicsItem::ItemIsMovable);
    // The same drag from the same place: only the lock has changed since the first one.
    EXPECT_EQ(drag(), QPoint(40, 30));
}

TEST_F(NoteWindow, TheLockButtonClosesTheEditorBeforeItToggles)
{
    NotizWidget note(&view);
    QStringList steps;
    // Notes the lock state at the moment the request arrives. "hide open" for the first click
    // shows that the request came before the lock was set; had the toggle come first, both entries
    // would be swapped.
    QObject::connect(&note, &NotizWidget::signalHideEditorRequested,
                     [&] { steps << (note.isLocked() ? QStringLiteral("hide locked") : QStringLiteral("hide open")); });
    button(note, "lblSchloss")->clicked(true);
    EXPECT_TRUE(note.isLocked());
    button(note, "lblSchloss")->clicked(true);
    EXPECT_FALSE(note.isLocked());
    EXPECT_EQ(steps, QStringList({QStringLiteral("hide open"), QStringLiteral("hide locked")}));
}

TEST_F(NoteWindow, TheTrashButtonDeletesTheNoteThroughItsLayer)
{
    view.show();
    PaintItemBasis layer;
    // The layer needs its scene before the note is added, because the anchor dot is made when the
    // item enters a scene.
    layer.setScene(&scene);
    auto *item = new NotizItem5(&view);
    layer.addPaintItem(item);
    // QPointer turns null when the widget is destroyed. This tells a note that is only hidden, as
    // after the trash button, from one that has been freed.
    QPointer<NotizWidget> note = item->notizWidget();
    ASSERT_NE(item->anchorPoint(), nullptr);
    // Watches the layer, not the note: the edit request has to be passed on, with the note's
    // window as its argument.
    QSignalSpy edit(&layer, &PaintItemBasis::signalEditNote);
    button(*note, "lblEdit")->clicked(true);
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit.first().first().value<NotizWidget *>(), note.data());

    button(*note, "lblTrash")->clicked(true);
    EXPECT_TRUE(layer.paintItems().isEmpty());
    // The anchor dot and its line leave the scene together with the note.
    EXPECT_TRUE(scene.items().isEmpty());
    EXPECT_FALSE(note->isVisible());
    // The deletion is a step: undo brings the note back with its anchor.
    layer.undo();
    ASSERT_EQ(layer.paintItems().size(), 1);
    EXPECT_NE(item->anchorPoint(), nullptr);
    // After the undo the note is back on the layer. Deleting it again leaves it to the history
    // alone, so that dropping the history is what frees it.
    layer.redo();
    // Forgetting the history frees the note and its window.
    layer.resetUndoRedo();
    EXPECT_TRUE(note.isNull());
}

TEST_F(NoteWindow, OnlyWebLinksAndFilesOfTheDataFolderOpen)
{
    // The files named below are not created in this folder, so the answer has to come from the
    // path and not from whether a file exists. The path with "/../" begins with the folder's name
    // but leads out of it, which a plain comparison of beginnings would miss.
    QTemporaryDir data;
    struct Row {
        QUrl url;
        bool opens;
    } const rows[] = {
        {QUrl(QStringLiteral("http://example.org/a")), true},
        {QUrl(QStringLiteral("https://example.org/b")), true},
        {QUrl(QStringLiteral("mailto:a@example.org")), false},
        {QUrl(QStringLiteral("ftp://example.org/c")), false},
        {QUrl(QStringLiteral("velmora://karte/1")), false},
        {QUrl::fromLocalFile(data.path() + QStringLiteral("/notes/a.pdf")), true},
        {QUrl::fromLocalFile(data.path() + QStringLiteral("/../outside.pdf")), false},
        {QUrl::fromLocalFile(QStringLiteral("/etc/passwd")), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url.toString().toStdString());
        // Called on the class without any note, with the data folder passed in.
        EXPECT_EQ(NotizWidget::isOpenableLink(row.url, data.path()), row.opens);
    }
}

TEST_F(NoteWindow, ALinkClickOpensTheWebPageOnceAndLeavesTheNoteAsItIs)
{
    UrlRecorder desktop;
    RecordingViewCursor cursor;
    NotizWidget note(&view);
    note.document()->setHtml(QStringLiteral("<a href='https://example.org/karte'>Karte</a> "
                                            "<a href='mailto:a@example.org'>Post</a> "
                                            "<a href='file:///etc/passwd'>Datei</a>"));
    // Taken through toHtml() as well, because QTextDocument writes its own form of the HTML.
    // Comparing with the string set above would fail even for an unchanged body.
    const QString html = note.document()->toHtml();
    auto *body = note.findChild<TextBrowser *>();
    // The signal is emitted directly, so a link need not be in the body: the last one isn't. One
    // of the four may open.
    for (const char *link : {"https://example.org/karte", "mailto:a@example.org", "file:///etc/passwd",
                             "velmora://karte/1"})
        emit body->anchorClicked(QUrl(QLatin1String(link)));
    // Comparing whole lists checks the number too: a page opened twice would fail.
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/karte"))});
    EXPECT_EQ(note.document()->toHtml(), html);
    // With openLinks on, QTextBrowser would follow a click itself and replace the note's text.
    // With openExternalLinks on, it would hand web links to the desktop on its own, in addition to
    // the note.
    EXPECT_FALSE(body->openLinks());
    EXPECT_FALSE(body->openExternalLinks());

    note.slotHoverMoveLink(true);
    // The cursor is read from the viewport, the widget that lies under the mouse in a scrolling
    // text view.
    EXPECT_EQ(body->viewport()->cursor().shape(), Qt::PointingHandCursor);
    note.slotHoverMoveLink(false);
    EXPECT_EQ(body->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NoteWindow, TheTitleIsAskedForOnlyWhileUnlocked)
{
    NotizWidget note(&view);
    note.setTitle(QStringLiteral("Alt"));
    QSignalSpy changed(&note, &NotizWidget::signalTitleChanged);
    note.allLock(true);
    note.slotTitleChangeBtnClicked(); // no dialog: the test would wait for an answer
    EXPECT_EQ(note.title(), QStringLiteral("Alt"));

    note.allLock(false);
    // The answer has to be prepared before the click, as the call doesn't return until the dialog
    // is closed.
    answerNextDialog(true, QString());
    note.slotTitleChangeBtnClicked();
    // An empty title is accepted from the dialog and stays empty, unlike an empty one read from a
    // document.
    EXPECT_EQ(note.title(), QString());
    // Exactly one signal also shows that the click on the locked note sent none. The assertion
    // guards first(), which needs an entry.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().first().toString(), QString());

    answerNextDialog(false, QString());
    note.slotTitleChangeBtnClicked();
    // A cancelled dialog reports no change, so the count stays at 1.
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(NoteWindow, TheTitleLineFitsItsText)
{
    // Made before the note, so that the note is built under a scale of 2.0 instead of the
    // fixture's 1.0.
    TestServices scaled{2.0};
    NotizWidget note(&view);
    note.setTitle(QStringLiteral("Vulkane der Erde"));
    QLineEdit *line = note.titelItem();
    const int textWidth = line->fontMetrics().horizontalAdvance(QStringLiteral("Vulkane der Erde"));
    // The width is twice the scale plus the text's width plus 10: a text of 150 pixels gives 4 +
    // 150 + 10 = 164. It is worked out from the line's own font, so it holds for whichever font
    // the machine uses.
    EXPECT_EQ(line->size(), QSize(int(2 * 2.0 + textWidth + 10), 40));
}

} // namespace

#include "NoteWindowWidgetTest.moc"
