#pragma once

#include "QProgressIndicator.h"
#include "UpdateTables.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>


class UpdateParser;
class VLMapManager;
class VLNetworkManager;
class VersionParser;

// Finds out which updates the content server offers for the running atlas product: a newer
// program, content database, extras, updated maps and maps not installed yet. It reads what
// is installed from the product's content file, asks for the server's update level, fetches
// the update list only when that level is newer and otherwise evaluates the installed
// content file itself. Every check ends with exactly one signalUpdates(), after the call
// that started it has returned. The application makes one on first use, without a parent.
class UpdateManager : public QObject
{
    Q_OBJECT

public:
    explicit UpdateManager(QObject *parent = nullptr);
    ~UpdateManager() override;

    // The running product's catalogue, whose installed versions and missing maps a check
    // compares with the offer; handed in by the product. Without one nothing is installed.
    void setMapManager(VLMapManager *catalogue);
    // The program's network hub, whose connection dialog offers a retry after a failed
    // request of an interactive check; not owned. Without one the check falls back to the
    // installed content file at once.
    void setNetworkManager(VLNetworkManager *hub);

    // Starts a check; `interactive` when the user asked for it.
    void checkForUpdates(bool interactive);
    // One step of a check: 5 the version request, 3 the update list, 10 the installed
    // content file evaluated locally; any other kind does nothing.
    void get(int kind, const QString &parameter = QString());
    // Empties the offered tables and the new-map index; the installed versions stay.
    void resetUpdateInfo();
    // Stops the workers' threads; the running product calls it before it switches or ends.
    void deinitialize();

    // Where writeDatabase writes; empty: the product's content file.
    void setDataFilename(const QString &file) { m_dataFilename = file; }
    // Writes the document of the last update answer as the content file.
    void writeDatabase();
    // The same with the installed versions put back for the given keys and the levels.
    void writeModDatabase(const QStringList &keys);

    // Offers the downloaded program update of the "program" entry, if there is one.
    void setupProgramUpdate(const QString &folder);
    // Checks the Debian package of a downloaded program update in `folder`, asks the user
    // and hands it to the system's software installer, then quits. False when nothing was
    // handed over.
    static bool runProgramUpdate(const QString &folder, const UpdateInfo *info);
    // How packages and folders are handed to the desktop; tests record it instead.
    using Opener = std::function<bool(const QUrl &)>;
    static void setOpener(Opener opener);
    // The program's own Debian package.
    static QString packageName() { return QStringLiteral("velmora-atlas"); }

    QMap<QString, UpdateInfo> &updateInfo() { return m_tables.updateInfo; }
    QMap<QString, UpdateInfo> &updateMapInfo() { return m_tables.updateMapInfo; }
    QMap<QString, UpdateInfo> &updateNewMapInfo() { return m_tables.updateNewMapInfo; }
    QMap<QString, QStringList> &vzNewMap() { return m_tables.vzNewMap; }
    // The tables the starter-package answer is read into as well.
    UpdateTables &tables() { return m_tables; }
    const QMap<QString, QString> &installedVersions() const { return m_tables.installedVersions; }

    // The last check ended without usable update information.
    bool hasFailed() const { return m_failed; }
    // The last check was started without the user.
    bool isQuiet() const { return m_quiet; }

    VersionParser *versionParser();
    UpdateParser *updateParser();
    void deleteParser(bool both);

    // The download page's busy indicator, spun while a check runs; not owned.
    void setBusyIndicator(QProgressIndicator *indicator) { m_indicator = indicator; }
    void startAnimation();
    void stopAnimation();
    bool isAnimation() const;

    // "0.0.7.0" → "7": one "0.0." at the start and one ".0" at the end removed.
    static QString denormalised(const QString &version);

signals:
    void signalUpdates();

private:
    void slotWorkerFinished(int code);
    void checkErrorCode(int code);
    void end(bool failed);
    // The failed request again after the user accepted the connection dialog, else the
    // installed content file.
    void retryOrLocal(int kind);
    QString atlasId() const;
    QString contentFile() const;

    UpdateTables m_tables;
    bool m_failed = false;
    bool m_quiet = true;
    QPointer<QProgressIndicator> m_indicator;
    QPointer<VLMapManager> m_catalogue;
    QPointer<VLNetworkManager> m_hub;
    QByteArray m_content;
    VersionParser *m_versionParser = nullptr;
    UpdateParser *m_updateParser = nullptr;
    QString m_dataFilename;
};
