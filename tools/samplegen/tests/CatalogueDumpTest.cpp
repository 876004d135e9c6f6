// The catalogue of the small sample product as the catalogue dump prints it, with the
// frame table of the double page of the season maps, against the committed text: a change
// to the generator or the catalogue reader shows as a changed line. Set VELMORA_UPDATE_GOLDEN=1 to write the new text after a wanted change.
#include "SmallSampleTest.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QProcess>

namespace {

const QString kGolden = QStringLiteral(VELMORA_TEST_DATA "/catalogue-dump-small.txt");

QByteArray dump(const QString &dataFolder, QString *problem)
{
    QProcess tool;
    tool.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/demos/catalogue-dump/catalogue-dump"),
               {dataFolder, QStringLiteral("570310"), QStringLiteral("--frames"), QStringLiteral("570310_014_015")});
    if (!tool.waitForFinished(300000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *problem = QString::fromUtf8(tool.readAllStandardError());
        return QByteArray();
    }
    return tool.readAllStandardOutput();
}

QByteArray golden()
{
    QFile file(kGolden);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CatalogueDump : public SmallSampleTest
{
};

TEST_F(CatalogueDump, SmallSampleMatchesTheCommittedText)
{
    QString problem;
    const QByteArray text = dump(root(), &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    if (qEnvironmentVariableIntValue("VELMORA_UPDATE_GOLDEN") == 1) {
        QFile file(kGolden);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QList<QByteArray> expected = golden().split('\n');
    const QList<QByteArray> actual = text.split('\n');
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
    // The blend group of the day map with its variants, the keywords, the pages and the
    // frames reach the text.
    EXPECT_TRUE(text.contains("gruppe\t570310_012_01_01\tanzahl\t2\n"));
    EXPECT_TRUE(text.contains("gruppe\t570310_012_01_01\tvariante\t1\tmapId\t570310_012_01_02\n"));
    EXPECT_TRUE(text.contains("stichworte\t570310_020_01_01\t0\tBerlin\n"));
    EXPECT_TRUE(text.contains("seite\t570310_020_021\tkarte\t0\t570310_020_01_01\t"));
    EXPECT_TRUE(text.contains("rahmen\t570310_014_015\t570310_014_01_04\tvorhanden\tja\n"));
}

// The map index must be worth browsing: categories with two to four subtopics that each
// hold maps, one category whose maps have no subtopic, and every map with keywords.
TEST_F(CatalogueDump, MapIndexHasCategoriesWithSubtopicsAndOneWithout)
{
    QString problem;
    const QByteArray text = dump(root(), &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    QMap<QString, QStringList> subtopics;     // category -> subtopic texts
    QMap<QString, QStringList> mapsBySubtopic; // "category.subtopic" -> map ids
    QSet<QString> withKeywords;
    for (const QByteArray &raw : text.split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("vzUnterthemen"))
            subtopics[f.value(1)] << f.value(3);
        else if (f.value(0) == QLatin1String("vzMapIds"))
            mapsBySubtopic[f.value(1)] << f.value(3);
        else if (f.value(0) == QLatin1String("stichworte"))
            withKeywords << f.value(1);
    }
    int browsable = 0;
    int withoutSubtopic = 0;
    for (auto it = subtopics.cbegin(); it != subtopics.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        for (int j = 0; j < it.value().size(); ++j)
            EXPECT_FALSE(mapsBySubtopic.value(it.key() + QLatin1Char('.') + QString::number(j)).isEmpty());
        if (it.value() == QStringList{QStringLiteral("Kein Unterthema vorhanden")})
            ++withoutSubtopic;
        else if (it.value().size() >= 2 && it.value().size() <= 4)
            ++browsable;
    }
    EXPECT_GE(browsable, 4);
    EXPECT_EQ(withoutSubtopic, 1);
    QSet<QString> maps;
    for (const QStringList &ids : qAsConst(mapsBySubtopic))
        for (const QString &id : ids)
            maps << id;
    EXPECT_GE(maps.size(), 12);
    for (const QString &id : qAsConst(maps)) {
        // The world's satellite pictures (day, night, seasons) name no places of their own.
        if (!id.startsWith(QLatin1String("570310_014_")) && !id.startsWith(QLatin1String("570310_012_"))) {
            EXPECT_TRUE(withKeywords.contains(id)) << id.toStdString();
        }
    }
}

TEST_F(CatalogueDump, SecondRunOfGeneratorAndDumpGivesTheSameBytes)
{
    QString problem;
    const QByteArray first = dump(root(), &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    QTemporaryDir again;
    const QString secondRoot = again.filePath(QStringLiteral("sample"));
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/samplegen/samplegen"),
                    {QStringLiteral("--small"), QStringLiteral("--out"), secondRoot});
    ASSERT_TRUE(generator.waitForFinished(300000) && generator.exitCode() == 0) << generator.readAll().toStdString();
    const QByteArray second = dump(secondRoot, &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(second, first);
}

} // namespace
