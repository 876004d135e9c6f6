#pragma once

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QString>
#include <QVector>

// Builds a map's legend container: the line file "L_" + code + ".txt" (UTF-8, one legend
// line each) and the entries' pictures as PNG, each stored as its entry name + ".png".
class LegendWriter
{
public:
    explicit LegendWriter(const QString &code);

    // Lines end in LF, or in CR LF when `crlf` is set.
    void addLine(const QString &line, bool crlf = false);
    // Stores `picture` as name + ".png". False when it cannot be encoded.
    bool addPicture(const QString &name, const QImage &picture);
    // Any other entry, stored as given.
    void addEntry(const QString &name, const QByteArray &data);
    // Leaves the line file out, to show a container without the legend of its code.
    void setWithoutLineFile(bool without) { m_withoutLineFile = without; }

    QString lineFileName() const { return QStringLiteral("L_") + m_code + QStringLiteral(".txt"); }
    QByteArray lineFile() const { return m_lines; }

    // The line file first, then the other entries in the order they were added.
    bool writeFile(const QString &path) const;

    static QByteArray encodePng(const QImage &picture);

private:
    QString m_code;
    QByteArray m_lines;
    QVector<QPair<QByteArray, QByteArray>> m_entries;
    bool m_withoutLineFile = false;
};
