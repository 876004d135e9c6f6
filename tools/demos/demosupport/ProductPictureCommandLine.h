#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

class QCoreApplication;

// The command line of the demos that draw a sample product written by samplegen into a
// picture: "--product <folder>" first, the demo's own options, "--png <file>" last. Without
// either of the two the demo shows its help and ends with 2.
class ProductPictureCommandLine
{
public:
    explicit ProductPictureCommandLine(const QString &description);

    void process(const QCoreApplication &app, const QList<QCommandLineOption> &ownOptions);

    QString productFolder() const { return m_parser.value(m_product); }
    QString pictureFile() const { return m_parser.value(m_png); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }

private:
    QCommandLineParser m_parser;
    const QCommandLineOption m_product;
    const QCommandLineOption m_png;
};
