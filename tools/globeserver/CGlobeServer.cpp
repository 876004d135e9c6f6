/*
 * Answers the globe program's HTTP and HTTPS requests on the local machine from a root folder,
 * with faults and delays that can be set. A connection goes from incomingConnection, which tells
 * TLS from plain text, to OnData, which collects and records one request, then to Respond, which
 * applies a fault or asks Route for the answer, and to Write, which sends it and closes. Held
 * answers wait in a list until ReleaseHeld. The request record and the in-flight counters are
 * shared under one mutex, and Finish lowers the counters that OnData raised. SetRoot and Listen
 * come before the first request, since answers depend on the root folder and the settings they
 * store.
 */
#include "CGlobeServer.h"

#include "CAnsiString.h"
#include "SNetworkSettings.h"
#include "SServerFileHeader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cstring>

namespace {

const QByteArray kSceneScript = "/cgi-bin/ifuserscenes";

// Looks up a header without regard to the case of the sent name; the name passed in has to be
// lower case already. The first match counts, trimming removes the carriage return left by the
// split, and a missing header gives an empty value.
QByteArray headerValue(const QByteArray &headers, const QByteArray &name)
{
    for (const QByteArray &line : headers.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// A query value as the client sent it, percent-decoded to its bytes.
QByteArray queryValue(const QUrl &url, const QString &key)
{
    // Works on the encoded query so that the bytes can be decoded without assuming a character
    // set. A plus sign stays a plus sign, as percent-decoding does not turn it into a space.
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray &pair : query.split('&')) {
        const int equals = pair.indexOf('=');
        if (equals > 0 && pair.left(equals) == key.toLatin1())
            return QByteArray::fromPercentEncoding(pair.mid(equals + 1));
    }
    return {};
}

// Search texts arrive as UTF-8 from new clients and as Latin-1 from old ones.
QString decodeText(const QByteArray &bytes)
{
    // The converter state counts bytes that are not valid UTF-8. "Zürich" in Latin-1 holds the
    // single byte 0xFC, which UTF-8 does not allow, so the text is read again as Latin-1.
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 ? text : QString::fromLatin1(bytes);
}

// A name that stays inside its folder.
bool safeName(const QString &name)
{
    // An empty name is refused because it would stand for the folder itself. Two dots are refused
    // anywhere, so "a..b" fails too.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

// The path of a request line's target, without its query.
QByteArray pathOf(const CGlobeServer::SRequestRecord &request)
{
    // "GET /files/a?x=1 HTTP/1.1" gives "/files/a". A line without a target gives an empty path,
    // which ends in Route's 404.
    const QByteArray target = request.mLine.split(' ').value(1);
    return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
}

// A status set through a fault may be any number; those not listed get a neutral word so that the
// status line stays complete.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    }
    return "Status";
}

} // namespace

CGlobeServer::CGlobeServer(QObject *parent)
    : QTcpServer(parent)
{
}

// The place list is read once here, while the other folders under the root are looked up anew for
// each request. A changed places.tsv needs another call.
void CGlobeServer::SetRoot(const QString &root)
{
    mRoot = root;
    mPlaces.Read(QDir(root).filePath(QStringLiteral("places.tsv")));
}

bool CGlobeServer::Listen(quint16 port)
{
    // Bound to the loopback address, so only programs on this machine can connect.
    if (!listen(QHostAddress::LocalHost, port))
        return false;
    // Tile and MapXml compare the client's credentials and signature with these settings, taken
    // when listening starts.
    mSettings = GlobalNetworkSettings();
    // The port is asked for after listening because port 0 lets the system choose one. A host set
    // beforehand is kept; it appears in the links of Version and in redirects.
    if (mOwnHost.isEmpty())
        mOwnHost = "127.0.0.1:" + QByteArray::number(serverPort());
    return true;
}

// Closing only ends the listening; open connections are children of the server and are cut one by
// one. The loop runs over its own list and the sockets are deleted later, so the disconnected
// handler does not disturb it.
void CGlobeServer::Stop()
{
    close();
    for (QSslSocket *socket : findChildren<QSslSocket *>(QString(), Qt::FindDirectChildrenOnly))
        socket->abort();
}

// Loads the PEM certificate and key that incomingConnection gives to each TLS connection. It
// should run before clients connect: without a certificate a TLS greeting is treated as plain text
// and never forms a request.
bool CGlobeServer::SetTls(const QString &certificatePath, const QString &keyPath)
{
    QFile certificate(certificatePath);
    QFile key(keyPath);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    mCertificate = QSslCertificate(&certificate, QSsl::Pem);
    mKey = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
    if (mKey.isNull())
        mKey = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
    return !mCertificate.isNull() && !mKey.isNull();
}

// A later fault for the same path replaces the earlier one. The path "*" covers the paths that
// have no fault of their own.
void CGlobeServer::SetFault(const QByteArray &path, const SFault &fault)
{
    mFaults.insert(path, fault);
}

QVector<CGlobeServer::SRequestRecord> CGlobeServer::Requests() const
{
    // Hands out a copy made under the lock, so the caller can go through it while new requests are
    // recorded.
    QMutexLocker lock(&mMutex);
    return mRequests;
}

int CGlobeServer::InFlight() const
{
    QMutexLocker lock(&mMutex);
    return mInFlight;
}

int CGlobeServer::TilesInFlight() const
{
    QMutexLocker lock(&mMutex);
    return mTilesInFlight;
}

// Decides which requests count as tiles. OnData and Respond both ask it about the same request,
// which keeps raising and lowering the tile counter in balance.
bool CGlobeServer::IsTilePath(const QByteArray &path)
{
    return path.startsWith("/maptile/") || path == "/cgi-bin/VurareTileCache.pl"
        || path == "/cgi-bin/getprofile_srtm1_cgi";
}

// Ends the accounting of one request and has to run once for each request that OnData counted and
// that gets settled; tile must be the value used when counting.
void CGlobeServer::Finish(bool tile)
{
    QMutexLocker lock(&mMutex);
    --mInFlight;
    if (tile)
        --mTilesInFlight;
}

// Sends held answers in the order they came in and tells how many it settled. A negative count
// releases all; with five held, a count of 2 sends the first two and leaves three.
int CGlobeServer::ReleaseHeld(int count)
{
    int released = 0;
    while (!mHeld.isEmpty() && (count < 0 || released < count)) {
        const SHeld held = mHeld.takeFirst();
        // The pointer is null when the client has gone; its request is still finished and counted
        // as released.
        if (held.mSocket)
            Write(held.mSocket, held.mAnswer);
        Finish(held.mTile);
        ++released;
    }
    return released;
}

void CGlobeServer::incomingConnection(qintptr descriptor)
{
    // Made a child of the server, which is how Stop finds it.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Drops the collected bytes together with the connection; the socket is deleted later because
    // this runs inside its own signal.
    connect(socket, &QSslSocket::disconnected, this, [this, socket]() {
        mBuffers.remove(socket);
        socket->deleteLater();
    });
    // The first byte decides the scheme: 0x16 opens a TLS handshake.
    connect(socket, &QSslSocket::readyRead, this, [this, socket]() {
        // An entry in mBuffers means that the scheme is already decided, so the test is made only
        // for the first data of a connection.
        if (!mBuffers.contains(socket) && socket->mode() == QSslSocket::UnencryptedMode) {
            char first = 0;
            // Peeking leaves the byte in the socket, where the TLS handshake still needs it.
            if (socket->peek(&first, 1) == 1 && first == 0x16 && !mCertificate.isNull()) {
                // Marks the scheme as decided, so that the decrypted data arriving later goes
                // straight to OnData.
                mBuffers.insert(socket, QByteArray());
                socket->setLocalCertificate(mCertificate);
                socket->setPrivateKey(mKey);
                socket->setPeerVerifyMode(QSslSocket::VerifyNone);  // clients are not asked for certificates
                socket->startServerEncryption();
                return;
            }
        }
        OnData(socket);
    });
}

// Called for each piece of data and returns until a full request is there. The empty line ends the
// headers and Content-Length gives the size of the body.
void CGlobeServer::OnData(QTcpSocket *socket)
{
    QByteArray &buffer = mBuffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = buffer.left(end);
    // Without the header the value is empty and converts to 0, so a request without a body is
    // complete at the empty line.
    const int length = headerValue(head, "content-length").toInt();
    // The 4 stands for the empty line's two CRLF pairs: 100 bytes of head and a body of 20 are
    // complete at 124 bytes.
    if (buffer.size() < end + 4 + length)
        return;
    SRequestRecord request;
    request.mLine = head.left(head.indexOf("\r\n") < 0 ? head.size() : head.indexOf("\r\n"));
    // Skips the request line and its CRLF; a head without further lines leaves the headers empty.
    request.mHeaders = head.mid(request.mLine.size() + 2);
    request.mBody = buffer.mid(end + 4, length);
    buffer.clear();
    // One request per connection, in line with the "Connection: close" in Write; later bytes are
    // no longer read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    {
        QMutexLocker lock(&mMutex);
        ++mInFlight;
        if (IsTilePath(pathOf(request)))
            ++mTilesInFlight;
        // The stored counts include this request, so a request that arrives alone records 1. The
        // lock ends with the block because Respond can lock the same mutex again through Finish.
        request.mInFlight = mInFlight;
        request.mTilesInFlight = mTilesInFlight;
        mRequests.push_back(request);
    }
    Respond(socket, request);
}

