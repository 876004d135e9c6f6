#pragma once

#include "ApplicationServices.h"
#include "SCol.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Installs a display scale for the style text while it lives; nothing else of the
// application services matters to the look and feel.
class ScaleServices : public ApplicationServices
{
public:
    explicit ScaleServices(double scale) : m_scale(scale) { install(this); }
    ~ScaleServices() override { install(nullptr); }
    double scale() const override { return m_scale; }
    double halfScale() const override { return m_scale / 2; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    QString productAtlasId() const override { return atlasId; }
    QString productFilePath(int id) const override { return files.value(id); }

    // The running product as the interface images see it.
    QString atlasId;
    QMap<int, QString> files;

private:
    double m_scale;
    Log m_log;
};

// Colour table files written byte for byte into a temporary folder.
class ColourFiles
{
public:
    QString write(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("colors%1.txt").arg(++m_count));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }

    QString missing() const { return m_dir.filePath(QStringLiteral("missing.txt")); }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

// The fixture table: every colour id of the program, id N as rgb(N / 10, N % 10, 200), so a
// colour in an expected text names its id (rgb(14, 1, 200) is id 141).
inline QString fixtureColourTable()
{
    return QStringLiteral(VELMORA_TEST_DATA "/colors.txt");
}

// An expected style sheet: one rule a line for reading, joined without separators.
inline QString goldenSheet(const QString &name)
{
    QFile file(QStringLiteral(VELMORA_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).remove(QLatin1Char('\n'));
}
