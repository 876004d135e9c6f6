// The sample product's help file: one PDF page, written where the help button looks.
#include "HelpPdf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(HelpPdf, OnePageInTheResourcesFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Material/Ressourcen/") + HelpPdf::fileName());
    QString error;
    ASSERT_TRUE(HelpPdf::write(path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/Count 1")) << "one page";
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

TEST(HelpPdf, UnwritableFolderIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file stands where the folder would have to be made.
    QFile blocker(dir.filePath(QStringLiteral("Ressourcen")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(HelpPdf::write(dir.filePath(QStringLiteral("Ressourcen/vl_Hilfe.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The sample product is byte-identical from run to run, the help file's time stamp too.
TEST(HelpPdf, TwoRunsGiveTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray runs[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("run%1.pdf").arg(i));
        QString error;
        ASSERT_TRUE(HelpPdf::write(path, &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        runs[i] = file.readAll();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_TRUE(runs[0].contains("/CreationDate (D:20240101000000"));
}
