#pragma once

#include "CopyInfo.h"
#include "UnzipInfo.h"
#include "UpdateTables.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class Copier;
class Lock;
class ProduktFileStructure;
class Produktansicht;
class SimpleDownloadManager;
class StarterParser;
class Unzip2;
class VLNetworkManager;

// Installs the content of atlas products that are missing at start. For each atlas id in
// turn it asks the content server for the starter answer (the product's content file and
// its packages), downloads the packages one after the other, each checked against its
// hash; then it unpacks all of them at once and either hands a newer program to the
// installer or moves the unpacked content into the material and the shared theme folder.
// Every step reports a code to checkErrorCode(); every run ends with exactly one
// signalStarterPaketCode(3), after which `hasError` and `errorCode` tell how it went.
// Progress and status show on the product card the owner names.
class StarterPaketManager : public QObject
{
    Q_OBJECT

public:
    enum Code {
        NoError = 7513,
        AnswerUnreadable = 7516,
        AnswerUnusable = 7517,
        NetworkFailure = 7521,
        ProgramUpdateNotDone = 7522,
        NextStep = 7523,
        RunEnded = 7524,
        NoDownloadInformation = 7525,
        AnswerRead = 7526,
        AnswerHashMismatch = 7527,
        ContentFileNotWritable = 7528,
        DownloadFailed = 7529,
        FoldersLocked = 7530,
    };
    using CardProvider = std::function<Produktansicht *()>;

    explicit StarterPaketManager(QObject *parent = nullptr);
    ~StarterPaketManager() override;

    // The program's network hub, whose reporter tells the user a failed request of a run
    // that is not quiet; not owned. Without one such a failure is only recorded.
    void setNetworkManager(VLNetworkManager *hub);

    // Starts a run for the atlas ids; an empty list does nothing.
    void getStarterPaketFromList(const QStringList &atlasIds);
    // Asks for the starter answer of one atlas.
    void getStarterPaket(const QString &atlasId);
    // Kind 3 sends the starter request with the parameter; other kinds do nothing.
    void get(int kind, const QString &param);
    // The state machine of a run.
    void checkErrorCode(int code);
    // After the answer: the program-update question and the first download.
    void downloadStarterPaket();
    // The first entry in key order whose key begins with "program"; null when none.
    static const UpdateInfo *hasProgrammUpdate(const QMap<QString, UpdateInfo> *map);
    // The status line of the download at that position.
    void setStatusText(int index);
    // Queues the unpacking of one downloaded package.
    void checkDownload(const UpdateInfo *entry, const QByteArray &hash);

    SimpleDownloadManager *downloadManager();
    StarterParser *starterParser();
    ProduktFileStructure *pfs();
    // Guards the download, shared and material folders against a second program.
    Lock *lock();
    // The card progress shows on; null when there is none.
    Produktansicht *activPa() const;

    bool hasError() const { return m_error; }
    // Records a code as the run's error; 0 (or 7513) clears it.
    void setErrorCode(int code);
    int errorCode() const { return m_errorCode; }
    QStringList requestedIds() const { return m_requested; }
    // The download folder all package work happens in.
    static QString downloadFolder();
    // What the starter answers offered in the atlas in work.
    const UpdateTables &tables() const { return m_tables; }
    int filesToCopy() const { return m_filesToCopy; }

    // The owner names the card to report on and hands in the application's unpacking
    // worker; without one the manager makes its own.
    void setCardProvider(CardProvider provider) { m_cardProvider = std::move(provider); }
    void setUnzip(Unzip2 *unzip) { m_unzip = unzip; }
    // A quiet run records its network and download errors without a message: nobody asked
    // for it (the products a list taken in the background brought). A program update is
    // still asked about.
    void setQuiet(bool quiet) { m_quiet = quiet; }

signals:
    void signalStarterPaketCode(int code);

public slots:
    void slotWorkerFinished(int code);
    void slotFinished(int index, const QByteArray &hash);
    void slotFinishedAll();
    void slotCopyFinished();
    void slotProgress(int percent, int index);
    void slotCopyProgess(int files);

private:
    void record(int code);
    void nextStep();
    void endRun();
    void startDownload(int position);
    void reportDownloadFailure();
    void releaseWorkers();
    void slotUnzipped(const QString &name, bool ok, int code);
    Unzip2 *unzip();
    Copier *copier();

    bool m_error = false;
    int m_errorCode = NoError;
    QPointer<SimpleDownloadManager> m_downloadManager;
    QPointer<VLNetworkManager> m_hub;
    QStringList m_atlasIds;
    int m_atlasTotal = 0;
    StarterParser *m_parser = nullptr;
    std::unique_ptr<ProduktFileStructure> m_files;
    QList<UnzipInfo> m_unzipList;
    QList<CopyInfo> m_copyList;
    int m_filesToCopy = 0;
    int m_filesCopied = 0;
    bool m_programUpdate = false;
    bool m_quiet = false;
    std::unique_ptr<Lock> m_lock;

    QStringList m_requested;
    UpdateTables m_tables;
    // A download refused before its request: no downloader error to report.
    bool m_refusedBeforeRequest = false;
    CardProvider m_cardProvider;
    Unzip2 *m_unzip = nullptr;
    std::unique_ptr<Unzip2> m_ownUnzip;
    std::unique_ptr<Copier> m_copier;
};
