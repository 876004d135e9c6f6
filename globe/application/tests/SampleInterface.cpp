/*
 * Gives tests a generated globe resource folder, links its interface folders into a test's own
 * resources and reports where a control was placed. A lock admits one process at a time, and a
 * stamp file with the generator's version decides whether the folder is reused or written anew.
 * Linking fetches the folder first; the placement lookup needs an interface that is already loaded
 * and laid out.
 */
#include "SampleInterface.h"

#include "CG3DResChild.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "SG3DcomData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

QString SampleGlobeResources()
{
    const QString folder = QStringLiteral(VELMORA_BINARY_DIR "/globe/application/sample-globe");
    const QString generator = QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen");
    QLockFile lock(folder + QStringLiteral(".lock"));
    // By default a lock older than 30 seconds may be taken for a leftover, while the generator
    // below may hold it for up to ten minutes.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        return QString();
    // The generator's version names what it writes; a folder of another version is rewritten.
    // A stamp newer than the generator was checked against this very program already: most
    // tests of a run find it so and start no process for the question.
    QFile written(folder + QStringLiteral("/.generated"));
    if (QFileInfo(written).lastModified() > QFileInfo(generator).lastModified())
        return folder;
    QProcess version;
    version.start(generator, {QStringLiteral("--version")});
    if (!version.waitForFinished(30000) || version.exitCode() != 0)
        return QString();
    const QByteArray stamp = version.readAllStandardOutput().trimmed();
    if (written.open(QIODevice::ReadWrite) && written.readAll() == stamp) {
        // The same version was found, so the stamp is made newer than the generator and the next
        // call returns early without starting a process.
        written.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return folder;
    }
    // Closed because the file is removed with its folder and the same object is opened again
    // below.
    written.close();
    QDir(folder).removeRecursively();
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(generator, {QStringLiteral("--globe"), folder, QStringLiteral("--small")});
    if (!run.waitForFinished(600000) || run.exitCode() != 0) {
        qWarning("samplegen --globe failed: %s", run.readAll().constData());
        return QString();
    }
    // The stamp is written last: a failed or interrupted run leaves none, and the next call
    // generates again.
    if (!written.open(QIODevice::WriteOnly))
        return QString();
    written.write(stamp);
    return folder;
}

bool LinkSampleInterface(const QString &resources)
{
    const QString sample = SampleGlobeResources();
    if (sample.isEmpty())
        return false;
    for (const char *folder : {"Resource1x", "Resource2x"}) {
        const QString target = resources + QLatin1Char('/') + QLatin1String(folder);
        QDir(target).removeRecursively();
        if (!QFile::link(sample + QLatin1Char('/') + QLatin1String(folder), target))
            return false;
    }
    return true;
}

QRect Placement(const char *name)
{
    SG3DcomData data;
    data.mName = name;
    // The search fills in the child of the data; without a loaded interface or a match the
    // rectangle stays empty.
    if (!gReslistInterface || !gReslistInterface->SendCommand(EG3DcomSearchChild, &data) || !data.mChild.Child())
        return QRect();
    const SG3DDrawParams &p = data.mChild.Child()->mPlacement;
    return QRect(int(p.x), int(p.y), int(p.width), int(p.height));
}