// Chooses the answer first and the moment of sending second. Status, redirect, empty and garbage
// faults replace the answer, while no fault or a delay keeps the one from Route.
void CGlobeServer::Respond(QTcpSocket *socket, const SRequestRecord &request)
{
    const QByteArray path = pathOf(request);
    // The fault of the exact path comes first, then the one for "*", then a default-made one.
    SFault fault = mFaults.value(path, mFaults.value("*"));
    const bool tile = IsTilePath(path);
    const auto finish = [this, tile]() { Finish(tile); };
    SAnswer answer;
    switch (fault.mKind) {
    case FAULT_STALL:
        // Finish is not called, so a stalled request stays counted as in flight.
        return;  // never answered; the connection stays open
    case FAULT_STATUS:
        answer.mStatus = fault.mStatus;
        answer.mBody = fault.mStatus == 204 ? QByteArray() : QByteArray("fault");
        break;
    case FAULT_REDIRECT:
        answer.mStatus = 302;
        answer.mLocation = "http://" + mOwnHost + "/moved";
        answer.mBody = "moved";
        break;
    case FAULT_EMPTY:
        answer.mBody.clear();
        break;
    case FAULT_GARBAGE:
        // The length is given because the bytes contain a zero, where a plain string would end. 12
        // counts the 11 written bytes and the literal's closing zero.
        answer.mBody = QByteArray("\x01\xFFgarbage\x00\x7F", 12);
        break;
    default:
        answer = Route(request);
        break;
    }
    // A delay fault uses its own time and passes by the general hold setting below.
    if (fault.mKind == FAULT_DELAY) {
        QTimer::singleShot(fault.mDelayMs, socket, [socket, answer, finish]() {
            Write(socket, answer);
            finish();
        });
        return;
    }
    // A negative hold keeps the answer until ReleaseHeld, a positive one sends it after that many
    // milliseconds, and zero sends it at once. The answer is worked out now, so later changes on
    // disk do not show in it.
    if (mHoldMs < 0) {
        mHeld.push_back({QPointer<QTcpSocket>(socket), answer, tile});
        return;
    }
    if (mHoldMs > 0) {
        // Timed by the server, not the socket: a client that leaves still ends the request.
        const QPointer<QTcpSocket> client(socket);
        QTimer::singleShot(mHoldMs, this, [client, answer, finish]() {
            if (client)
                Write(client, answer);
            finish();
        });
        return;
    }
    Write(socket, answer);
    finish();
}

