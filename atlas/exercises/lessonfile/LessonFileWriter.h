#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

// One task of a lesson: the keyword, the picture caption and picture names (used only in
// the "Bilder" category), and where its anchor point and drop target lie in map pixels.
struct LessonTask
{
    QString name;
    QString solutionText;
    QString thumbnail;
    QString large;
    QPointF anchorPoint;
    QPointF dropTarget;
};

// Writes a lesson file: UTF-8, indented, root "lesson" (drag and drop) or "geodart",
// version "1.1.0.0" (anchors as fractions of the map size), the blank-map layers, and
// one keyword per task in the given order, all under one category.
class LessonFileWriter
{
public:
    enum Root { Lesson, GeoDart };

    QString mapId;
    QSize mapSize;
    QStringList layers;
    QString category;
    QList<LessonTask> tasks;
    Root root = Lesson;

    QByteArray toBytes() const;
    // Replaces the file at `path` only once it is written whole; false (the earlier file
    // left as it was) when it cannot be written.
    bool write(const QString &path) const;

    // A number in the short general form with six significant digits and a full stop,
    // whatever the locale: 0.5, 1e-05.
    static QString number(double value);
    // The file name of a category's exercise: blanks as "_", umlauts as "ae", "Ae", ...
    static QString categoryFileName(const QString &prefix, const QString &mapId, const QString &category);
    // The category back from a file's base name: prefix, map id and "_" removed, then
    // ".xml", umlauts restored and "_" turned into blanks.
    static QString categoryFromBaseName(const QString &baseName, const QString &prefix, const QString &mapId);
};
