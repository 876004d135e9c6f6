#pragma once

#include <QObject>
#include <QUrl>

class QProcess;

// Opens local files with the desktop and says when nothing opened them.
//
// QDesktopServices::openUrl only reports that the desktop's opener started, so a file that
// no program can show (a PDF on a machine without a viewer) looked opened while the user
// saw nothing. Where the desktop's opener is xdg-open, its exit status tells whether a
// program took the file; this opener runs it, waits without blocking and emits
// notOpened() when it ends without success. Elsewhere the platform's answer counts.
//
// The program installs it as the URL handler for "file"
// (QDesktopServices::setUrlHandler(QStringLiteral("file"), opener, "open")), so every
// caller keeps asking QDesktopServices and a test can put its own handler in its place.
class DesktopFileOpener : public QObject
{
    Q_OBJECT

public:
    explicit DesktopFileOpener(QObject *parent = nullptr);
    // Openers still running stay running: a viewer the user opened outlives the program.
    ~DesktopFileOpener() override;

    // The process-wide opener the program installs.
    static DesktopFileOpener *instance();
    // Makes instance() the handler of "file" URLs.
    static void install();

    // The program that opens files; empty means xdg-open from the search path.
    void setOpenerProgram(const QString &program) { m_program = program; }

public slots:
    void open(const QUrl &url);

signals:
    void notOpened(const QUrl &url);

private:
    QString openerProgram() const;
    void watch(QProcess *process, const QUrl &url);

    QString m_program;
};