// Sends the complete answer and closes. A 204 has no body, so its type, length and body are all
// left out.
void CGlobeServer::Write(QTcpSocket *socket, const SAnswer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.mStatus) + ' ' + reasonOf(answer.mStatus) + "\r\n";
    if (answer.mStatus != 204)
        head += "Content-Type: " + answer.mType + "\r\nContent-Length: " + QByteArray::number(answer.mBody.size()) + "\r\n";
    if (!answer.mLocation.isEmpty())
        head += "Location: " + answer.mLocation + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + (answer.mStatus == 204 ? QByteArray() : answer.mBody));
    // Qt still sends what is waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

// Maps the path to the method that builds the answer. A path that matches but fails a further
// condition, such as iffiles without POST, runs on to the 404 at the end.
CGlobeServer::SAnswer CGlobeServer::Route(const SRequestRecord &request)
{
    const QList<QByteArray> line = request.mLine.split(' ');
    const QByteArray method = line.value(0);
    // The target holds only path and query; the made-up host turns it into a full address that
    // QUrl can take apart.
    const QUrl url(QStringLiteral("http://h") + QString::fromLatin1(line.value(1)), QUrl::TolerantMode);
    const QString path = url.path(QUrl::FullyDecoded);

    if (path == QLatin1String("/cgi-bin/version41.pl"))
        return Version();
    if (path == QLatin1String("/cgi-bin/segloader11tc"))
        return Towns(url);
    if (path == QLatin1String(kSceneScript))
        return Scenes(url, method, request.mBody);
    if (path == QLatin1String("/cgi-bin/iffiles") && method == "POST")
        return ServerFiles(request.mBody);
    if (path == QLatin1String("/cgi-bin/contest.pl")) {
        SAnswer answer;
        answer.mBody = mContestBody;
        return answer;
    }
    if (path == QLatin1String("/xml/"))
        return MapXml(line.value(1));
    if (path == QLatin1String("/cgi-bin/ImMapfiles"))
        return MapData(url);
    // The 7 is the length of "/files/", so FileOf gets the path below that folder.
    if (path.startsWith(QLatin1String("/files/")))
        return FileOf(path.mid(7));
    if (path.startsWith(QLatin1String("/maptile/2.1/maptile/newest/satellite.day/")))
        return Tile(0, path, url);
    if (path == QLatin1String("/cgi-bin/VurareTileCache.pl")) {
        static const QStringList layers = {"", "mergephysical", "", "osmroads", "osmtrains", "osmborders", "osmlocalborders"};
        const QString query = url.query(QUrl::FullyDecoded);
        // The layer's position in the list is the source number given to Tile and the tile maker:
        // "osmroads" is 3. Reordering the list would change what the tile maker is asked for. An
        // unknown layer gives -1 and ends in the 404.
        const int source = layers.indexOf(query.section(QLatin1Char('/'), 0, 0));
        if (source > 0)
            return Tile(source, query, url);
    }
    // Source 2 has its own address and its own form of query, which Tile takes apart separately.
    if (path == QLatin1String("/cgi-bin/getprofile_srtm1_cgi"))
        return Tile(2, url.query(QUrl::FullyDecoded), url);
    if (path == QLatin1String("/hrz4/hilfe") || path == QLatin1String("/hrz4/hilfe3-en"))
        return HelpPage(path.endsWith(QLatin1String("-en")));
    SAnswer missing;
    missing.mStatus = 404;
    missing.mBody = "not found";
    return missing;
}

