/*
 * Runs a download as a chain of Qt signals: slotDownload() resets the state, checks address and
 * file name and opens the ".part", send() starts the GET, and incoming bytes go to the file and
 * the running SHA-1 together. slotFinished() judges the answer, moves the file into place and
 * reports. The first error recorded is kept, and with one set nothing is installed. m_reply stands
 * for a running transfer and m_file for its ".part"; a pause clears the first and keeps the
 * second, which is the state slotResume() needs.
 */
#include "SimpleDownloadManager.h"

#include "ApplicationServices.h"
#include "ContentServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

// Bytes the network stack may hold for a transfer before the downloader has written them.
constexpr qint64 kReadBuffer = 4 * 1024 * 1024;

} // namespace

SimpleDownloadManager::SimpleDownloadManager(QObject *parent)
    : QObject(parent)
    , m_nam(new QNetworkAccessManager(this))
{
    if (ApplicationServices *services = ApplicationServices::instance())
        services->connectProxyAuthentication(m_nam);
}

SimpleDownloadManager::~SimpleDownloadManager()
{
    if (m_reply) {
        // abort() emits finished, so the signals are cut first; otherwise slotFinished() would run
        // on an object being destroyed.
        disconnectReply();
        m_reply->abort();
        m_reply->deleteLater();
    }
    // The ".part" stays on disk; a later fresh transfer deletes it.
    delete m_file;
}

int SimpleDownloadManager::percent(qint64 received, qint64 total, qint32 offset)
{
    // The total covers only the running answer, so the offset is added on both sides. With offset
    // 300, received 100 and total 700, the result is 400 * 100 / 1000 = 40.
    const qint64 whole = total + offset;
    return whole == 0 ? 0 : int((received + offset) * 100 / whole);
}

bool SimpleDownloadManager::acceptableName(const QString &name)
{
    // The name is put into paths unchanged, so it must not carry a separator or begin with a dot.
    // "map_1.zip" passes; "..", "-d" and "a b.zip" do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return plain.match(name).hasMatch();
}

QString SimpleDownloadManager::partPath() const
{
    return QDir::toNativeSeparators(m_downloadDirectory + QLatin1Char('/') + m_fileName + QStringLiteral(".part"));
}

void SimpleDownloadManager::slotDownload(const QUrl &url, int id)
{
    // With no expected hash, checkHash() has only the server's "Content-Hash" to go by.
    slotDownload(url, id, QByteArray());
}

void SimpleDownloadManager::slotDownload(const QUrl &url, int id, const QByteArray &expectedHash)
{
    m_id = id;
    m_url = url;
    m_offset = 0;
    m_checkResume = false;
    // checkHash() compares with the output of toHex(), which is lower case.
    m_expectedHash = expectedHash.toLower();
    m_errorCode = 0;
    m_errorString.clear();
    // Decoding comes before the last path part is taken, so "a%2Fb.zip" yields "b.zip", and
    // "a%20b.zip" yields a name with a space that is refused below.
    m_fileName = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();

    // Only the content server's scheme; http only while the content server itself is.
    const QString scheme = url.scheme().toLower();
    const bool plainServer = QUrl(ContentServer::baseUrl()).scheme().toLower() == QLatin1String("http");
    if (!(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && plainServer))) {
        refuse(RefusedUrl, tr("Die Adresse %1 wird nicht geladen.").arg(url.toDisplayString()));
        return;
    }
    if (!acceptableName(m_fileName)) {
        refuse(RefusedName, tr("Der Dateiname %1 wird nicht angenommen.").arg(m_fileName));
        return;
    }
    m_request = QNetworkRequest(url);
    m_partHash.reset();
    delete m_file;
    m_file = new QFile(partPath());
    // ReadWrite does not truncate, so old bytes would stay in the file while the running hash
    // starts from nothing.
    if (m_file->exists())
        m_file->remove();
    // Opened for reading too, because slotResume() reads the bytes back to rebuild the hash.
    if (!m_file->open(QIODevice::ReadWrite)) {
        delete m_file;
        m_file = nullptr;
        refuse(PartFileFailed, tr("Die Datei %1 kann nicht angelegt werden.").arg(partPath()));
        return;
    }
    send(m_request);
}

void SimpleDownloadManager::send(const QNetworkRequest &request)
{
    // Counted per answer and without the offset, since the Content-Length of a 206 answer covers
    // only the remaining part.
    m_replyBytes = 0;
    m_reply = m_nam->get(request);
    m_reply->setReadBufferSize(kReadBuffer);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SimpleDownloadManager::slotDownloadProgress);
    // With a bounded buffer the stack waits for the bytes to be taken before it reads on.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        // A resumed answer is judged before its first byte is written; a whole-file answer would
        // otherwise be appended to the part already there.
        if (!m_checkResume || acceptResumedAnswer())
            appendFromReply();
    });
    connect(m_reply, &QNetworkReply::finished, this, &SimpleDownloadManager::slotFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &SimpleDownloadManager::slotError);
}

