/*
 * Rewrites the image sources in an HTML text so that they refer to local files or carry the
 * picture as a data URI. start() resets the run and scans the tags: local pictures are replaced at
 * once, while a remote address is swapped for the path of its future download. The downloads run
 * one at a time, chained by signalNextGrabList, with m_position, m_reply and m_file describing the
 * current one. registerFile() then turns each path into its final form, or back into the address
 * after a failure, and signalLoadedFlush() reports the end.
 */
#include "MyHtmlLoader.h"

#include "ApplicationServices.h"
#include "ImageDataUri.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegExp>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

const char settingsGroup[] = "HtmlLoader";
const char timeoutKey[] = "TransferTimeoutMs";
const char maxBytesKey[] = "MaxImageBytes";

} // namespace

// Replaces each occurrence of `from` in one pass; inserted text is not searched again, so it may
// contain `from` itself. An empty `from` stands for no replacement.
QString MyHtmlLoader::Replacement::apply(const QString &text) const
{
    if (from.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    int done = 0;
    for (int at = text.indexOf(from); at >= 0; at = text.indexOf(from, done)) {
        result += text.midRef(done, at - done);
        done = at + from.size();
        // `closing` takes the place of the quote as well, since it brings its own and adds
        // attributes behind it: with closing X" width="4" the text src="a.png" becomes src="X"
        // width="4". Where no quote follows, `plain` goes in.
        if (!closing.isEmpty() && done < text.size() && text.at(done) == QLatin1Char('"')) {
            result += closing;
            ++done;
        } else {
            result += plain;
        }
    }
    result += text.midRef(done);
    return result;
}

namespace {

// Width and height attributes when the tag lacks either; none when it gives both.
QSize attributeSize(const QSize &requested, const QSize &decoded)
{
    // A missing attribute is -1. A tag with neither and a picture of 200 by 100 gives 200 by 100;
    // a tag with both gives -1 by -1, which dropImage() takes as no attributes to add.
    if (requested.width() < 0 || requested.height() < 0)
        return decoded;
    return QSize(-1, -1);
}

QImage readImage(const QString &path)
{
    QImageReader reader(path);
    // The bytes decide, not the file name, so a PNG named .jpg is still read. The image is null
    // when decoding fails.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

MyHtmlLoader::MyHtmlLoader()
{
    // Being direct, the connection runs slotLoadPosition() inside the emit. The next download may
    // have replaced m_position, m_reply and m_file by the time the emit returns.
    connect(this, &MyHtmlLoader::signalNextGrabList, this, &MyHtmlLoader::slotLoadPosition,
            Qt::DirectConnection);
}

MyHtmlLoader::~MyHtmlLoader()
{
    abandonRun();
}

void MyHtmlLoader::abandonRun()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // Cleared and disconnected before abort(), which can emit finished at once and would
        // otherwise start the next download of a run being dropped.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // The file is closed before its folder is removed, as some systems refuse to delete an open
    // file.
    delete m_file;
    m_file = nullptr;
    // A finished run without embedding has told its folder to stay for its HTML.
    m_workDir.reset();
}

void MyHtmlLoader::start()
{
    abandonRun();
    // A new number makes the delayed start of an earlier run void; see the end of
    // loadImageConnector().
    ++m_run;
    m_downloads.clear();
    m_errors.clear();
    m_position = -1;
    m_networkError = false;
    m_networkErrorCode = 0;
    m_networkErrorText.clear();
    m_workDirTried = false;

    Settings settings(QString::fromLatin1(settingsGroup));
    settings.setDefault(QString::fromLatin1(timeoutKey), 30000);
    settings.setDefault(QString::fromLatin1(maxBytesKey), 20 * 1024 * 1024);
    // The defaults are 30 seconds and 20 MiB (20971520 bytes). A value that is not a number reads
    // as 0: no timeout for the transfer, and a limit that refuses any non-empty image.
    m_transferTimeoutMs = settings.value(QString::fromLatin1(timeoutKey)).toInt();
    m_maxImageBytes = settings.value(QString::fromLatin1(maxBytesKey)).toLongLong();

    loadImageConnector();
}

void MyHtmlLoader::loadImageConnector()
{
    QRegExp imgTag(QStringLiteral("<img.*src=\"(.*)\".*>"), Qt::CaseInsensitive, QRegExp::RegExp);
    imgTag.setMinimal(true);
    QSet<QString> seen;
    int pos = 0;
    while ((pos = imgTag.indexIn(m_html, pos)) >= 0) {
        // At least one character of progress, so the loop ends even on an empty match.
        const int tagEnd = pos + qMax(1, imgTag.matchedLength());
        const QString capture = imgTag.cap(1);
        if (capture.isEmpty()) {
            pos = tagEnd;
            continue;
        }
        // When the capture runs on past the source's quote, it holds attributes too: a.png"
        // width="40" height="30 splits into a.png, width=, 40, height= and 30, so each value is
        // the piece behind its name.
        const QStringList pieces = capture.split(QLatin1Char('"'));
        QSize size(-1, -1);
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            QString piece = pieces.at(i);
            if (piece.startsWith(QLatin1Char(' ')))
                piece.remove(QLatin1Char(' '));
            if (piece.contains(QLatin1String("width=")))
                size.setWidth(pieces.at(i + 1).toInt());
            else if (piece.contains(QLatin1String("height=")))
                size.setHeight(pieces.at(i + 1).toInt());
        }
        const QString source = pieces.first();
        pos = tagEnd;
        // One replacement covers all occurrences of a source. A refused source stays in the text
        // and can turn up again; it is not tried twice.
        if (!seen.contains(source)) {
            seen.insert(source);
            const QString before = m_html;
            // The same replacement applied to the text up to the tag's end gives the new offset:
            // with a tag end of 40 and a source of 10 characters replaced by 25, the search goes
            // on at 55.
            const Replacement replacement = appendImage(source, size);
            // Go on behind this tag, wherever the replacements have moved it.
            pos = replacement.apply(before.left(tagEnd)).size();
        }
    }

    const int run = m_run;
    // Deferred to the event loop, so start() returns before any download begins or
    // signalLoadedFlush() is emitted. The captured number drops the call if another start() came
    // first.
    QTimer::singleShot(0, this, [this, run] {
        if (run == m_run)
            slotGetRemoteFile();
    });
}

MyHtmlLoader::Replacement MyHtmlLoader::replaceInHtml(const Replacement &replacement)
{
    m_html = replacement.apply(m_html);
    return replacement;
}

// Builds the replacement of `reference` by the picture in `path`. An empty result, for an
// unreadable picture or a failed encoding, tells the caller that nothing can be embedded.
MyHtmlLoader::Replacement MyHtmlLoader::embedding(const QString &reference, const QString &path,
                                                  const QSize &requestedSize)
{
    const QImage image = readImage(path);
    if (image.isNull())
        return {};
    const QString format = QFileInfo(path).suffix().toUpper();
    const QString text = dropImage(image, format, attributeSize(requestedSize, image.size()));
    if (text.isEmpty())
        return {};
    // Everything before the first quote is the bare data URI, used where `reference` is not
    // followed by a quote; the whole text also carries the size attributes.
    const int quote = text.indexOf(QLatin1Char('"'));
    if (quote < 0)
        return {reference, text, QString()};
    return {reference, text.left(quote), text};
}

MyHtmlLoader::Replacement MyHtmlLoader::appendImage(const QString &source, const QSize &size)
{
    // A local file is taken only when it holds a picture, and then goes into the HTML at
    // once: pasted HTML must not be able to copy or expose any other file.
    const QFileInfo local(source);
    if (local.isFile()) {
        if (!m_embedImages) {
            if (readImage(local.absoluteFilePath()).isNull())
                return {};
            return replaceInHtml({source, local.absoluteFilePath(), QString()});
        }
        return replaceInHtml(embedding(source, local.absoluteFilePath(), size));
    }

    const QUrl url(source, QUrl::TolerantMode);
    if (!isRemoteScheme(url.scheme()) || !url.isValid())
        return {};
    const int index = m_downloads.size();
    // The suffix comes from the URL's path, so a query does not get into the name: map.png as the
    // third download becomes img-2.png.
    const QString suffix = QFileInfo(url.path()).suffix();
    QString name = QStringLiteral("img-%1").arg(index);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    Download download;
    download.url = source;
    download.localPath = workFolder() + name;
    download.requestedSize = size;
    m_downloads << download;
    // Until registerFile() runs, the local path marks the place in the HTML; the index keeps it
    // distinct for each download.
    return replaceInHtml({source, download.localPath, QString()});
}

QString MyHtmlLoader::workFolder()
{
    // One attempt per run: after a failure each download fails in startGetFile(), and
    // registerFile() puts the addresses back.
    if (!m_workDirTried) {
        m_workDirTried = true;
        m_workDir.reset(new QTemporaryDir(m_imageTmpPath + QStringLiteral("htmlimages-XXXXXX")));
        if (!m_workDir->isValid())
            m_workDir.reset();
    }
    // Without a work folder the names only label the downloads that cannot be written.
    return m_workDir ? m_workDir->path() + QLatin1Char('/') : m_imageTmpPath;
}

void MyHtmlLoader::slotGetRemoteFile()
{
    if (m_downloads.isEmpty()) {
        m_workDir.reset();
        emit signalLoadedFlush();
        return;
    }
    slotLoadPosition(0);
}

void MyHtmlLoader::slotLoadPosition(int index)
{
    if (index >= m_downloads.size()) {
        registerFile();
        return;
    }
    startGetFile(m_downloads.at(index).url, m_downloads.at(index).localPath, index);
}

bool MyHtmlLoader::startGetFile(const QString &url, const QString &localPath, int index)
{
    m_position = index;
    // A new file in the run's own folder: nothing there, link or not, is ever opened.
    auto *file = new QFile(localPath);
    if (!m_workDir || !file->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        delete file;
        m_downloads[index].failed = true;
        m_errors << tr("Unable to write on file %2 from remote url %1").arg(url, localPath);
        // Moves on to the next entry within this call, so a failed file does not stop the run.
        emit signalNextGrabList(m_position + 1);
        return false;
    }
    m_file = file;
    m_written = 0;

    if (!m_manager) {
        // Created on first need and kept for later runs.
        m_manager = new QNetworkAccessManager(this);
        if (ApplicationServices *services = ApplicationServices::instance())
            services->connectProxyAuthentication(m_manager);
    }
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setTransferTimeout(m_transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &MyHtmlLoader::slotDownloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &MyHtmlLoader::slotFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &MyHtmlLoader::slotError);
    return true;
}

// Checks the limit before writing, so the file never grows beyond m_maxImageBytes. False means too
// large or not fully written.
bool MyHtmlLoader::writeAvailable(QNetworkReply *reply)
{
    const QByteArray bytes = reply->readAll();
    if (m_written + bytes.size() > m_maxImageBytes)
        return false;
    if (m_file->write(bytes) != bytes.size())
        return false;
    m_written += bytes.size();
    return true;
}

void MyHtmlLoader::slotDownloadProgress(qint64, qint64 total)
{
    if (!m_file || !m_reply || sender() != m_reply)
        return;
    // The total is -1 when the server gives no length; the running count in writeAvailable() then
    // enforces the limit.
    if (total > m_maxImageBytes || !writeAvailable(m_reply)) {
        // Set before abort(), because slotFinished() may run inside that call and must find the
        // mark to skip the remaining bytes.
        m_downloads[m_position].failed = true;
        m_reply->abort(); // finishes the reply, which moves on to the next download
    }
}

void MyHtmlLoader::slotError(QNetworkReply::NetworkError code)
{
    if (!m_reply || sender() != m_reply)
        return;
    // Just records the latest error; slotFinished() decides from the reply itself whether the
    // download failed.
    m_networkError = true;
    m_networkErrorCode = code;
    m_networkErrorText = m_reply->errorString();
}

void MyHtmlLoader::slotFinished()
{
    if (!m_reply || sender() != m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared first, so later signals of this reply fail the sender test in the slots.
    m_reply = nullptr;
    Download &download = m_downloads[m_position];
    // Fetches what arrived after the last progress signal; without it the end of the picture could
    // be missing.
    if (m_file && !download.failed && reply->isOpen())
        download.failed = !writeAvailable(reply);
    // The status is invalid for replies that are not HTTP, and then the error code alone decides.
    // A 404 fails, a 204 passes.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError
        || (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)))
        download.failed = true;
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
    if (download.failed)
        QFile::remove(download.localPath);
    reply->deleteLater();
    // Comes last, as the emit starts the next download, or registerFile() after the final one.
    if (m_position >= 0)
        emit signalNextGrabList(m_position + 1);
}