CGlobeServer::SAnswer CGlobeServer::HelpPage(bool english)
{
    SAnswer answer;
    answer.mType = "text/html; charset=utf-8";
    answer.mBody = english ? QByteArray("<!DOCTYPE html>\n<html lang=\"en\"><head><title>Velmora Ravave Online - Help"
                                        "</title></head><body><h1>Help</h1><p>Drag the globe to turn it, use the slider "
                                        "on the right to come closer.</p></body></html>\n")
                           : QString::fromUtf8("<!DOCTYPE html>\n<html lang=\"de\"><head><title>Velmora Ravave Online"
                                               " - Hilfe</title></head><body><h1>Hilfe</h1><p>Ziehen Sie den Globus, um "
                                               "ihn zu drehen; mit dem Regler rechts kommen Sie näher.</p></body></html>\n")
                                 .toUtf8();
    return answer;
}

// Builds a text of lines with tab-separated fields, the key first. The links and the OSM server
// carry mOwnHost, which leads the client back to this server.
CGlobeServer::SAnswer CGlobeServer::Version() const
{
    SAnswer answer;
    QByteArray &text = answer.mBody;
    text += "VERSION\t" + QByteArray::number(mVersion) + '\n';
    text += "LINK\thttp://" + mOwnHost + "/download.html\thttp://" + mOwnHost + "/download_en.html\n";
    text += "ONLINE\t" + QByteArray::number(mOnline) + '\t' + mOnlineText + '\n';
    text += "ATINF\t0\t1\t570310\t" + mOwnHost + "\t978-0-00-570310-0\tSchulatlas\t"
        + QString::fromUtf8("Velmora Weltatlas für Schulen").toUtf8() + '\n';
    text += "CACHE\tTEXTURES\t" + QByteArray::number(mCacheTextures) + '\n';
    text += "CACHE\tLINES\t" + QByteArray::number(mCacheLines) + '\n';
    text += "CACHE\tMAPS\t" + QByteArray::number(mCacheMaps) + '\n';
    text += "OSM_SERVER\t" + mOwnHost + '\n';
    return answer;
}

