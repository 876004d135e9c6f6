#include "DesktopFileOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

DesktopFileOpener::DesktopFileOpener(QObject *parent)
    : QObject(parent)
{
}

DesktopFileOpener::~DesktopFileOpener()
{
    // Destroying a running QProcess kills it, and with it a viewer started in its place.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->disconnect(this);
        process->setParent(nullptr);
    }
}

DesktopFileOpener *DesktopFileOpener::instance()
{
    static DesktopFileOpener opener;
    return &opener;
}

void DesktopFileOpener::install()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), instance(), "open");
}

QString DesktopFileOpener::openerProgram() const
{
    return m_program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : m_program;
}

void DesktopFileOpener::open(const QUrl &url)
{
    const QString program = openerProgram();
    if (program.isEmpty() || !url.isLocalFile()) {
        // Called from inside the handler, QDesktopServices asks the platform itself.
        if (!QDesktopServices::openUrl(url))
            emit notOpened(url);
        return;
    }
    auto *process = new QProcess(this);
    watch(process, url);
    // The plain path, as an argument: a file URL's escapes ("%23" for "#") are not
    // decoded by every opener.
    process->start(program, { url.toLocalFile() });
}

void DesktopFileOpener::watch(QProcess *process, const QUrl &url)
{
    connect(process, &QProcess::errorOccurred, this, [this, process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit notOpened(url);
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process, url](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status != QProcess::NormalExit || exitCode != 0)
                    emit notOpened(url);
            });
}
