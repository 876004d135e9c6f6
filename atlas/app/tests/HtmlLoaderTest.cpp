/*
 * Runs the picture loader against a local test server and compares the HTML it leaves with the
 * expected text. A run follows one path: the HTML is set, the loader started, and its flush signal
 * ends the wait. Pictures that load come back as data URIs, while failed ones keep their source.
 * Settings and downloads live in temporary folders, and a run has to leave nothing of its own in
 * the download folder. The last tests cover the size texts, scheme checks and file helpers of
 * BaseModul and need no loader.
 */
#include "BaseModul.h"
#include "ImageServer.h"
#include "LoadedHtml.h"
#include "MyHtmlLoader.h"
#include "Settings.h"
#include "TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Test services that count the requests the loader itself makes, per path: one reply of
// its network access manager is one request. The wire may carry more: the network stack
// may send a request again on a new connection when the server closes the old one while
// the loader aborts its reply, and the test server counts that too.
class LoaderServices : public TestServices
{
public:
    void connectProxyAuthentication(QNetworkAccessManager *manager) override
    {
        // This override is the hook through which the loader's manager becomes known; the base
        // call keeps the inherited behaviour.
        TestServices::connectProxyAuthentication(manager);
        // finished also comes for failed and aborted replies, so those count too. The lambda holds
        // this, so the object must outlive the manager; the member order in the fixture sees to
        // that.
        QObject::connect(manager, &QNetworkAccessManager::finished, manager,
                         [this](QNetworkReply *reply) { ++m_requests[reply->request().url().path()]; });
    }
    int requests(const QString &path) const { return m_requests.value(path); }

private:
    QHash<QString, int> m_requests;
};

class HtmlLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A proxy set for the application could otherwise get between the loader and the local
        // server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        services.setSettingFile(settingsDir.filePath(QStringLiteral("VelmoraAtlas.conf")));
        loader.setImageTmpPath(imageDir.path() + QLatin1Char('/'));
        loader.setImageBinary(true);
    }

    void setLoaderSetting(const QString &key, const QVariant &value)
    {
        Settings(QStringLiteral("HtmlLoader")).setValue(key, value);
    }

    // "$" stands for the test server's root.
    QString expand(QString html) const
    {
        // The parameter is a copy because replace() changes the string in place. "$/a/pic.png"
        // becomes the server's root followed by /a/pic.png.
        return html.replace(QLatin1Char('$'), server.url(QString()));
    }

    // Runs the loader on the HTML and waits for its one flush.
    QString load(const QString &html)
    {
        // The spy has to exist before start(), and it counts the flushes of this run alone.
        QSignalSpy flushes(&loader, &MyHtmlLoader::signalLoadedFlush);
        loader.setHtml(html);
        loader.start();
        EXPECT_EQ(flushes.count(), 0) << "flushed inside start()";
        // wait() needs a further signal, so it is skipped when the flush has already come. It
        // gives up after 60 seconds.
        EXPECT_TRUE(flushes.count() == 1 || flushes.wait(60000));
        // Extra passes through the event queue give an unwanted second flush the chance to arrive
        // before the count is checked.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(flushes.count(), 1);
        return loader.html();
    }

    QStringList leftInImageFolder() const
    {
        // Hidden brings in dot folders, and System is needed for links whose target is missing,
        // which QDir leaves out without it.
        return QDir(imageDir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // Members are destroyed in reverse order, so the loader goes first, while the server, the
    // folders and the services still exist.
    LoaderServices services;
    QTemporaryDir settingsDir;
    QTemporaryDir imageDir;
    ImageServer server;
    MyHtmlLoader loader;
};

struct ScanCase
{
    const char *name;
    const char *html;
    const char *expected;
    // Paths with the number of requests the server must see for this case; their sum must equal
    // the server's total for the run.
    QList<QPair<QString, int>> requests;
};

TEST_F(HtmlLoaderTest, ScanRewritesImageSources)
{
    // In the expected text, a token such as {A:PNG} stands for a data URI holding picture A as
    // PNG. A measures 30 x 20 and B 24 x 16, and these are the sizes the loader adds when the tag
    // has none.
    const QList<ScanCase> cases = {
        {"no img tag", "<p>Hallo <b>Welt</b></p>", "<p>Hallo <b>Welt</b></p>", {}},
        {"attributes kept", "<p><img src=\"$/a/pic.png\" width=\"120\" height=\"80\"></p>",
         "<p><img src=\"{A:PNG}\" width=\"120\" height=\"80\"></p>", {{"/a/pic.png", 1}}},
        {"attributes added", "<img src=\"$/a/pic.png\">",
         "<img src=\"{A:PNG}\" width=\"30\" height=\"20\">", {{"/a/pic.png", 1}}},
        {"format from the suffix", "<img src=\"$/photo.jpg\" alt=\"Feld\">",
         "<img src=\"{40x30:JPG}\" width=\"40\" height=\"30\" alt=\"Feld\">", {{"/photo.jpg", 1}}},
        {"same URL twice", "<img src=\"$/a/pic.png\"> und <IMG SRC=\"$/a/pic.png\">",
         "<img src=\"{A:PNG}\" width=\"30\" height=\"20\"> und <IMG SRC=\"{A:PNG}\" width=\"30\" height=\"20\">",
         {{"/a/pic.png", 1}}},
        {"two URLs with one file name", "<img src=\"$/a/pic.png\"><img src=\"$/b/pic.png\">",
         "<img src=\"{A:PNG}\" width=\"30\" height=\"20\"><img src=\"{B:PNG}\" width=\"24\" height=\"16\">",
         {{"/a/pic.png", 1}, {"/b/pic.png", 1}}},
        {"redirect followed", "<img src=\"$/moved.png\">",
         "<img src=\"{A:PNG}\" width=\"30\" height=\"20\">", {{"/moved.png", 1}, {"/a/pic.png", 1}}},
        {"untouched sources",
         "<img src=\"data:image/png;base64,AAAA\"><img src=\"nowhere/missing.png\">"
         "<img src=\"mailto:someone@example.org\">",
         "<img src=\"data:image/png;base64,AAAA\"><img src=\"nowhere/missing.png\">"
         "<img src=\"mailto:someone@example.org\">",
         {}},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        QHash<QString, int> before;
        // All cases share one server, so its counters are read before the run and subtracted
        // afterwards.
        for (const auto &request : c.requests)
            before[request.first] = server.requests(request.first);
        const int allBefore = server.allRequests();
        const QString result = load(expand(QString::fromUtf8(c.html)));
        EXPECT_EQ(LoadedHtml::normalized(result).toStdString(), expand(QString::fromUtf8(c.expected)).toStdString());
        int expectedRequests = 0;
        for (const auto &request : c.requests) {
            EXPECT_EQ(server.requests(request.first) - before[request.first], request.second) << request.first.toStdString();
            expectedRequests += request.second;
        }
        // Catches requests to paths the case does not list. The redirect case expects 1 + 1 = 2,
        // the repeated URL 1 for its two tags.
        EXPECT_EQ(server.allRequests() - allBefore, expectedRequests);
        EXPECT_TRUE(leftInImageFolder().isEmpty()) << leftInImageFolder().join(' ').toStdString();
    }
}

TEST_F(HtmlLoaderTest, SameUrlGivesOneDataUriForBothTags)
{
    const QString result = load(expand(QStringLiteral("<img src=\"$/a/pic.png\"><img src=\"$/a/pic.png\">")));
    QStringList uris;
    // normalized() would turn both into the same token, so the raw URIs are compared here.
    QRegularExpressionMatchIterator it = LoadedHtml::dataUriPattern().globalMatch(result);
    while (it.hasNext())
        uris << it.next().captured();
    ASSERT_EQ(uris.size(), 2);
    EXPECT_EQ(uris.at(0), uris.at(1));
}

TEST_F(HtmlLoaderTest, FlushComesOncePerStartFromALaterPass)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(load(QStringLiteral("<p>kein Bild</p>")), QStringLiteral("<p>kein Bild</p>"));
    }
}

