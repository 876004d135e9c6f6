#include "PageSzenen2.h"

PageSzenen2::PageSzenen2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageSzenen"));
}

void PageSzenen2::szeneLaden(const QString &file, bool atStart)
{
    emit signalSzeneLaden(file, atStart);
}
