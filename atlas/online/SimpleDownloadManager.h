#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QFile;
class QNetworkAccessManager;

// Fetches one file at a time into the download folder. The bytes land in "<name>.part";
// the file reaches its final name (beside it, or in the target folder) only when it is
// complete and its SHA-1 matches the expected hash and the server's "Content-Hash". A
// good file already at the final path is replaced in one step or not at all. Progress is
// reported as percent and as byte counts, each tagged with the owner's item id; a
// transfer can be cancelled, paused and resumed with a "Range" request.
//
// Every transfer ends with signalDownloadComplete(id, Content-Hash), a failed or refused
// one too: hasError() then tells the owner, and nothing at the final path was touched.
class SimpleDownloadManager : public QObject
{
    Q_OBJECT

public:
    // The downloader's own error codes, beside those of QNetworkReply.
    enum Error {
        RefusedUrl = 1001,   // not https (or http while the content server is)
        RefusedName = 1002,  // the file name is not a plain name
        MissingHash = 1003,  // neither an expected hash nor a "Content-Hash", and one is required
        WrongHash = 1004,    // the file does not match a hash given for it
        MoveFailed = 1005,   // the file could not be put in place
        BadResume = 1006,    // a resumed transfer was answered neither 206 from the offset nor 200
        PartFileFailed = 1007 // the ".part" file could not be written
    };

    explicit SimpleDownloadManager(QObject *parent = nullptr);
    ~SimpleDownloadManager() override;

    void setDownloadDirectory(const QString &folder) { m_downloadDirectory = folder; }
    void setTargetDirectory(const QString &folder) { m_targetDirectory = folder; }
    // Off for files nobody publishes a hash for (cover pictures): such a file is put in
    // place without one; a hash that is given is still checked. On by default.
    void setHashRequired(bool required) { m_hashRequired = required; }
    QString downloadDirectory() const { return m_downloadDirectory; }
    QString targetDirectory() const { return m_targetDirectory; }
    // The path of the last file put in place.
    QString finalPath() const { return m_finalPath; }

    // Stops the running transfer and deletes its ".part"; its item id, or -1 when none runs.
    int cancel();

    bool hasError() const { return m_errorCode != 0; }
    int errorCode() const { return m_errorCode; }
    QString errorString() const { return m_errorString; }

    // (received + offset) × 100 / (total + offset) in 64 bits; 0 when that total is 0.
    static int percent(qint64 received, qint64 total, qint32 offset);
    // A plain file name: letters, digits, "_", "." and "-", not starting with "." or "-".
    static bool acceptableName(const QString &name);

signals:
    void signalDownloadComplete(int id, const QByteArray &hash);
    void signalProgress(int percent, int id);
    void signalBytesReceived(qint64 received, qint64 total, int id);

public slots:
    void slotDownload(const QUrl &url, int id = 0);
    // As above; the file must also match `expectedHash` (lower-case hex SHA-1).
    void slotDownload(const QUrl &url, int id, const QByteArray &expectedHash);
    void slotPause();
    void slotResume();
    // A GET of a caller-built request into the current ".part", keeping id and offset.
    void slotDownload(QNetworkRequest &request);

private slots:
    void slotFinished();
    void slotDownloadProgress(qint64 received, qint64 total);
    void slotError(QNetworkReply::NetworkError code);

private:
    QString partPath() const;
    void send(const QNetworkRequest &request);
    void disconnectReply();
    void fail(int code, const QString &text);
    // Reports a transfer refused before any request, after the caller's call returned.
    void refuse(int code, const QString &text);
    // True when a resumed answer may be appended (adjusting for a whole-file answer).
    bool acceptResumedAnswer();
    void appendFromReply();
    bool checkHash(const QByteArray &header, bool headerPresent);
    bool moveIntoPlace(const QString &finalPath);
    void discardPart();

    QString m_downloadDirectory;
    QString m_targetDirectory;
    QNetworkAccessManager *m_nam = nullptr;
    QNetworkRequest m_request;
    QUrl m_url;
    QString m_fileName;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    int m_id = -1;
    qint32 m_offset = 0;
    qint64 m_replyBytes = 0; // of the running answer, held against its Content-Length
    bool m_checkResume = false;
    QByteArray m_expectedHash;
    bool m_hashRequired = true;
    // The SHA-1 of what the ".part" holds, kept up as bytes are written, so that the check
    // at the end does not read a large file again on the GUI thread.
    QCryptographicHash m_partHash{ QCryptographicHash::Sha1 };
    QString m_finalPath;
    int m_errorCode = 0;
    QString m_errorString;
};
