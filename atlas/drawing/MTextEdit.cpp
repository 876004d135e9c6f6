/*
 * Turns pasted or dropped content into document content at the text cursor. insertFromMimeData
 * sorts it by kind: pictures go through the size dialog and become data URIs, other local files
 * are inserted as text, and HTML goes to a loader that reports back through slotSetNewDoc. One
 * loader serves one HTML at a time, so `m_loading` and the waiting list keep later ones in order.
 */
#include "MTextEdit.h"

#include "ImageDataUri.h"
#include "MyHtmlLoader.h"
#include "ResizeImageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>

MTextEdit::MTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

bool MTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    if (source->hasImage() || source->hasUrls() || source->hasText() || source->hasHtml())
        return true;
    return QTextEdit::canInsertFromMimeData(source);
}

QMimeData *MTextEdit::createMimeDataFromSelection() const
{
    return QTextEdit::createMimeDataFromSelection();
}

void MTextEdit::insertFromMimeData(const QMimeData *source)
{
    // Picture data wins over URLs when the source offers both, so the same picture is not inserted
    // twice. HTML is handled apart from this choice and may follow either.
    if (source->hasImage()) {
        dropImage(qvariant_cast<QImage>(source->imageData()), QStringLiteral("PNG"));
    } else if (source->hasUrls()) {
        const QList<QByteArray> formats = QImageReader::supportedImageFormats();
        for (const QUrl &url : source->urls()) {
            // Empty for a URL that is not a local file; such a URL then has no suffix, and
            // dropTextFile returns without inserting anything.
            const QString path = url.toLocalFile();
            const QString fileName = QFileInfo(path).fileName();
            const int dot = fileName.lastIndexOf(QLatin1Char('.'));
            // "Photo.JPG" gives "jpg", in lower case to match the reader's format names; "README"
            // gives nothing and is taken as text.
            const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
            if (!suffix.isEmpty() && formats.contains(suffix.toLatin1()))
                dropImage(QImage(path), suffix);
            else
                dropTextFile(url);
        }
    }
    if (source->hasHtml()) {
        // After the insertion above has returned, so that a picture comes first.
        const QString html = source->html();
        // The HTML is captured by value because the mime data need not outlive this call. With
        // `this` as context, the call is dropped if the editor is destroyed first.
        QTimer::singleShot(0, this, [this, html] { loadHtml(html); });
    }
    if (!source->hasImage() && !source->hasUrls() && !source->hasHtml())
        QTextEdit::insertFromMimeData(source);
}

void MTextEdit::dropImage(QImage image, const QString &format)
{
    // A file that holds no picture gives nothing to ask about and nothing to insert.
    if (image.isNull())
        return;
    const QSizeF size = ResizeImageDialog::getNewSize(this, image.width(), image.height());
    const int width = int(size.width());
    const int height = int(size.height());
    // The pixels themselves are resampled, not just shown smaller: 800 x 600 reduced to 400 x 300
    // is embedded with 400 x 300 pixels.
    if (width != image.width() || height != image.height())
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString uri = ImageDataUri::fromImage(image, format);
    if (uri.isEmpty())
        return;
    QTextImageFormat imageFormat;
    imageFormat.setName(uri);
    imageFormat.setWidth(image.width());
    imageFormat.setHeight(image.height());
    textCursor().insertImage(imageFormat);
}

void MTextEdit::dropTextFile(const QUrl &url)
{
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return;
    const QString text = MyHtmlLoader::fopenutf8(path);
    if (!text.isEmpty())
        textCursor().insertText(text);
}

void MTextEdit::loadHtml(QString html)
{
    // Set once for each HTML, also for one that has to wait. slotSetNewDoc restores it once for
    // each HTML inserted, so the override cursors stay balanced and the wait cursor lasts until
    // the queue is empty.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!m_loader) {
        m_loader = new MyHtmlLoader;
        m_loader->setParent(this);
        connect(m_loader, &MyHtmlLoader::signalLoadedFlush, this, &MTextEdit::slotSetNewDoc);
        m_loader->setImageTmpPath(QDir::tempPath() + QLatin1Char('/'));
        m_loader->setBaseRefPath(QString());
        m_loader->setImageBinary(true);
    }
    if (m_loading) {
        m_waitingHtml << html;
        return;
    }
    startLoader(html);
}

void MTextEdit::startLoader(const QString &html)
{
    m_loading = true;
    m_loader->setHtml(html);
    m_loader->start();
}

void MTextEdit::slotSetNewDoc()
{
    // Goes in where the cursor is now, which may have moved since the paste.
    textCursor().insertHtml(m_loader->html());
    // Setting the wrap again makes the editor lay out the new content.
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    QApplication::restoreOverrideCursor();
    // Cleared before the next one is taken; startLoader sets it again if something was waiting.
    m_loading = false;
    if (!m_waitingHtml.isEmpty())
        startLoader(m_waitingHtml.takeFirst());
}

void MTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press before has put the text cursor at the click, just after a picture when
    // the click hit the picture's right half.
    const QTextImageFormat format = textCursor().charFormat().toImageFormat();
    if (format.isCharFormat() && format.objectType() == QTextFormat::ImageObject) {
        event->accept();
        emit signalDoubleClick();
        return;
    }
    // Away from pictures the editor keeps its usual double click, which selects a word.
    QTextEdit::mouseDoubleClickEvent(event);
}

void MTextEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // The note editor's typing always goes to the text.
    setFocus(Qt::OtherFocusReason);
}
