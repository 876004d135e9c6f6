#pragma once

#include "CategoryFixtures.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "ProduktFileStructure.h"
#include "SeitenInfo.h"
#include "VLMapManager.h"
#include "VLViewControl.h"
#include "VLVzInfo.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A small running product for the browser's tests: a catalogue whose entries carry the
// flags a test gives them, installed maps (a folder in the material folder) beside missing
// ones, a page, the index categories, the view control, a thumbnail folder with
// "T_<id>.ialpha" files, and the placeholder thumbnail.
class BrowserCatalogue : public MapCatalogue
{
public:
    explicit BrowserCatalogue(CategoryServices &services)
        : m_services(services)
    {
        m_files.setAtlasId(QStringLiteral("570310"));
        m_files.setMaterialPath(m_dir.filePath(QStringLiteral("material")));
        m_files.init();
        maps.setProdukt(&m_files);
        maps.setCategoryTables(&categories, nullptr);
        // The product hands its catalogue to its view control.
        views.setMapManager(&maps);
        QDir(m_dir.path()).mkpath(QStringLiteral("Thumbnails"));
        categories.setVzInfo(0, QStringLiteral("Welt"), QColor(200, 0, 0), QPixmap());
        categories.setVzInfo(1, QStringLiteral("Deutschland"), QColor(0, 0, 200), QPixmap());
        services.maps = &maps;
        services.views = &views;
        services.productFiles.insert(27, m_dir.filePath(QStringLiteral("platzhalter_thumbnail.jpg")));
        MapCatalogue::install(this);
    }
    ~BrowserCatalogue() override
    {
        MapCatalogue::install(nullptr);
        m_services.maps = nullptr;
        m_services.views = nullptr;
    }

    MapInfoExt *mapInfoExt(const QString &id) override { return maps.mapInfoExt(id); }
    QString thumbnailFolder() const override { return m_dir.filePath(QStringLiteral("Thumbnails")); }

    // A catalogue entry (flag 128 always) with the other flags given; `installed` gives it
    // its folder in the material folder.
    MapInfoExt *addMap(const QString &id, const QString &title, const QString &page, int category,
                       QFlags<Map_Enum> flags = {}, bool installed = true)
    {
        auto *entry = new MapInfoExt;
        entry->id = entry->digiId = id;
        entry->titel = title;
        entry->seite = page;
        entry->verzeichnisId = category;
        entry->setFlag(flags | MapKatalog, true);
        maps.tables().mapInfos.insert(id, entry);
        if (installed)
            QDir().mkpath(m_files.mapFilePath(id, 18));
        return entry;
    }

    void addPage(const QString &id, const QString &title, int category, const QStringList &mapIds)
    {
        auto *page = new SeitenInfo;
        page->id = id;
        page->titel = title;
        page->vzId = category;
        page->mapIds = mapIds;
        maps.tables().seitenInfos.insert(id, page);
    }

    // An RGBA thumbnail of that size, one colour, fully opaque.
    void writeThumbnail(const QString &id, int width, int height, QRgb colour = qRgb(10, 200, 30))
    {
        ZEPH_CGraflibAlpha picture;
        picture.mWidth = width;
        picture.mHeight = height;
        picture.mBits = 32;
        picture.mData = new unsigned char[size_t(width) * height * 4];
        for (int i = 0; i < width * height; ++i) {
            picture.mData[i * 4] = qRed(colour);
            picture.mData[i * 4 + 1] = qGreen(colour);
            picture.mData[i * 4 + 2] = qBlue(colour);
            picture.mData[i * 4 + 3] = 255;
        }
        picture.Write(QFile::encodeName(thumbnailPath(id)).constData());
    }
    // A thumbnail file cut after its header.
    void writeTruncatedThumbnail(const QString &id)
    {
        writeThumbnail(id, 40, 40);
        QFile file(thumbnailPath(id));
        file.resize(40);
    }
    void writePlaceholder(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(250, 250, 0));
        image.save(m_services.productFilePath(27), "JPG");
    }
    QString thumbnailPath(const QString &id) const
    {
        return QDir(thumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(id));
    }

    // The product's files: atlas id, material and theme folders.
    ProduktFileStructure &files() { return m_files; }

    VLMapManager maps;
    VLViewControl views;
    VLVzInfo categories;

private:
    CategoryServices &m_services;
    QTemporaryDir m_dir;
    ProduktFileStructure m_files;
};

// A small product whose services hand out the catalogue's files, with a theme folder for
// its category tables; the products of the page tests add their own tables and maps.
template <typename Services>
class SmallProduct
{
public:
    explicit SmallProduct(Services &services)
        : services(services)
        , catalogue(services)
    {
        services.files = &catalogue.files();
    }

    // A map's thumbnail file, and the placeholder that stands in for a missing one.
    QString thumbnail(const char *id) const
    {
        return QDir::toNativeSeparators(catalogue.thumbnailPath(QString::fromLatin1(id)));
    }
    QString placeholder() const { return services.productFilePath(27); }

    Services &services;
    ThemeFolder theme;
    BrowserCatalogue catalogue;
};