CGlobeServer::SAnswer CGlobeServer::Towns(const QUrl &url) const
{
    SAnswer answer;
    answer.mType = "application/octet-stream";
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("find"))) {
        // Taken from the raw query because decodeText has to see the bytes as sent to tell UTF-8
        // from Latin-1.
        answer.mBody = mPlaces.Find(decodeText(queryValue(url, QStringLiteral("find"))));
        return answer;
    }
    // A missing or unreadable number counts as 0.
    answer.mBody = mPlaces.TownsOfTile(query.queryItemValue(QStringLiteral("level")).toInt(),
                                       query.queryItemValue(QStringLiteral("xs")).toInt(),
                                       query.queryItemValue(QStringLiteral("ys")).toInt());
    return answer;
}

// Puts the owner into the path as it is, so callers have to check the name with safeName first.
QString CGlobeServer::OwnerFolder(const QString &owner) const
{
    return QDir(mRoot).filePath(QStringLiteral("scenes/") + owner);
}

// The globe program speaks Latin-1 for scene owners and names (list, name codes, save header);
// the files on disk carry the same names in the file system's own encoding.
QByteArray CGlobeServer::SceneList(const QString &owner) const
{
    // Files are numbered from 1 in name order, so a first scene "Alps" becomes the fields FILE,
    // Alps, 1. A missing folder gives just the START and END lines. The list closes with a zero
    // byte.
    QByteArray list = "USERDIR\tSTART\n";
    const QStringList names = QDir(OwnerFolder(owner)).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < names.size(); ++i)
        list += "FILE\t" + names[i].toLatin1() + '\t' + QByteArray::number(i + 1) + '\n';
    list += "USERDIR\tEND\n";
    list.append('\0');
    return list;
}