void MyHtmlLoader::registerFile()
{
    m_position = -1;
    for (const Download &download : qAsConst(m_downloads)) {
        Replacement replacement;
        if (!download.failed && QFileInfo::exists(download.localPath)) {
            if (m_embedImages)
                replacement = embedding(download.localPath, download.localPath, download.requestedSize);
            else
                replacement = {download.localPath, QFileInfo(download.localPath).absoluteFilePath(), QString()};
        }
        // What was not fetched, or holds no picture, keeps its original address.
        if (replacement.from.isEmpty())
            replacement = {download.localPath, download.url, QString()};
        replaceInHtml(replacement);
        if (m_embedImages)
            QFile::remove(download.localPath);
    }
    // Embedded pictures no longer need the folder. Otherwise the HTML points into it, so it has to
    // outlive this object.
    if (m_embedImages)
        m_workDir.reset();
    else if (m_workDir)
        m_workDir->setAutoRemove(false);
    emit signalLoadedFlush();
}

// Deletes the files even where automatic removal was switched off; file paths still in the HTML
// lead nowhere afterwards.
void MyHtmlLoader::cleanFile()
{
    for (const Download &download : qAsConst(m_downloads))
        QFile::remove(download.localPath);
    if (m_workDir)
        m_workDir->remove();
}

QString MyHtmlLoader::dropImage(const QImage &image, const QString &format, const QSize &size)
{
    QString text = ImageDataUri::fromImage(image, format);
    if (text.isEmpty() || size.width() < 0 || size.height() < 0)
        return text;
    // This quote ends the src attribute, and the last attribute ends with its own, so 40 by 30
    // appends " width="40" height="30". A zero side is left out.
    text += QLatin1Char('"');
    if (size.width() > 0)
        text += QStringLiteral(" width=\"%1\"").arg(size.width());
    if (size.height() > 0)
        text += QStringLiteral(" height=\"%1\"").arg(size.height());
    return text;
}
