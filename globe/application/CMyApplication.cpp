/*
 * Catches file-open events for the request handler, reports them as handled, and leaves other
 * events to QApplication.
 */
#include "CMyApplication.h"

#include <QFileOpenEvent>

CMyApplication::CMyApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool CMyApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        mFileOpen.Handle(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QApplication::event(event);
}
