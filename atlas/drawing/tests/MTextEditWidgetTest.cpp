/*
 * Exercises the rich-text editor and the text browser with real widgets, events and picture
 * requests. Most editor tests put something in and then compare the document, flattened by
 * contents() into a list of texts and pictures, with the expected list. Pasted pictures and files
 * are in the document when the call returns, with SizeDialogAnswerer serving the size dialogs,
 * whereas HTML arrives later. Tests that load HTML therefore wait until the override cursor is
 * gone, which marks the end of loading, and the fixture clears leftover cursors after each test.
 */
#include "ImageDataUri.h"
#include "ImageServer.h"
#include "LoadedHtml.h"
#include "MTextEdit.h"
#include "MouseEvents.h"
#include "SizeDialogAnswerer.h"
#include "TestServices.h"
#include "TextBrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// An editor that lets the tests paste and drop.
class TestEdit : public MTextEdit
{
public:
    using MTextEdit::canInsertFromMimeData;
    using MTextEdit::insertFromMimeData;
};

// The document as a list: runs of text, and "image <decoded size> <format named in the
// data URI>/<format of the data> (<size in the document>)" for every picture.
QStringList contents(QTextDocument *document)
{
    QStringList items;
    QString text;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                text += fragment.text();
                continue;
            }
            // Text is collected across fragments and blocks and is closed off only by a picture or
            // the end of the document. Differences in formatting alone therefore do not split an
            // item.
            if (!text.isEmpty())
                items << text;
            text.clear();
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            const LoadedHtml::DataUri uri = LoadedHtml::decode(format.name());
            // The document shows the picture from its own name.
            const QVariant shown = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
            // This check also runs on each poll when contents() is called inside waitUntil, so a
            // mismatch in a passing state is recorded as a failure too.
            EXPECT_EQ(qvariant_cast<QImage>(shown).size(), uri.image.size()) << shown.typeName();
            QBuffer buffer;
            buffer.setData(uri.bytes);
            // Read from the bytes themselves, so a data URI that names the wrong format shows up.
            // A JPG file gives "jpg/jpeg", the name in the URI followed by Qt's name for the data.
            const QByteArray dataFormat = QImageReader(&buffer).format();
            items << QStringLiteral("image %1x%2 %3/%4 (%5x%6)")
                         .arg(uri.image.width()).arg(uri.image.height())
                         .arg(uri.format, QString::fromLatin1(dataFormat))
                         .arg(format.width()).arg(format.height());
        }
        // A line break stands between blocks only, so a document with one paragraph ends without
        // one.
        if (block.next().isValid())
            text += QLatin1Char('\n');
    }
    if (!text.isEmpty())
        items << text;
    return items;
}

// What the window system sends for a double click: press and release, then the double
// click (QTest's double click alone has no press before it).
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// A failed ASSERT leaves only this function, and it requires a void return type. The caller
// carries on, with the failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class MTextEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps proxy settings of the system from coming between the editor and the ImageServer.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        services.setSettingFile(dir.filePath(QStringLiteral("VelmoraAtlas.conf")));
    }

    void TearDown() override
    {
        // Override cursors form a stack. A test that stops while HTML is loading may leave some on
        // it, and a later test would then wait in vain for the cursor to disappear.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    static bool waitUntil(const std::function<bool()> &condition)
    {
        // Runs the event loop while it waits, which the loading needs in order to proceed. It
        // returns as soon as the condition holds and gives up after 60 seconds.
        return QTest::qWaitFor(condition, 60000);
    }

    TestServices services;
    QTemporaryDir dir;
    ImageServer server;
};

struct MimeCase
{
    const char *name;
    std::function<QMimeData *(const QTemporaryDir &)> make;
    QList<SizeDialogAnswerer::Answer> answers;
    QList<QSizeF> dialogs;     // the sizes the dialogs open with
    QStringList inserted;      // the document when insertFromMimeData returns
    QStringList insertedLater; // the document once pasted HTML has arrived; empty: none
};

// Writes the files and lists their URLs in the given order, which is also the order expected in
// the document.
QMimeData *withUrls(const QTemporaryDir &dir, const QList<QPair<QString, QByteArray>> &files)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const auto &file : files) {
        writeFile(dir.filePath(file.first), file.second);
        urls << QUrl::fromLocalFile(dir.filePath(file.first));
    }
    data->setUrls(urls);
    return data;
}