TEST_F(HtmlLoaderTest, RestartAbandonsTheEarlierRun)
{
    // This spy covers both runs, unlike the one inside load(). A total of one shows that the
    // abandoned run never flushed.
    QSignalSpy flushes(&loader, &MyHtmlLoader::signalLoadedFlush);
    QSignalSpy slowRequested(&server, &ImageServer::requested);
    loader.setHtml(expand(QStringLiteral("<img src=\"$/slow.png\">")));
    loader.start();
    // Waits until the first request has reached the server, so the restart meets a transfer in
    // progress.
    ASSERT_TRUE(slowRequested.wait(60000));

    const QString result = load(expand(QStringLiteral("<img src=\"$/b/pic.png\">")));
    EXPECT_EQ(LoadedHtml::normalized(result), QStringLiteral("<img src=\"{B:PNG}\" width=\"24\" height=\"16\">"));
    EXPECT_EQ(flushes.count(), 1);
    EXPECT_TRUE(leftInImageFolder().isEmpty());
}

TEST_F(HtmlLoaderTest, UpperCaseFtpSchemeCountsAsRemote)
{
    // Listening briefly and closing again yields a port without a listener, so the connection
    // fails without any outside server.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QString html = QStringLiteral("<img src=\"FTP://127.0.0.1:%1/karte.png\">").arg(port);

    EXPECT_EQ(load(html), html);
    // The recorded error proves that a download was tried; a source treated as a local path could
    // also leave the HTML unchanged.
    EXPECT_TRUE(loader.hasNetworkError());
    EXPECT_TRUE(leftInImageFolder().isEmpty());
}

struct FailureCase
{
    const char *path;
    int timeoutMs; // 0: the default
    int maxBytes;  // 0: the default
    bool aborted;  // the loader cuts the transfer
};

TEST_F(HtmlLoaderTest, FailedPictureKeepsItsUrlAndTheChainGoesOn)
{
    const QList<FailureCase> cases = {
        {"/missing.png", 0, 0, false}, {"/junk.png", 0, 0, false},   {"/pic.xyz", 0, 0, false},
        {"/slow.png", 1000, 0, true},  {"/big.png", 0, 4096, true}, {"/bigstream.png", 0, 4096, true},
    };
    ASSERT_GT(ImageServer::bigBytes(), 4096);
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.path);
        // Settings outlast a round, so each round writes both values, with 30 seconds and 20 MiB
        // as defaults. Otherwise the slow case's 1000 ms would still hold for the pictures after
        // it.
        setLoaderSetting(QStringLiteral("TransferTimeoutMs"), c.timeoutMs ? c.timeoutMs : 30000);
        setLoaderSetting(QStringLiteral("MaxImageBytes"), c.maxBytes ? c.maxBytes : 20 * 1024 * 1024);
        const QString path = QString::fromLatin1(c.path);
        const int before = server.requests(path);
        const int loaderBefore = services.requests(path);
        const QString failing = server.url(QString::fromLatin1(c.path));

        // The working picture comes second, so its embedding shows that the failure before it did
        // not end the chain.
        const QString result = load(QStringLiteral("<img src=\"%1\"><img src=\"%2\">")
                                        .arg(failing, server.url(QStringLiteral("/a/pic.png"))));

        EXPECT_EQ(LoadedHtml::normalized(result),
                  QStringLiteral("<img src=\"%1\"><img src=\"{A:PNG}\" width=\"30\" height=\"20\">").arg(failing));
        // The loader asks once and goes on. A transfer it cuts may reach the server twice:
        // the network stack sends the request again when the server's close races the abort.
        EXPECT_EQ(services.requests(path) - loaderBefore, 1);
        if (c.aborted) {
            EXPECT_GE(server.requests(path) - before, 1);
        } else {
            EXPECT_EQ(server.requests(path) - before, 1);
        }
        EXPECT_TRUE(leftInImageFolder().isEmpty()) << leftInImageFolder().join(' ').toStdString();
    }
}

