/*
 * Turns the arranged drop targets into lesson tasks and saves a filled writer, telling the user
 * when that fails. The arrow of a target leads to both places of its task: its start item is the
 * anchor point, its end item the drop target.
 */
#include "TutorLesson.h"

#include "Anchor.h"
#include "ApplicationServices.h"
#include "Arrow.h"
#include "MessageWidget.h"

#include <QMessageBox>

QList<LessonTask> TutorLesson::tasks(const QList<Anchor *> &targets, const QMap<int, QString> &thumbnails,
                                     const QMap<int, QString> &largePictures, const ToMapPixels &toMapPixels)
{
    QList<LessonTask> result;
    for (Anchor *target : targets) {
        Arrow *arrow = target ? target->getArrow() : nullptr;
        if (!arrow || !arrow->startItem() || !arrow->endItem())
            continue;
        LessonTask task;
        task.name = target->anchorName();
        task.solutionText = target->solutionText();
        // Solution id 1 looks up entry 0. An id without a picture gives empty names, and the task
        // is still written.
        const int entryId = target->solutionId() - 1;
        task.thumbnail = thumbnails.value(entryId);
        task.large = largePictures.value(entryId);
        task.anchorPoint = toMapPixels(arrow->startItem()->scenePos());
        task.dropTarget = toMapPixels(arrow->endItem()->scenePos());
        result << task;
    }
    return result;
}

QString TutorLesson::failureText(const QString &path)
{
    return tr("Die Lektion konnte nicht gespeichert werden:\n%1").arg(path);
}

bool TutorLesson::save(const LessonFileWriter &lesson, const QString &path)
{
    if (!path.isEmpty() && lesson.write(path))
        return true;
    // An empty path counts as a failure too. Without services or a message widget no box appears,
    // and the caller learns of the failure from the result alone.
    ApplicationServices *services = ApplicationServices::instance();
    if (services && services->messageWidget())
        services->messageWidget()->information(services->parentWidget(), tr("Information"), failureText(path),
                                               QMessageBox::Ok);
    return false;
}