void SimpleDownloadManager::disconnectReply()
{
    // This cuts the readyRead lambda as well, because it was connected with this object as its
    // context.
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
}

void SimpleDownloadManager::refuse(int code, const QString &text)
{
    fail(code, text);
    // The id is copied because another download may have changed m_id by the time the timer fires.
    const int id = m_id;
    QTimer::singleShot(0, this, [this, id] { emit signalDownloadComplete(id, QByteArray()); });
}

void SimpleDownloadManager::fail(int code, const QString &text)
{
    // The first reason is kept: after BadResume, for example, the error caused by our own abort()
    // must not replace it.
    if (m_errorCode != 0)
        return;
    m_errorCode = code;
    m_errorString = text;
}

bool SimpleDownloadManager::acceptResumedAnswer()
{
    // Cleared first, so that each answer is judged once, also when abort() below leads into
    // slotFinished().
    m_checkResume = false;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // With offset 5000 the header must begin with "bytes 5000-"; the dash keeps a start such as
    // 50001 from matching.
    if (status == 206
        && m_reply->rawHeader("Content-Range").startsWith("bytes " + QByteArray::number(m_offset) + '-'))
        return true;
    if (status == 200) {
        // The server sent the whole file: start over.
        m_file->resize(0);
        m_file->seek(0);
        // Offset and hash go back together with the file, since percent() adds the one and
        // checkHash() relies on the other.
        m_offset = 0;
        m_partHash.reset();
        return true;
    }
    fail(BadResume, tr("Der Server setzt die Übertragung nicht fort (Status %1).").arg(status));
    // All signals are cut so that no more bytes are taken, then finished alone is connected again:
    // slotFinished() must still clean up and report.
    disconnectReply();
    connect(m_reply, &QNetworkReply::finished, this, &SimpleDownloadManager::slotFinished);
    m_reply->abort();
    return false;
}

void SimpleDownloadManager::appendFromReply()
{
    if (!m_file || !m_reply)
        return;
    const QByteArray bytes = m_reply->readAll();
    if (bytes.isEmpty())
        return;
    // A short write only records the error here; slotFinished() sees it and discards the file.
    if (m_file->write(bytes) != bytes.size())
        fail(PartFileFailed, tr("Die Datei %1 kann nicht geschrieben werden.").arg(m_file->fileName()));
    m_partHash.addData(bytes);
    m_replyBytes += bytes.size();
}

void SimpleDownloadManager::slotDownloadProgress(qint64 received, qint64 total)
{
    // Progress may arrive before readyRead, so whichever signal comes first makes the resume
    // check.
    if (m_checkResume && m_reply && !acceptResumedAnswer())
        return;
    appendFromReply();
    // The percentage includes the resumed offset, while the byte counts below are those of the
    // running answer alone.
    emit signalProgress(percent(received, total, m_offset), m_id);
    emit signalBytesReceived(received, total, m_id);
}

void SimpleDownloadManager::slotError(QNetworkReply::NetworkError)
{
    // Handled when the reply finishes.
}

void SimpleDownloadManager::slotFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // A resumed answer without a body ends here with no readyRead before it, so its status is
    // still unchecked.
    if (m_checkResume && reply->error() == QNetworkReply::NoError)
        acceptResumedAnswer();
    if (!hasError())
        appendFromReply();
    if (reply->error() != QNetworkReply::NoError)
        fail(reply->error(), reply->errorString());
    // A connection the server closes early can end an answer without an error: its length
    // tells, and a cut file must not be installed when no checksum would catch it.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Content-Length counts encoded bytes but readAll() may return decoded ones, so an encoded
    // answer cannot be compared. Otherwise 800 bytes taken of a stated 1000 is a failure.
    if (!hasError() && length.isValid() && !reply->hasRawHeader("Content-Encoding")
        && m_replyBytes < length.toLongLong()) {
        fail(QNetworkReply::RemoteHostClosedError,
             tr("Die Übertragung von %1 brach vor ihrem Ende ab.").arg(m_fileName));
    }
    const bool headerPresent = reply->hasRawHeader("Content-Hash");
    const QByteArray header = reply->rawHeader("Content-Hash");
    // Closing writes out buffered bytes, which moveIntoPlace() needs because it works on the file
    // by name.
    if (m_file)
        m_file->close();

    const QString finalFolder = !m_targetDirectory.isEmpty() && QFileInfo(m_targetDirectory).isDir()
        ? m_targetDirectory
        : m_downloadDirectory;
    const QString finalPath = QDir::toNativeSeparators(finalFolder + QLatin1Char('/') + m_fileName);
    // The order matters: the hash is checked before anything at the final path changes, and
    // m_finalPath is set only after a successful move.
    if (!hasError() && checkHash(header, headerPresent) && moveIntoPlace(finalPath))
        m_finalPath = finalPath;
    // After a rename the ".part" is gone and only the file object is freed; after a copy or a
    // failure the ".part" itself is removed too.
    discardPart();
    // Reply and file are let go before the signal, so a receiver may start the next download from
    // its slot.
    m_reply = nullptr;
    reply->deleteLater();
    emit signalDownloadComplete(m_id, header);
}

