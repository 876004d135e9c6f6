/*
 * Holds the start-up flags, the main widget and the current stage as shared state without locking.
 */
#include "GlobalStartState.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

const char *GlobalArg1 = nullptr;
bool GlobalStickVersion = false;
bool GlobalWhiteboardFlag = false;
bool GlobalGrundschule = false;
bool GlobalShowCursorWhiteboard = false;
bool GlobalMapInfo = false;

namespace {
// A QPointer turns null when the widget is deleted, so GlobalGetWidget does not hand out a
// dangling pointer.
QPointer<QWidget> gMainWidget;
int gInitStage = EINITSTAGE_NONE;
} // namespace

QApplication *GlobalGetApplication()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

QWidget *GlobalGetWidget()
{
    return gMainWidget.data();
}

void GlobalSetWidget(QWidget *widget)
{
    gMainWidget = widget;
}

void GlobalSetInitStage(int stage)
{
    gInitStage = stage;
}

int GlobalGetInitStage()
{
    return gInitStage;
}