// Handles the scene commands. A POST is always a save and carries owner and name in its header
// lines; other methods take command, owner and name from the query. Refusals and failed reads or
// writes are told in the body as "ERROR/" with the name; only an unknown command changes the
// status.
CGlobeServer::SAnswer CGlobeServer::Scenes(const QUrl &url, const QByteArray &method, const QByteArray &body)
{
    SAnswer answer;
    QString owner;
    QString name;
    QByteArray command;
    if (method == "POST") {
        // Reads the header lines only up to HEADER END, so that scene data after it cannot
        // overwrite owner or name.
        for (const QByteArray &line : body.split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split('\t');
            if (fields.size() == 2 && fields[0] == "OWNER")
                owner = QString::fromLatin1(fields[1]);
            else if (fields.size() == 2 && fields[0] == "NAME")
                name = QString::fromLatin1(fields[1]);
            else if (fields.value(0) == "HEADER" && fields.value(1) == "END")
                break;
        }
        command = "SAVE";
    } else {
        owner = QString::fromLatin1(queryValue(url, QStringLiteral("owner")));
        std::string plain;
        // The name comes in the program's own name codes and is turned into plain Latin-1 first,
        // so the check below sees the name that is used on disk.
        CAnsiString::MakeAnsiString(queryValue(url, QStringLiteral("name")).constData(), &plain);
        name = QString::fromLatin1(plain.data(), int(plain.size()));
        command = queryValue(url, QStringLiteral("command"));
    }
    // LIST needs no name, only an owner. The test stands before any path is opened, made or
    // removed.
    if (!safeName(owner) || (command != "LIST" && !safeName(name))) {
        answer.mBody = "ERROR/" + (command == "LIST" ? owner : name).toLatin1();
        return answer;
    }
    const QString file = QDir(OwnerFolder(owner)).filePath(name);
    if (command == "LIST") {
        answer.mBody = SceneList(owner);
    } else if (command == "LOAD") {
        QFile scene(file);
        answer.mBody = scene.open(QIODevice::ReadOnly) ? scene.readAll() : "ERROR/" + name.toLatin1();
    } else if (command == "DELE") {
        QFile::remove(file);
        // Deleting and saving answer with the fresh list, which spares the client a second
        // request. A name that did not exist gives the list too.
        answer.mBody = SceneList(owner);
    } else if (command == "SAVE") {
        QDir().mkpath(OwnerFolder(owner));
        QFile scene(file);
        // The body is stored whole, header lines included, so LOAD returns exactly what was sent.
        // A short write counts as a failure.
        if (!scene.open(QIODevice::WriteOnly) || scene.write(body) != body.size())
            answer.mBody = "ERROR/" + name.toLatin1();
        else
            answer.mBody = SceneList(owner);
    } else {
        answer.mStatus = 400;
    }
    return answer;
}

// Handles a binary request: a fixed header with command, names and checksum, followed by the
// file's data. A short body, a wrong magic number, a wrong checksum or an unknown command gives
// 400.
CGlobeServer::SAnswer CGlobeServer::ServerFiles(const QByteArray &body)
{
    SAnswer answer;
    SServerFileHeader header;
    if (body.size() < static_cast<int>(sizeof header)) {
        answer.mStatus = 400;
        return answer;
    }
    // Copied instead of cast, since the bytes of the body need not be aligned for the struct.
    std::memcpy(&header, body.constData(), sizeof header);
    // The checksum is worked out on a copy, so the received header stays as it came for the
    // comparison.
    SServerFileHeader check = header;
    const auto field = [](const char *text, std::size_t size) {
        // The text fields have a fixed width and may fill it without a closing zero, so the length
        // is bounded by the field's size.
        return QString::fromLatin1(text, static_cast<int>(strnlen(text, size)));
    };
    const QString user = field(header.mUser, sizeof header.mUser);
    const QString folder = field(header.mFolder, sizeof header.mFolder);
    const QString file = field(header.mFile, sizeof header.mFile);
    if (header.mMagic != SServerFileHeader::kMagic || check.CreateChecksum() != header.mChecksum) {
        answer.mStatus = 400;
        return answer;
    }
    // A name that could lead out of the user's folder is refused by name, as a missing file is.
    for (const QString *name : {&user, &folder, &file})
        if (!safeName(*name)) {
            answer.mBody = "ERROR/" + name->toLatin1();
            return answer;
        }
    const QString dir = QDir(mRoot).filePath(QStringLiteral("userfiles/") + user + QLatin1Char('/') + folder);
    const QString path = QDir(dir).filePath(file);
    switch (header.mCommand) {
    case ESERVERFILE_SAVE: {
        QDir().mkpath(dir);
        QFile out(path);
        // Everything behind the header is the file's content; it may be empty and then writes an
        // empty file.
        const QByteArray data = body.mid(sizeof header);
        const bool ok = out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
        answer.mBody = (ok ? "OK/" : "ERROR/") + file.toLatin1();
        break;
    }
    case ESERVERFILE_LOAD: {
        QFile in(path);
        answer.mBody = in.open(QIODevice::ReadOnly) ? in.readAll() : "ERROR/" + file.toLatin1();
        break;
    }
    case ESERVERFILE_DELETE:
        // Answers OK whether or not the file was there.
        QFile::remove(path);
        answer.mBody = "OK/" + file.toLatin1();
        break;
    default:
        answer.mStatus = 400;
    }
    return answer;
}

