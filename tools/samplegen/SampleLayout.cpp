#include "SampleLayout.h"

#include <QDir>

QString SampleLayout::platformThemeFolder() const
{
    return QDir(mRoot).filePath(QStringLiteral("Theme/Plattform"));
}