TEST_F(HtmlLoaderTest, NotFoundIsRecorded)
{
    const QString html = expand(QStringLiteral("<img src=\"$/missing.png\">"));
    EXPECT_EQ(load(html), html);
    EXPECT_TRUE(loader.hasNetworkError());
    EXPECT_EQ(loader.networkErrorCode(), int(QNetworkReply::ContentNotFoundError));
    EXPECT_FALSE(loader.networkErrorText().isEmpty());

    load(expand(QStringLiteral("<img src=\"$/a/pic.png\">")));
    EXPECT_FALSE(loader.hasNetworkError()) << "a new run starts without the old error";
}

TEST_F(HtmlLoaderTest, UnwritableImageFolderReportsEveryPicture)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // A plain file in the way of the path stops every user, whereas missing write permission would
    // not stop root.
    writeBytes(blocker, "a file, so nothing can be made under it");
    loader.setImageTmpPath(blocker + QStringLiteral("/images/"));
    const QString a = server.url(QStringLiteral("/a/pic.png"));
    const QString b = server.url(QStringLiteral("/b/pic.png"));
    const QString html = QStringLiteral("<img src=\"%1\"><img src=\"%2\">").arg(a, b);

    EXPECT_EQ(load(html), html);

    const QStringList errors = loader.getErrors();
    ASSERT_EQ(errors.size(), 2);
    const QRegularExpression message(QStringLiteral("^Unable to write on file (.+) from remote url (.+)$"));
    const QStringList urls = {a, b};
    for (int i = 0; i < 2; ++i) {
        // Errors come in the order of the tags, one per picture: capture 1 is the local path
        // tried, capture 2 the remote URL.
        const QRegularExpressionMatch match = message.match(errors.at(i));
        ASSERT_TRUE(match.hasMatch()) << errors.at(i).toStdString();
        EXPECT_TRUE(match.captured(1).startsWith(blocker)) << errors.at(i).toStdString();
        EXPECT_EQ(match.captured(2), urls.at(i));
    }
    EXPECT_EQ(readBytes(blocker), QByteArray("a file, so nothing can be made under it"));
}

struct LocalCase
{
    const char *name;
    const char *fileName;
    QByteArray content;
    bool embedded;
};

TEST_F(HtmlLoaderTest, LocalSourceIsEmbeddedOnlyWhenItIsAPicture)
{
    QTemporaryDir elsewhere;
    // Suffix and content must both point to a picture: a PNG named bild.txt keeps its path, and so
    // does a text named notizen.png.
    const QList<LocalCase> cases = {
        {"picture", "karte.png", ImageServer::encoded(ImageServer::pictureA(), "PNG"), true},
        {"picture under a text name", "bild.txt", ImageServer::encoded(ImageServer::pictureB(), "PNG"), false},
        {"text file", "notizen.png", "Gruesse aus der Schule", false},
    };
    for (const LocalCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int filesBefore = QDir(elsewhere.path()).entryList(QDir::Files).size();
        const QString path = elsewhere.filePath(QString::fromLatin1(c.fileName));
        writeBytes(path, c.content);
        const QString html = QStringLiteral("<p><img src=\"%1\"></p>").arg(path);

        const QString result = load(html);

        if (c.embedded)
            EXPECT_EQ(LoadedHtml::normalized(result), QStringLiteral("<p><img src=\"{A:PNG}\" width=\"30\" height=\"20\"></p>"));
        else
            EXPECT_EQ(result, html);
        EXPECT_TRUE(leftInImageFolder().isEmpty()) << "copied: " << leftInImageFolder().join(' ').toStdString();
        EXPECT_EQ(server.allRequests(), 0);
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files).size(), filesBefore + 1) << "copied beside it";
    }
}

