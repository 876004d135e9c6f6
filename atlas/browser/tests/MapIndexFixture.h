#pragma once

#include "BrowserCatalogue.h"
#include "CoverFlowFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A small product for the map index: its "vz_titel.txt" lists the categories in the order
// 2, 0, 1, and its catalogue files
//   0 "Europa":       subtopics "Staaten" (e1, e2), "Flüsse" (e3, e1) and "Leer" (no maps);
//   2 "Deutschland":  no subtopic list, so its maps (d1) lie under subtopic 0;
//   3 "Meere":        a main theme the table lacks (added by keyFrom), "Ozeane" (x9, m1), x9
//                     unknown to the catalogue;
//   5 "Polargebiete": a category the order map lacks, "Arktis" (p1).
// Category 1 of the table ("Welt") has no maps. e2 and x9 have no thumbnail.
class MapIndexProduct : public SmallProduct<CoverFlowServices>
{
public:
    explicit MapIndexProduct(CoverFlowServices &services)
        : SmallProduct(services)
    {
        const QString table = theme.writeTable(QStringLiteral("vz_titel.txt"),
                                               {QStringLiteral("vz_a\t200,0,0\tEuropa\t2"),
                                                QStringLiteral("vz_b\t0,200,0\tWelt\t0"),
                                                QStringLiteral("vz_c\t0,0,200\tDeutschland\t1")});
        catalogue.categories.initialize(table);
        const int europa = catalogue.categories.keyFrom(QStringLiteral("Europa"));
        const int deutschland = catalogue.categories.keyFrom(QStringLiteral("Deutschland"));
        const int meere = catalogue.categories.keyFrom(QStringLiteral("Meere"));
        EXPECT_EQ(europa, 0);
        EXPECT_EQ(deutschland, 2);
        EXPECT_EQ(meere, 3);

        VLMapManager::Tables &t = catalogue.maps.tables();
        t.vzThemen = {{0, QStringLiteral("Europa")}, {2, QStringLiteral("Deutschland")},
                      {3, QStringLiteral("Meere")}, {5, QStringLiteral("Polargebiete")}};
        t.vzUnterthemen = {{0, {QStringLiteral("Staaten"), QStringLiteral("Flüsse"), QStringLiteral("Leer")}},
                           {3, {QStringLiteral("Ozeane")}},
                           {5, {QStringLiteral("Arktis")}}};
        t.vzMapIds = {{QStringLiteral("0.0"), {QStringLiteral("e1"), QStringLiteral("e2")}},
                      {QStringLiteral("0.1"), {QStringLiteral("e3"), QStringLiteral("e1")}},
                      {QStringLiteral("2.0"), {QStringLiteral("d1")}},
                      {QStringLiteral("3.0"), {QStringLiteral("x9"), QStringLiteral("m1")}},
                      {QStringLiteral("5.0"), {QStringLiteral("p1")}}};
        const struct {
            const char *id;
            const char *title;
            const char *page;
            int category;
            bool thumbnail;
        } maps[] = {
            {"e1", "Europa – Staaten", "20", 0, true},  {"e2", "Europa – Klima", "21", 0, false},
            {"e3", "Europa – Flüsse", "22", 0, true},   {"d1", "Deutschland – Städte", "30", 2, true},
            {"m1", "Meere – Ozeane", "40", 3, true},    {"p1", "Arktis", "50", 5, true},
        };
        for (const auto &m : maps) {
            catalogue.addMap(QString::fromLatin1(m.id), QString::fromUtf8(m.title), QString::fromLatin1(m.page),
                             m.category);
            if (m.thumbnail)
                catalogue.writeThumbnail(QString::fromLatin1(m.id), 60, 40);
        }
    }
};
