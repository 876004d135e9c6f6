#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A tree of folders of 100 files each, every file holding the same bytes, in the system's
// temporary folder; and the place a copy or move of it goes.
class GeneratedTree
{
public:
    static constexpr int FilesPerFolder = 100;

    GeneratedTree(int fileCount, const QByteArray &content) : m_fileCount(fileCount), m_fileBytes(content.size())
    {
        m_source = m_dir.filePath(QStringLiteral("source"));
        for (int i = 0; i < fileCount; ++i) {
            const QString folder = m_source + QStringLiteral("/folder%1").arg(i / FilesPerFolder);
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/file%1.bin").arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                qFatal("cannot write the benchmark tree");
        }
    }

    const QString &source() const { return m_source; }
    QString target() const { return m_dir.filePath(QStringLiteral("target")); }

    // Puts a moved tree back in one step, outside the timing.
    void restore() const
    {
        if (!QDir().rename(target(), m_source))
            qFatal("cannot put the tree back");
    }

    // Files and bytes of one pass over the whole tree.
    void setCounters(benchmark::State &state) const
    {
        state.SetItemsProcessed(state.iterations() * m_fileCount);
        state.SetBytesProcessed(state.iterations() * m_fileBytes * m_fileCount);
    }

private:
    QTemporaryDir m_dir;
    QString m_source;
    int m_fileCount;
    qint64 m_fileBytes;
};
