#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class VLMapManager;
class VLVzInfo;

// What the downloads page needs to know of the running product's catalogue. The owner
// hands one over when the product starts; the page never looks the catalogue up itself.
class DownloadCatalogue
{
public:
    virtual ~DownloadCatalogue() = default;

    // Index categories as (number, name), in the category table's order.
    virtual QList<QPair<int, QString>> categories() const = 0;
    virtual QStringList subThemes(int category) const = 0;
    virtual QStringList mapIds(int category, int subTheme) const = 0;
    virtual QString title(const QString &mapId) const = 0;
    virtual bool isMissing(const QString &mapId) const = 0;
    virtual bool has(const QString &mapId) const = 0;
    // Every map id of the map's blend group, itself included; empty without variants.
    virtual QStringList variants(const QString &mapId) const = 0;
};

// The catalogue of the running product: its map manager and index-category table.
class MapManagerCatalogue : public DownloadCatalogue
{
public:
    MapManagerCatalogue(const VLMapManager *maps, VLVzInfo *categories)
        : m_maps(maps), m_categories(categories) {}

    QList<QPair<int, QString>> categories() const override;
    QStringList subThemes(int category) const override;
    QStringList mapIds(int category, int subTheme) const override;
    QString title(const QString &mapId) const override;
    bool isMissing(const QString &mapId) const override;
    bool has(const QString &mapId) const override;
    QStringList variants(const QString &mapId) const override;

private:
    const VLMapManager *m_maps;
    VLVzInfo *m_categories;
};
