// Damaged copies of the small sample product, as a user meets them: the product starts on
// a real display and the damaged map is opened. Every case ends with a message that says
// what is wrong, or with the map on screen; never with a crash, never in silence.
#include "BoxAnswerer.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "PlatformTestApplication.h"
#include "ProductFolder.h"
#include "ProductServices.h"
#include "SampleAtlas.h"
#include "Settings.h"
#include "VLOptionenManager.h"
#include "VLViewObject.h"
#include "VLScene.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>

namespace {

// The files of the sample a case damages.
struct SampleFiles
{
    QString catalogue;
    QString index;
    QString data;
};

bool cutInHalf(const QString &path)
{
    QFile file(path);
    return file.resize(file.size() / 2);
}

// Little-endian words written at `at`.
bool patch(const QString &path, qint64 at, std::initializer_list<qint32> words)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(at))
        return false;
    for (const qint32 word : words) {
        const char bytes[4] = {char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
        if (file.write(bytes, 4) != 4)
            return false;
    }
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray garbage(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 7919 + 13) >> 2));
    return bytes;
}

const QString kMissing = QStringLiteral("Die ausgewählte Karte konnte nicht in Ihrem Materialverzeichnis gefunden");
const QString kDamaged = QStringLiteral("Die ausgewählte Karte ist beschädigt");
const QString kCatalogue = QStringLiteral("Der Kartenkatalog dieses Produkts kann nicht gelesen werden");

struct DamageCase
{
    const char *name;
    // Applied to the sample before the product starts.
    std::function<bool(const SampleFiles &)> damage;
    // The start of the one message the user gets; empty: the map is shown without one.
    QString message;
};

class DamagedContent : public testing::TestWithParam<DamageCase>
{
protected:
    void SetUp() override
    {
        const QString problem = ProductFolder::writeFreshSmallSample();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        mapId = SampleAtlas::maps().front()->id();
        const QString material = ProductFolder::publicFolder() + QStringLiteral("/Material");
        QDirIterator catalogues(material, {QStringLiteral("vl1_*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(catalogues.hasNext());
        files.catalogue = catalogues.next();
    }
    void TearDown() override
    {
        BoxAnswerer answerer({QMessageBox::Yes});
        platform.slotExitApplication();
        app()->setPlattform(nullptr);
    }

    // Starts the product; false when it does not come up.
    bool start(BoxAnswerer &answerer)
    {
        app()->reset();
        app()->optionenManager()->bundesland = QStringLiteral("Bayern");
        app()->setPlattform(&platform);
        platform.produktManager();
        QTimer::singleShot(0, &platform, &VLPlattform2::slotRunning);
        if (!waitFor([this] { return platform.state() == 3 && platform.produkt()->isRunning(); }, 120000))
            return false;
        return waitFor([this] { return platform.produkt()->skinManager()->isInitialised(); }, 60000) || answerer.unexpected;
    }

    VLScene *scene() { return platform.produkt()->viewControl()->activeView()->vlScene(); }

    VLPlattform2 platform;
    ProductServices services{platform, ApplicationServices::instance()};
    QString mapId;
    SampleFiles files;
};

TEST_P(DamagedContent, EndsWithAMessageOrTheMap)
{
    const DamageCase &c = GetParam();
    const bool catalogueCase = c.message == kCatalogue;
    // The catalogue is damaged before the start, the map's files before it is opened.
    if (catalogueCase) {
        ASSERT_TRUE(c.damage(files));
    }
    BoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    ASSERT_TRUE(start(answerer)) << answerer.texts.join(QLatin1Char('|')).toStdString();
    if (!catalogueCase) {
        const MapInfoExt *entry = platform.produkt()->mapManager()->getMapInfo(mapId);
        ASSERT_NE(entry, nullptr);
        files.index = entry->idxFile;
        files.data = files.index.left(files.index.size() - 4) + QStringLiteral(".dat");
        ASSERT_TRUE(QFileInfo::exists(files.data)) << files.data.toStdString();
        ASSERT_TRUE(c.damage(files));
        platform.produkt()->viewControl()->slotChangeMapView(mapId);
    }
    const auto told = [&] {
        return std::any_of(answerer.texts.cbegin(), answerer.texts.cend(),
                           [](const QString &text) { return !text.isEmpty(); });
    };
    if (c.message.isEmpty()) {
        // The map comes up and stays without a word.
        ASSERT_TRUE(waitFor([&] { return scene()->isInitialize() || told(); }, 60000));
        waitFor([&] { return told(); }, 1000);
        EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(scene()->isInitialize());
        return;
    }
    ASSERT_TRUE(waitFor(told, 60000)) << "silence";
    // Once, not for every tile: a while of drawing brings no second message.
    waitFor([&] { return answerer.texts.size() > 1; }, 1500);
    ASSERT_EQ(answerer.texts.size(), 1) << answerer.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answerer.texts.first().startsWith(c.message)) << answerer.texts.first().toStdString();
    if (catalogueCase) {
        EXPECT_TRUE(answerer.texts.first().contains(QDir::toNativeSeparators(files.catalogue)))
            << answerer.texts.first().toStdString();
    }
    // The program stays usable: the default map can be shown after the message.
    platform.produkt()->viewControl()->showDefaultMap(platform.produkt()->viewControl()->activeView());
    EXPECT_EQ(answerer.unexpected, 0);
}

// Offsets in the index: the level records start at 96, 12 bytes each (first tile, across,
// down); the picture size at 16.
INSTANTIATE_TEST_SUITE_P(
    SmallSample, DamagedContent,
    testing::Values(
        DamageCase{"Intact", [](const SampleFiles &) { return true; }, QString()},
        DamageCase{"GridProductWraps",
                   [](const SampleFiles &f) { return patch(f.index, 96 + 12 + 4, {1 << 30, 1 << 30}); }, kDamaged},
        DamageCase{"HugePicture", [](const SampleFiles &f) { return patch(f.index, 16, {0x7fffffff, 0x7fffffff}); },
                   kDamaged},
        DamageCase{"IndexCutInHalf", [](const SampleFiles &f) { return cutInHalf(f.index); }, kDamaged},
        DamageCase{"DataCutInHalf", [](const SampleFiles &f) { return cutInHalf(f.data); }, kDamaged},
        DamageCase{"EmptyIndex", [](const SampleFiles &f) { return writeBytes(f.index, QByteArray()); }, kMissing},
        DamageCase{"IndexIsAFolder",
                   [](const SampleFiles &f) { return QFile::remove(f.index) && QDir().mkpath(f.index); }, kMissing},
        DamageCase{"CatalogueCutInHalf", [](const SampleFiles &f) { return cutInHalf(f.catalogue); }, kCatalogue},
        DamageCase{"CatalogueOfGarbage", [](const SampleFiles &f) { return writeBytes(f.catalogue, garbage(5000)); },
                   kCatalogue}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

} // namespace
