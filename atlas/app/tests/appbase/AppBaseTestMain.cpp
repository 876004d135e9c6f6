// The main of the application-base tests: the process's QApplication is an Application,
// as in the program, with its roots in a temporary folder and the test services installed.
#include "Application.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    if (!roots.isValid())
        return 1;
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(roots.filePath("documents")));
    qputenv("VELMORA_SHARED_DIR", QFile::encodeName(roots.filePath("shared")));
    qputenv("VELMORA_TEMP_DIR", QFile::encodeName(roots.filePath("temp")));

    initVelmoraResources();
    Application app(QStringList(), argc, argv);
    TestServices services;
    services.setSettingFile(roots.filePath("settings.conf"));
    return RUN_ALL_TESTS();
}