TEST_F(HtmlLoaderTest, DownloadsLieInAPrivateFolderOfTheirOwnPerRun)
{
    QStringList folders;
    QList<unsigned> modes;
    // The slot runs when a request arrives, while the run's folder still exists; once load()
    // returns, the folder is gone.
    QObject::connect(&server, &ImageServer::requested, &server, [&] {
        const QFileInfoList entries =
            QDir(imageDir.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &entry : entries) {
            folders << entry.fileName();
            struct stat status;
            // lstat() describes a link itself, so a link to a folder cannot pass for one. The 0 on
            // failure makes the S_ISDIR check below fail.
            modes << (::lstat(QFile::encodeName(entry.filePath()).constData(), &status) == 0
                          ? unsigned(status.st_mode)
                          : 0u);
        }
    });

    for (int run = 0; run < 2; ++run) {
        load(expand(QStringLiteral("<img src=\"$/a/pic.png\">")));
        EXPECT_TRUE(leftInImageFolder().isEmpty()) << "after run " << run;
    }

    // Each run makes one request and must show one entry at that moment, hence two names in all.
    ASSERT_EQ(folders.size(), 2);
    EXPECT_NE(folders.at(0), folders.at(1));
    for (unsigned mode : modes) {
        EXPECT_TRUE(S_ISDIR(mode));
        EXPECT_EQ(mode & 0777u, 0700u);
    }
}

TEST_F(HtmlLoaderTest, PlantedLinksAreNeverFollowed)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    const QString absent = outside.filePath(QStringLiteral("absent.txt"));
    writeBytes(victim, "keep me");
    // The names a download could be given: the URL's last path piece and the loader's own.
    const QStringList planted = {QStringLiteral("pic.png"), QStringLiteral("img-0.png"),
                                 QStringLiteral("img-1.png")};
    // Writing through a link to victim would change that file, and through the link to absent
    // would create one, so both effects are checked afterwards.
    for (const QString &name : planted)
        ASSERT_TRUE(QFile::link(name == QLatin1String("img-1.png") ? absent : victim, imageDir.filePath(name)));

    const QString result = load(expand(QStringLiteral("<img src=\"$/a/pic.png\"><img src=\"$/b/pic.png\">")));

    EXPECT_EQ(LoadedHtml::normalized(result),
              QStringLiteral("<img src=\"{A:PNG}\" width=\"30\" height=\"20\">"
                             "<img src=\"{B:PNG}\" width=\"24\" height=\"16\">"));
    EXPECT_EQ(readBytes(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(absent));
    // The three planted links must remain, the dangling one included, with nothing beside them.
    EXPECT_EQ(leftInImageFolder().size(), planted.size());
}

TEST_F(HtmlLoaderTest, DataUriOfTheLoaderNamesTheFormatAndKeepsThePicture)
{
    // A size of -1 x -1 asks for no attributes, and the text then holds no quote. With a real size
    // the text closes the src quote itself and appends width and height.
    const QString text = loader.dropImage(ImageServer::pictureA(), QStringLiteral("PNG"), QSize(-1, -1));
    const LoadedHtml::DataUri uri = LoadedHtml::decode(text);
    EXPECT_EQ(uri.format, QStringLiteral("PNG"));
    // QImage compares formats too, so the decoded picture is converted first. PNG is lossless, so
    // the pixels can match exactly.
    EXPECT_EQ(uri.image.convertToFormat(QImage::Format_RGB32), ImageServer::pictureA());
    EXPECT_FALSE(text.contains(QLatin1Char('"')));

    EXPECT_TRUE(loader.dropImage(ImageServer::pictureA(), QStringLiteral("PNG"), QSize(120, 80))
                    .endsWith(QStringLiteral("\" width=\"120\" height=\"80\"")));
    EXPECT_TRUE(loader.dropImage(QImage(), QStringLiteral("PNG"), QSize(-1, -1)).isEmpty());
    EXPECT_TRUE(loader.dropImage(ImageServer::pictureA(), QStringLiteral("XYZ"), QSize(-1, -1)).isEmpty());
}