TEST_F(MTextEditTest, InsertFromMimeData)
{
    using A = SizeDialogAnswerer;
    // The lambdas below capture this picture by reference, so it has to outlive the table.
    const QImage picture = filled(400, 300, QColor(10, 120, 200));
    const QList<MimeCase> cases = {
        {"picture, resized without keeping the ratio",
         [&](const QTemporaryDir &) {
             // Keeping the ratio would turn a width of 200 into 200 by 150. The data itself is
             // scaled as well, since the decoded size and the size in the document are both 200 by
             // 100.
             auto *data = new QMimeData;
             data->setImageData(picture);
             return data;
         },
         {A::confirm(200, 100)}, {QSizeF(400, 300)}, {"image 200x100 PNG/png (200x100)"}, {}},
        {"picture, size dialog cancelled",
         [&](const QTemporaryDir &) {
             // Cancelling the size dialog does not cancel the paste: the picture goes in at its
             // own size.
             auto *data = new QMimeData;
             data->setImageData(picture);
             return data;
         },
         {A::cancel()}, {QSizeF(400, 300)}, {"image 400x300 PNG/png (400x300)"}, {}},
        {"picture and HTML",
         [&](const QTemporaryDir &) {
             // The picture is there when the call returns, and the HTML follows behind it once it
             // has loaded. That is why this row has a second expected list.
             auto *data = new QMimeData;
             data->setImageData(picture);
             data->setHtml(QStringLiteral("<b>danach</b>"));
             return data;
         },
         {A::confirm(200, 100)}, {QSizeF(400, 300)}, {"image 200x100 PNG/png (200x100)"},
         {"image 200x100 PNG/png (200x100)", "danach"}},
        {"picture, text and picture files",
         [&](const QTemporaryDir &dir) {
             // Only the two pictures open a dialog, in file order. The text file between them goes
             // in as plain text.
             return withUrls(dir, {{"a.png", ImageServer::encoded(filled(40, 30, Qt::red), "PNG")},
                                   {"notes.txt", "Notiz"},
                                   {"b.JPG", ImageServer::encoded(filled(20, 10, Qt::blue), "JPG")}});
         },
         {A::confirm(40, 30), A::confirm(20, 10)}, {QSizeF(40, 30), QSizeF(20, 10)},
         {"image 40x30 png/png (40x30)", "Notiz", "image 20x10 jpg/jpeg (20x10)"}, {}},
        {"text file up to its first NUL byte",
         [&](const QTemporaryDir &dir) {
             // The literal is split before "e" because that letter is a hex digit and would be
             // read as part of the escape. The NUL is added separately, since a literal converted
             // to QByteArray would end at it.
             return withUrls(dir, {{"brief.dat", QByteArray("Gr\xc3\xbc\xc3\x9f" "e") + QByteArray(1, '\0') + "Rest"}});
         },
         {}, {}, {"Grüße"}, {}},
        {"plain text",
         [&](const QTemporaryDir &) {
             auto *data = new QMimeData;
             data->setText(QStringLiteral("einfach"));
             return data;
         },
         {}, {}, {"einfach"}, {}},
        {"picture file that does not decode",
         [&](const QTemporaryDir &dir) { return withUrls(dir, {{"kaputt.png", "no picture in here"}}); },
         {}, {}, {}, {}},
    };
    for (const MimeCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir files;
        TestEdit editor;
        std::unique_ptr<QMimeData> data(c.make(files));
        // Has to exist before the insertion, because the dialogs open and close within that call.
        SizeDialogAnswerer answerer(c.answers);

        // Holds for each row, even for the picture file that cannot be decoded. Such data is
        // accepted and then inserts nothing.
        ASSERT_TRUE(editor.canInsertFromMimeData(data.get()));
        editor.insertFromMimeData(data.get());

        EXPECT_EQ(contents(editor.document()), c.inserted);
        EXPECT_EQ(answerer.opened, c.dialogs);
        EXPECT_EQ(answerer.unexpected, 0);
        if (!c.insertedLater.isEmpty()) {
            EXPECT_TRUE(waitUntil([&] { return contents(editor.document()) == c.insertedLater; }))
                << contents(editor.document()).join(" | ").toStdString();
            // Waits for the loading to finish completely before the editor is destroyed and the
            // next row starts.
            EXPECT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
        }
    }
}

TEST_F(MTextEditTest, LoadedHtmlLandsAtTheCursorOfItsArrival)
{
    MTextEdit editor;
    editor.setPlainText(QStringLiteral("AnfangEnde"));
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);

    editor.loadHtml(server.url(QStringLiteral("/a/pic.png")).prepend(QStringLiteral("<img src=\"")) + QStringLiteral("\">"));

    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("AnfangEnde"));
    // The event loop has not run since loadHtml, so the HTML cannot have arrived yet. Position 6
    // is just behind "Anfang", and the picture is expected there and not at the end, where the
    // cursor stood when loading began.
    cursor.setPosition(6);
    editor.setTextCursor(cursor);

    ASSERT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
    EXPECT_EQ(contents(editor.document()),
              QStringList({"Anfang", "image 30x20 PNG/png (30x20)", "Ende"}));
}