CGlobeServer::SAnswer CGlobeServer::FileOf(const QString &name) const
{
    SAnswer answer;
    const QString files = QDir(mRoot).filePath(QStringLiteral("files"));
    const QFileInfo info(QDir(files).filePath(name));
    // No way out of the folder, not even through a link.
    const QString real = info.canonicalFilePath();
    // Both paths are resolved to their real places before they are compared. A missing file or
    // folder resolves to an empty path and gives the 404. The slash added to the base matters:
    // without it "/r/files2/a" would pass as lying in "/r/files".
    const QString base = QFileInfo(files).canonicalFilePath();
    QFile file(real);
    if (name.contains(QLatin1String("..")) || real.isEmpty() || base.isEmpty()
        || !real.startsWith(base + QLatin1Char('/')) || !file.open(QIODevice::ReadOnly)) {
        answer.mStatus = 404;
        answer.mBody = "not found";
        return answer;
    }
    answer.mType = "application/octet-stream";
    answer.mBody = file.readAll();
    return answer;
}

// Gets level, column and row out of the address form of the source, checks them against the grid
// and asks the tile maker for the picture. Numbers that are missing or unreadable become 0.
CGlobeServer::SAnswer CGlobeServer::Tile(int source, const QString &path, const QUrl &url) const
{
    SAnswer answer;
    int level = 0, x = 0, y = 0;
    if (source == 0) {
        const SNetworkSettings &settings = mSettings;
        // Only the satellite source asks for credentials; they have to equal the stored settings.
        if (queryValue(url, QStringLiteral("app_id")) != settings.mSatAppId.c_str()
            || queryValue(url, QStringLiteral("app_code")) != settings.mSatAppCode.c_str()) {
            answer.mStatus = 403;
            answer.mBody = "forbidden";
            return answer;
        }
        const QStringList parts = path.split(QLatin1Char('/'));  // "", maptile, 2.1, ..., L, X, Y, 256, jpg
        level = parts.value(6).toInt();
        x = parts.value(7).toInt();
        y = parts.value(8).toInt();
    } else if (source == 2) {
        // This source separates its numbers by ampersands: "5&16&10" is level 5, x 16, y 10.
        const QStringList parts = path.split(QLatin1Char('&'));
        level = parts.value(0).toInt();
        x = parts.value(1).toInt();
        y = parts.value(2).toInt();
    } else {
        // Cuts at the first dot and then splits: "osmroads/5/16/10.png" gives level 5, x 16, y 10,
        // with the layer name as part 0.
        const QStringList parts = path.section(QLatin1Char('.'), 0, 0).split(QLatin1Char('/'));
        level = parts.value(1).toInt();
        x = parts.value(2).toInt();
        y = parts.value(3).toInt();
    }
    // A level has 2 to the power of level tiles on each side: level 3 has 8, so x and y run from 0
    // to 7. A level outside 0 to 30 gets side 0, which puts each tile outside the grid and gives
    // 204.
    const long long side = level >= 0 && level < 31 ? (1LL << level) : 0;
    if (x < 0 || y < 0 || x >= side || y >= side) {
        answer.mStatus = 204;
        return answer;
    }
    if (!mTileMaker || !mTileMaker(source, level, x, y, &answer.mBody, &answer.mType)) {
        answer.mStatus = 404;
        // Type and body are set anew because the tile maker was given both to fill and may have
        // changed them before it failed.
        answer.mType = "text/plain";
        answer.mBody = "no tile";
    }
    return answer;
}

