#pragma once

#include "BaseModul.h"

#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <memory>

class QFile;
class QImage;
class QNetworkAccessManager;
class QTemporaryDir;
class QTextDocument;

// Prepares pasted HTML for a rich-text document: finds the pictures its img tags name,
// downloads the remote ones one after the other and, with embedding on, puts every
// picture into the HTML itself as a Base64 data URI; then signals that the HTML is ready.
//
// Downloads go into a private folder (mode 0700, unique per run) made inside the image
// folder, under names of the loader's own; the folder goes when the run ends. A picture
// that cannot be fetched or decoded keeps its original address. Each download is cut
// after a transfer timeout and at a size cap, both settings of the group "HtmlLoader"
// ("TransferTimeoutMs", default 30000, and "MaxImageBytes", default 20 MB).
class MyHtmlLoader : public QObject, public BaseModul
{
    Q_OBJECT

public:
    MyHtmlLoader();
    ~MyHtmlLoader() override;

    void setHtml(const QString &html) { m_html = html; }
    QString html() const { return m_html; }
    // The folder inside which each run makes its work folder; a plain prefix, so it ends
    // with "/".
    void setImageTmpPath(const QString &path) { m_imageTmpPath = path; }
    void setBaseRefPath(const QString &path) { m_baseRefPath = path; }
    void setImageBinary(bool embed) { m_embedImages = embed; }
    void setDocument(QTextDocument *document) { m_document = document; }
    QTextDocument *document() const { return m_document; }

    // Scans the HTML and starts its downloads. `signalLoadedFlush` follows once, always
    // from a later pass of the event loop. A run still going is abandoned: it signals
    // nothing more.
    void start();

    // Messages about download targets that could not be written.
    QStringList getErrors() const { return m_errors; }
    // The last network error of the run.
    bool hasNetworkError() const { return m_networkError; }
    int networkErrorCode() const { return m_networkErrorCode; }
    QString networkErrorText() const { return m_networkErrorText; }
    // Deletes the downloaded files that the HTML refers to when embedding is off.
    void cleanFile();

    // The data-URI text of `image` encoded in `format`. When both sides of `size` are at
    // least 0 a double quote follows, then width and height attributes for the sides above
    // 0, so that the text can close a src value and add the attributes to its tag. Empty
    // when the image cannot be encoded in that format.
    QString dropImage(const QImage &image, const QString &format, const QSize &size);

signals:
    void signalNextGrabList(int index);
    void signalLoadedFlush();

public slots:
    void slotLoadPosition(int index);
    void slotGetRemoteFile();
    void slotDownloadProgress(qint64 received, qint64 total);
    void slotFinished();
    void slotError(QNetworkReply::NetworkError code);

private:
    struct Download
    {
        QString url;
        QString localPath;
        QSize requestedSize;
        bool failed = false;
    };

    // Every occurrence of `from` becomes `plain`. When `closing` is given, an occurrence
    // followed by a double quote becomes `closing` instead, the quote included: `closing`
    // ends the attribute value itself and adds attributes to the tag.
    struct Replacement
    {
        QString from;
        QString plain;
        QString closing;
        QString apply(const QString &text) const;
    };

    void loadImageConnector();
    // Replaces the source in the HTML and tells how; an empty replacement when the
    // source stays as it is.
    Replacement appendImage(const QString &source, const QSize &size);
    Replacement replaceInHtml(const Replacement &replacement);
    bool startGetFile(const QString &url, const QString &localPath, int index);
    void registerFile();

    // The replacement of `reference` by the data URI of the picture at `path`; empty when
    // the file holds no picture that can be embedded.
    Replacement embedding(const QString &reference, const QString &path, const QSize &requestedSize);
    QString workFolder();
    // Writes what the reply holds to the target file; false when that would pass the size
    // cap or the file cannot take it.
    bool writeAvailable(QNetworkReply *reply);
    // Stops a run still going, so that it signals nothing more.
    void abandonRun();

    int m_position = -1;
    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTextDocument *m_document = nullptr;
    QString m_html;
    QString m_imageTmpPath;
    QString m_baseRefPath;
    bool m_networkError = false;
    int m_networkErrorCode = 0;
    QString m_networkErrorText;
    QStringList m_errors;
    QList<Download> m_downloads;
    QFile *m_file = nullptr;
    qint64 m_written = 0;
    bool m_embedImages = false;
    std::unique_ptr<QTemporaryDir> m_workDir;
    bool m_workDirTried = false;
    int m_run = 0;
    int m_transferTimeoutMs = 30000;
    qint64 m_maxImageBytes = 20 * 1024 * 1024;
};