bool SimpleDownloadManager::checkHash(const QByteArray &header, bool headerPresent)
{
    // When both an expected hash and a header are given, the file must match both, so two that
    // disagree always fail.
    QList<QByteArray> given;
    if (!m_expectedHash.isEmpty())
        given << m_expectedHash;
    if (headerPresent && !header.isEmpty())
        given << header.trimmed().toLower();
    // A file nobody vouches for is not installed, unless the owner asks for none.
    if (given.isEmpty() && !headerPresent && !m_hashRequired)
        return true;
    if (given.isEmpty()) {
        fail(MissingHash, tr("Für %1 ist keine Prüfsumme bekannt.").arg(m_fileName));
        return false;
    }
    // An empty header beside an expected hash is no agreement either.
    if (headerPresent && header.isEmpty()) {
        fail(WrongHash, tr("Die Prüfsumme von %1 fehlt in der Antwort.").arg(m_fileName));
        return false;
    }
    const QByteArray actual = m_partHash.result().toHex();
    for (const QByteArray &hash : qAsConst(given)) {
        if (actual.isEmpty() || hash != actual) {
            fail(WrongHash, tr("Die Datei %1 ist beschädigt (Prüfsumme).").arg(m_fileName));
            return false;
        }
    }
    return true;
}

bool SimpleDownloadManager::moveIntoPlace(const QString &finalPath)
{
    const QString part = m_file->fileName();
    if (QFileInfo(finalPath).absolutePath() == QFileInfo(part).absolutePath()) {
        // rename(2) replaces an existing file in one step.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(finalPath).constData()) == 0)
            return true;
        fail(MoveFailed, tr("Die Datei %1 kann nicht abgelegt werden.").arg(finalPath));
        return false;
    }
    // Into another folder: a copy beside the target, renamed over it once complete.
    QSaveFile target(finalPath);
    QFile source(part);
    bool copied = target.open(QIODevice::WriteOnly) && source.open(QIODevice::ReadOnly);
    while (copied && !source.atEnd()) {
        // Copied in pieces of 1 MiB, so that a large file is not held in memory whole.
        const QByteArray chunk = source.read(1 << 20);
        copied = target.write(chunk) == chunk.size();
    }
    if (copied && target.commit())
        return true;
    target.cancelWriting();
    fail(MoveFailed, tr("Die Datei %1 kann nicht abgelegt werden.").arg(finalPath));
    return false;
}

void SimpleDownloadManager::discardPart()
{
    if (!m_file)
        return;
    if (m_file->exists())
        m_file->remove();
    delete m_file;
    m_file = nullptr;
}

void SimpleDownloadManager::slotPause()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cut before the abort, because slotFinished() would record the cancellation as an error and
    // delete the ".part".
    disconnectReply();
    // What has arrived stays in the ".part": read before and after the abort.
    appendFromReply();
    reply->abort();
    appendFromReply();
    if (m_file)
        m_file->flush();
    m_reply = nullptr;
    reply->deleteLater();
}

void SimpleDownloadManager::slotResume()
{
    // Only a paused transfer has an open ".part" and no reply.
    if (!m_file || !m_file->isOpen() || m_reply)
        return;
    m_file->flush();
    m_offset = qint32(m_file->size());
    // The hash goes on from what the ".part" holds.
    m_partHash.reset();
    m_file->seek(0);
    while (!m_file->atEnd())
        m_partHash.addData(m_file->read(1 << 20));
    m_file->seek(m_file->size());
    // With 5000 bytes on disk this asks for "bytes=5000-", the first byte still missing. After a
    // second pause the new value replaces the old one in the kept request.
    m_request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
    m_checkResume = true;
    send(m_request);
}

void SimpleDownloadManager::slotDownload(QNetworkRequest &request)
{
    // File, running hash and error state stay as they are, so the bytes go on from the current
    // position in the ".part".
    send(request);
}

int SimpleDownloadManager::cancel()
{
    if (!m_reply)
        return -1;
    QNetworkReply *reply = m_reply;
    // With the signals cut, abort() does not reach slotFinished(): a cancelled transfer sends no
    // signalDownloadComplete, and the returned id tells the caller which one ended.
    disconnectReply();
    reply->abort();
    m_reply = nullptr;
    reply->deleteLater();
    if (m_file) {
        m_file->close();
        discardPart();
    }
    return m_id;
}