TEST_F(MTextEditTest, EveryLoadHtmlCompletesOnce)
{
    MTextEdit editor;
    editor.loadHtml(QStringLiteral("<img src=\"%1\">").arg(server.url(QStringLiteral("/b/pic.png"))));
    editor.loadHtml(QStringLiteral("<b>zweitens</b>"));

    ASSERT_TRUE(waitUntil([] { return QApplication::overrideCursor() == nullptr; }));
    // The first HTML has to fetch a picture and the second does not, yet both appear once and in
    // the order of the calls.
    EXPECT_EQ(contents(editor.document()), QStringList({"image 24x16 PNG/png (24x16)", "zweitens"}));
    EXPECT_EQ(server.requests(QStringLiteral("/b/pic.png")), 1);
}

class MTextEditEventsTest : public MTextEditTest
{
protected:
    void SetUp() override
    {
        MTextEditTest::SetUp();
        QTextCursor cursor = editor.textCursor();
        QTextImageFormat picture;
        // The picture takes up a single character position, 0. The space follows at 1 and "Wort"
        // starts at 2, which the positions in the tests below rely on.
        picture.setName(ImageDataUri::fromImage(filled(60, 40, Qt::darkGreen), QStringLiteral("PNG")));
        picture.setWidth(60);
        picture.setHeight(40);
        cursor.insertImage(picture);
        cursor.insertText(QStringLiteral(" Wort"));
        editor.resize(300, 200);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }

    // The viewport point of a character's left edge, half a line down.
    QPoint at(int position, int dx)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        // cursorRect is in viewport coordinates, so the events have to be sent to the viewport and
        // not to the editor itself.
        const QRect rect = editor.cursorRect(cursor);
        return QPoint(rect.left() + dx, rect.center().y());
    }

    MTextEdit editor;
};

TEST_F(MTextEditEventsTest, DoubleClickOnAPictureAsksForItsSize)
{
    QSignalSpy doubleClicks(&editor, &MTextEdit::signalDoubleClick);
    // 45 pixels from the left edge is still inside the picture, which is 60 wide.
    doubleClick(editor.viewport(), at(0, 45));
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_FALSE(editor.textCursor().hasSelection());
}

TEST_F(MTextEditEventsTest, DoubleClickOnAWordSelectsIt)
{
    QSignalSpy doubleClicks(&editor, &MTextEdit::signalDoubleClick);
    doubleClick(editor.viewport(), at(3, 2));
    EXPECT_EQ(doubleClicks.count(), 0);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("Wort"));
}

TEST_F(MTextEditTest, EditorKeepsTheFocusInItsWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *editor = new MTextEdit;
    auto *other = new QLineEdit;
    layout->addWidget(editor);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget gets the keyboard focus only in an active window, so the focus steps have to wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }));

    other->setFocus();

    // Polled, because the editor may take the focus back only after setFocus has returned.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == editor; }));
}

class TextBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "Verweis" covers positions 0 to 6. Of the positions used below, 2 and 4 are therefore on
        // the link, and 15 and 20 are in the plain text.
        browser.setHtml(QStringLiteral("<p><a href=\"https://example.org/\">Verweis</a> und schlichter Text</p>"));
        browser.resize(300, 200);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }

    QPoint at(int position)
    {
        QTextCursor cursor(browser.document());
        cursor.setPosition(position);
        const QRect rect = browser.cursorRect(cursor);
        return QPoint(rect.left() + 2, rect.center().y());
    }

    TextBrowser browser;
};

TEST_F(TextBrowserTest, MouseMoveTellsWhetherALinkIsUnderTheMouse)
{
    QSignalSpy hover(&browser, &TextBrowser::signalHoverMoveLink);
    // Link and plain text alternate, so each move changes the state and a signal that repeats its
    // last value would be noticed.
    const QList<QPair<int, bool>> cases = {{2, true}, {15, false}, {4, true}, {20, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        MouseEvents::move(browser.viewport(), at(c.first), Qt::NoButton);
        ASSERT_FALSE(hover.isEmpty());
        EXPECT_EQ(hover.takeLast().at(0).toBool(), c.second);
    }
}

TEST_F(TextBrowserTest, DoubleClickIsAnEditRequest)
{
    QSignalSpy edits(&browser, &TextBrowser::signalEdit);
    doubleClick(browser.viewport(), at(15));
    // The helper sends a single click first, which must not count as an edit request of its own.
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toInt(), 3);
}

} // namespace