struct SizeTextCase
{
    qint64 bytes;
    const char *text; // null: a null string
};

TEST(BaseModul, BytesToSize)
{
    // The unit is chosen before rounding: 1048575 is below 1048576 and stays in KB, where 1048575
    // / 1024 rounds up to 1024. 5368709120 is five times 1073741824 and does not fit in 32 bits.
    const QList<SizeTextCase> cases = {
        {-1, nullptr},           {0, "0 B"},
        {1023, "1023 B"},        {1024, "1 KB"},
        {1048575, "1024 KB"},    {1048576, "1.00 MB"},
        {1572864, "1.50 MB"},    {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"}, {5368709120, "5.00 GB"},
    };
    for (const SizeTextCase &c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString text = BaseModul::bytesToSize(c.bytes);
        // A null QString compares equal to an empty one, so only isNull() can tell them apart.
        if (!c.text)
            EXPECT_TRUE(text.isNull());
        else
            EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST(BaseModul, RemoteSchemesAreExactlyHttpFtpAndHttps)
{
    const BaseModul modul;
    // The check is case sensitive, so callers must pass the scheme in lower case, as
    // QUrl::scheme() returns it.
    const QList<QPair<const char *, bool>> cases = {
        {"http", true}, {"https", true}, {"ftp", true},   {"HTTP", false},
        {"file", false}, {"data", false}, {"mailto", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modul.isRemoteScheme(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(BaseModul, FileHelpers)
{
    QTemporaryDir dir;
    const BaseModul modul;
    const QString source = dir.filePath(QStringLiteral("quelle.txt"));
    writeBytes(source, "Inhalt");
    const QString target = dir.filePath(QStringLiteral("neu/tief/ziel.txt"));

    // The folders neu and tief do not exist yet, so copyTo() has to create them.
    EXPECT_TRUE(modul.copyTo(source, target));
    EXPECT_EQ(readBytes(target), QByteArray("Inhalt"));
    writeBytes(source, "neuer Inhalt");
    EXPECT_TRUE(modul.copyTo(source, target)) << "an existing target is replaced";
    EXPECT_EQ(readBytes(target), QByteArray("neuer Inhalt"));
    EXPECT_FALSE(modul.copyTo(dir.filePath(QStringLiteral("fehlt.txt")), target));

    EXPECT_TRUE(modul.isFile(target));
    // A folder passes as well, so a true result tells only that the path exists.
    EXPECT_TRUE(modul.isFile(dir.path()));
    EXPECT_FALSE(modul.removeFile(QString()));
    EXPECT_TRUE(modul.removeFile(target));
    // A second removal fails because nothing is left, unlike FileUtils::removeDir(), which accepts
    // a missing path.
    EXPECT_FALSE(modul.removeFile(target));
    EXPECT_FALSE(modul.isFile(target));
}

TEST(BaseModul, Utf8FileEndsAtTheFirstNulByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    // The literal is split after \x9f, as the e would otherwise be read as a further hex digit.
    // The NUL is appended by count, because a QByteArray built from a plain literal ends at the
    // first one.
    writeBytes(path, QByteArray("Gr\xc3\xbc\xc3\x9f" "e\n") + QByteArray(1, '\0') + QByteArray("danach"));
    EXPECT_EQ(BaseModul::fopenutf8(path), QStringLiteral("Grüße\n"));
    EXPECT_TRUE(BaseModul::fopenutf8(dir.filePath(QStringLiteral("fehlt.txt"))).isEmpty());
}

} // namespace
