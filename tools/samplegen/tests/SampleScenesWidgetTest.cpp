// The scenes of a small sample run read back through the atlas program's scene-file
// manager: the supplied scenes name the sample atlas and its maps and carry their titles and
// previews; the starter scene holds the political map's layer selection.
#include "SampleScenes.h"
#include "SmallSampleTest.h"
#include "Szene.h"
#include "WorldPoliticalMap.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>

namespace {

class SampleScenesTest : public SmallSampleTest
{
};

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST_F(SampleScenesTest, SuppliedScenesNameTheAtlasAndItsMaps)
{
    ProduktFileStructure files;
    VLMapManager maps;
    ASSERT_TRUE(loadCatalogue(&files, &maps));
    const SampleLayout layout(root());
    Szene szene(nullptr, nullptr);
    const QStringList supplied = SampleScenes::suppliedScenes();
    ASSERT_EQ(supplied.size(), 2);
    for (const QString &relative : supplied) {
        SCOPED_TRACE(relative.toStdString());
        const QString path = QDir(layout.materialFolder()).filePath(relative);
        SzenenContent content;
        szene.getSzenenContent(path, &content);
        EXPECT_EQ(content.produkt, SampleAtlas::atlasId());
        ASSERT_FALSE(content.mapIds.isEmpty());
        for (const QString &id : content.mapIds)
            EXPECT_NE(maps.mapInfoExt(id), nullptr) << id.toStdString();
        const SzenenDetails *details = szene.details(path);
        ASSERT_NE(details, nullptr);
        EXPECT_FALSE(details->titel.isEmpty());
        EXPECT_FALSE(details->description.isEmpty());
        EXPECT_EQ(details->preview.size(), QSize(256, 256));
    }
    EXPECT_TRUE(supplied.at(1).count(QLatin1Char('/')) > 1);
}

TEST_F(SampleScenesTest, StarterSceneHoldsTheLayerSelection)
{
    const SampleLayout layout(root());
    const QString id = WorldPoliticalMap().id();
    const QString starter = layout.mapFile(id, 20);
    QFile file(starter);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement layers = document.elementsByTagName(QStringLiteral("ebenen")).item(0).toElement();
    const QStringList selection = layers.text().split(QStringLiteral("__"));
    ASSERT_FALSE(layers.text().isEmpty());
    // Every entry is a chapter of the map's layer description.
    const QString description = readText(layout.mapFile(id, 26));
    for (const QString &entry : selection)
        EXPECT_TRUE(description.contains(QStringLiteral("title=\"%1\"").arg(entry))) << entry.toStdString();
    EXPECT_TRUE(document.elementsByTagName(QStringLiteral("titel")).isEmpty());
}

TEST_F(SampleScenesTest, AtlasSceneIconLiesInItsThemeFolder)
{
    // Where the scenes page looks for the icon of the scenes of atlas 570310.
    const QString path = QDir(SampleLayout(root()).themesFolder())
                             .filePath(SampleAtlas::atlasId() + QStringLiteral("/szeneicon") + SampleAtlas::atlasId()
                                       + QStringLiteral(".png"));
    const QImage icon(path);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2).alpha(), 255);
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
}
