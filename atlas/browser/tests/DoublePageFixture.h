#pragma once

#include "BrowserCatalogue.h"
#include "ColourTileContainer.h"
#include "CoverFlowFixture.h"
#include "StoredZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A catalogue that names its running edition, so that the edition-series rules apply.
class DoublePageCatalogue : public BrowserCatalogue
{
public:
    using BrowserCatalogue::BrowserCatalogue;
    QString runningAtlasId() const override { return m_running; }
    void useAtlasId(const QString &id)
    {
        m_running = id;
        files().setAtlasId(id);
        files().init();
    }

private:
    QString m_running;
};

// A small atlas of double pages (edition "570359"):
//   category 0 "Welt":        "570359_005_b" "Weltkarte" (map 570359_005_01), "570359_012_a" "Europa"
//                              (maps 570359_012_01 installed with 3D, 570359_012_02 not installed);
//   category 1 "Deutschland": "570359_-01_u" "Umschlag" (no maps), "570359_020_c" without title;
//   category 2 "Leer":        no pages.
// Page 012_a has its picture "K_570359_012_a.idx" of 2000 × 1400 and a frame file drawn at
// 1000 × 700: frames of 012_02 (100..500 × 100..400) and 012_01 (300..700 × 200..600)
// overlap; a third frame belongs to a map the catalogue does not know (800..950 × 50..150).
// Only 012_a has a page thumbnail; the product has the page placeholder (file 28), the
// general placeholder (27) and the "no preview" picture (31).
class DoublePageProduct
{
public:
    static QString page(const char *id) { return QString::fromLatin1(id); }

    explicit DoublePageProduct(CoverFlowServices &services)
        : services(services)
        , catalogue(services)
    {
        services.files = &catalogue.files();
        catalogue.useAtlasId(QStringLiteral("570359"));
        catalogue.categories.setVzInfo(2, QStringLiteral("Leer"), QColor(0, 150, 0), QPixmap());
        *catalogue.categories.vzOrderMap() = {{1, 0}, {2, 1}, {3, 2}};
        // Categories with pages are used, as the catalogue's load marks them.
        catalogue.categories.markUsed(0);
        catalogue.categories.markUsed(1);
        VLMapManager::Tables &t = catalogue.maps.tables();
        t.vzThemen = {{0, QStringLiteral("Welt")}, {1, QStringLiteral("Deutschland")}, {2, QStringLiteral("Leer")}};
        t.vzDoppelseiten = {{0, {page("570359_005_b"), page("570359_012_a")}},
                            {1, {page("570359_-01_u"), page("570359_020_c")}}};
        catalogue.addMap(page("570359_005_01"), QStringLiteral("Welt – Staaten"), page("5"), 0);
        catalogue.addMap(page("570359_012_01"), QStringLiteral("Europa – Staaten"), page("12"), 0, MapHas3D);
        catalogue.addMap(page("570359_012_02"), QStringLiteral("Europa – Flüsse"), page("12"), 0, {}, false);
        addPage("570359_005_b", "Weltkarte", 0, {"570359_005_01"});
        addPage("570359_012_a", "Europa", 0, {"570359_012_01", "570359_012_02"});
        addPage("570359_-01_u", "Umschlag", 1, {});
        addPage("570359_020_c", "", 1, {});

        EXPECT_TRUE(writePicture(pictureFile("570359_012_a"), 2000, 1400));
        writeFrames(page("570359_012_a"));
        EXPECT_TRUE(writePageThumbnail(page("570359_012_a")));
        EXPECT_TRUE(QDir().mkpath(themeFolder()));
        static_cast<CategoryServices &>(services).productFiles.insert(28, QDir(themeFolder()).filePath(QStringLiteral("T_platzhalter.ialpha")));
        static_cast<CategoryServices &>(services).productFiles.insert(31, QDir(themeFolder()).filePath(QStringLiteral("default.idx")));
        catalogue.writePlaceholder(32, 32);
        EXPECT_TRUE(writeAlpha(services.productFilePath(28)));
        EXPECT_TRUE(writePicture(services.productFilePath(31), 512, 256));
    }

    void addPage(const char *id, const char *title, int category, const QList<const char *> &mapIds)
    {
        QStringList ids;
        QStringList titles;
        for (const char *map : mapIds) {
            ids << page(map);
            titles << catalogue.maps.titelFrom(page(map));
        }
        catalogue.addPage(page(id), QString::fromUtf8(title), category, ids);
        catalogue.maps.getSeitenInfo(page(id))->kartenTitel = titles;
    }

    QString themeFolder() const { return catalogue.files().themePath(); }
    QString material() const { return catalogue.files().materialPath(); }
    QString pictureFile(const char *pageId) const { return catalogue.files().seitenFilePath(page(pageId), 28); }
    QString frameFile(const QString &pageId) const { return catalogue.files().seitenFilePath(pageId, 29); }
    QString archive(const QString &pageId) const { return catalogue.files().mapFilePath(pageId, 21); }
    QString pageThumbnail(const QString &pageId) const
    {
        return QDir::toNativeSeparators(catalogue.files().path(QStringLiteral("ThumbnailsSeiten")) + QLatin1Char('/')
                                        + QStringLiteral("T_") + pageId + QStringLiteral(".ialpha"));
    }

    static bool writePicture(const QString &path, int width, int height)
    {
        QDir().mkpath(QFileInfo(path).path());
        return ColourTileContainer::Write(QFile::encodeName(path).toStdString(), width, height,
                                          Tile::CPictureContainer::TypeTga32, 4, true,
                                          [](int, int, int) { return QColor(230, 225, 210); });
    }
    void writeFrames(const QString &pageId) const
    {
        QFile file(frameFile(pageId));
        QDir().mkpath(QFileInfo(file.fileName()).path());
        file.open(QIODevice::WriteOnly);
        file.write("# Rahmen der Karten\nSVG\t1000\t700\n"
                   "FRAME\t570359_012_02\t100,100\t500,100\t500,400\t100,400\n"
                   "FRAME\t570359_012_01\t300,200\t700,200\t700,600\t300,600\n"
                   "FRAME\t570359_012_09\t800,50\t950,50\t950,150\t800,150\n");
    }
    bool writePageThumbnail(const QString &pageId) const
    {
        return writeAlpha(pageThumbnail(pageId));
    }
    static bool writeAlpha(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        ZEPH_CGraflibAlpha picture;
        picture.mWidth = 60;
        picture.mHeight = 40;
        picture.mBits = 32;
        picture.mData = new unsigned char[60 * 40 * 4];
        std::fill(picture.mData, picture.mData + 60 * 40 * 4, 200);
        return picture.Write(QFile::encodeName(path).constData());
    }

    // Packs the page's loose folder (picture, its data and frame file) into "<page>.zip"
    // beside it, entries under "<page>/", and removes the folder; `extra` entries follow.
    bool packPage(const QString &pageId, const QVector<StoredZip::Entry> &extra = {}) const
    {
        const QDir folder(catalogue.files().mapFilePath(pageId, 18));
        QVector<StoredZip::Entry> entries;
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            entries.append({(pageId + QLatin1Char('/') + name).toUtf8(), file.readAll()});
        }
        entries += extra;
        return StoredZip::Write(archive(pageId), entries) && QDir(folder).removeRecursively();
    }

    CoverFlowServices &services;
    mutable DoublePageCatalogue catalogue;
};
