/*
 * Records a requested file name and loads it when the main widget is running.
 */
#include "CFileOpenRequest.h"

#include "CQGL_VelmoraRavave.h"
#include "GlobalStartState.h"

#include <QFile>

void CFileOpenRequest::Handle(const QString &fileName)
{
    // Kept in the member because GlobalArg1 points into its bytes.
    mFileName = QFile::encodeName(fileName);
    GlobalArg1 = mFileName.constData();
    auto *widget = qobject_cast<CQGL_VelmoraRavave *>(GlobalGetWidget());
    if (widget && widget->mAppMode == EAPPMODE_RUN)
        widget->LoadHrzMapfile(GlobalArg1);
}
