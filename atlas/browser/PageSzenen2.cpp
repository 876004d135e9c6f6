/*
 * Passes scene files and folder choices on as signals; it reads no file itself, so szeneLaden
 * returns true whatever the receivers make of the file.
 */
#include "PageSzenen2.h"

PageSzenen2::PageSzenen2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageSzenen"));
}

QString PageSzenen2::GlobalSceneFile;

bool PageSzenen2::szeneLaden(const QString &file, bool atStart)
{
    emit signalSzeneLaden(file, atStart);
    return true;
}

void PageSzenen2::initialize()
{
    m_checkedFolder = 0;
    setContent(0);
}

void PageSzenen2::setContent(int folderId)
{
    if (folderId >= 0)
        m_checkedFolder = folderId;
    // Before the first initialize a negative id leaves -1 here, and no signal goes out.
    if (m_checkedFolder >= 0)
        emit signalContentShown(m_checkedFolder);
}
