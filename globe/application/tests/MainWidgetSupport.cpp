#include "MainWidgetSupport.h"

#include "CG3DResChild.h"
#include "CG3DResHelper.h"
#include "CG3DReslistInterface.h"
#include "SG3DcomData.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QImage LevelPicture()
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 60, 200));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixelColor(x, y, QColor(220, 180, 90));
    return picture;
}

CG3DResChild *Child(const char *name)
{
    SG3DcomData data;
    data.mName = name;
    if (!gReslistInterface)
        return nullptr;
    gReslistInterface->SendCommand(EG3DcomSearchChild, &data);
    return data.mChild.Child();
}
