#pragma once

#include "LessonFileWriter.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>

#include <functional>

class Anchor;

// What a tutor arranged on the exercise map, turned into a new lesson file: one task per
// drop target in creation order, placed where the tutor left anchor point and target.
class TutorLesson
{
    Q_DECLARE_TR_FUNCTIONS(TutorLesson)

public:
    // Scene position to map pixels (the exercise scene's pixelPos).
    using ToMapPixels = std::function<QPointF(const QPointF &)>;

    // The tasks of the drop targets. Picture names are looked up under the target's
    // solution id − 1, the entry it was made from; a target without arrow is skipped.
    static QList<LessonTask> tasks(const QList<Anchor *> &targets, const QMap<int, QString> &thumbnails,
                                   const QMap<int, QString> &largePictures, const ToMapPixels &toMapPixels);

    // Writes the lesson to `path`. A failure is told to the tutor in an information box
    // (the arrangement stays on screen to try again) and gives false.
    static bool save(const LessonFileWriter &lesson, const QString &path);
    static QString failureText(const QString &path);
};