CGlobeServer::SAnswer CGlobeServer::MapData(const QUrl &url) const
{
    SAnswer answer;
    // Starts as a 404 that the early returns hand out; only an opened file turns it into a 200.
    answer.mStatus = 404;
    answer.mBody = "not found";
    // "?file=M" the segment list, "?seg=S&file=M" a segment, "?leg=M" the legend picture,
    // all from "mapdata/<atlas>/<M>/"; only plain names reach the disk.
    const QUrlQuery query(url);
    const auto plain = [](const QString &name) {
        static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        return rule.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
    };
    const bool legend = query.hasQueryItem(QStringLiteral("leg"));
    // With "leg" present the legend is meant and "file" is not looked at.
    const QString map = query.queryItemValue(legend ? QStringLiteral("leg") : QStringLiteral("file"));
    const QString segment = query.queryItemValue(QStringLiteral("seg"));
    if (!plain(map) || (query.hasQueryItem(QStringLiteral("seg")) && !plain(segment)))
        return answer;
    // The atlas is the part of the map name before the first underscore: "ab_12" lies in
    // "mapdata/ab/ab_12".
    const QString folder = QDir(mRoot).filePath(QStringLiteral("mapdata/%1/%2").arg(map.section(QLatin1Char('_'), 0, 0), map));
    const QString name = legend ? QStringLiteral("legende.jpg")
        : query.hasQueryItem(QStringLiteral("seg")) ? segment
                                                    : map + QStringLiteral(".txt");
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return answer;
    answer.mStatus = 200;
    answer.mType = legend ? "image/jpeg" : query.hasQueryItem(QStringLiteral("seg")) ? "application/octet-stream"
                                                                                      : "text/plain";
    answer.mBody = file.readAll();
    return answer;
}

CGlobeServer::SAnswer CGlobeServer::MapXml(const QByteArray &target) const
{
    SAnswer answer;
    answer.mStatus = 404;
    answer.mBody = "not found";
    // "/xml/?P&md5=D" with D the MD5 of P + "&Passwort=" + the pass phrase; P is sent as it is.
    const QByteArray query = target.mid(target.indexOf('?') + 1);
    // The last signature mark counts; what stands before it is the signed text, and the 5 below is
    // the length of "&md5=".
    const int signature = query.lastIndexOf("&md5=");
    if (signature < 0)
        return answer;
    const QByteArray parameters = query.left(signature);
    const QByteArray digest = query.mid(signature + 5);
    // Hashes the parameters without decoding them, because the client signed the text as sent. The
    // digest has to be in lower-case hex, as toHex writes it.
    const QByteArray expected = QCryptographicHash::hash(
        parameters + "&Passwort=" + QByteArray::fromStdString(mSettings.mMapXmlPhrase), QCryptographicHash::Md5).toHex();
    if (digest != expected) {
        answer.mStatus = 403;
        answer.mBody = "forbidden";
        return answer;
    }
    QMap<QByteArray, QByteArray> values;
    for (const QByteArray &item : parameters.split('&')) {
        const int equals = item.indexOf('=');
        if (equals > 0)
            values.insert(item.left(equals), item.mid(equals + 1));
    }
    const QByteArray isbn = values.value("ISBN");
    // Only plain ISBNs name a file.
    for (char c : isbn)
        if (!((c >= '0' && c <= '9') || c == '-' || c == 'X'))
            return answer;
    if (isbn.isEmpty())
        return answer;
    QString name = QString::fromLatin1(isbn);
    // With a page the file name gets page and map: page 7 and map 2 add "_007_2". A missing
    // "Karte" counts as 0. Without "Seite" the ISBN alone names the file.
    if (values.contains("Seite"))
        name += QStringLiteral("_%1_%2").arg(values.value("Seite").toInt(), 3, 10, QLatin1Char('0')).arg(values.value("Karte").toInt());
    QFile file(QDir(mRoot).filePath(QStringLiteral("mapxml/%1.xml").arg(name)));
    if (!file.open(QIODevice::ReadOnly))
        return answer;
    answer.mStatus = 200;
    answer.mType = "text/xml";
    answer.mBody = file.readAll();
    return answer;
}
