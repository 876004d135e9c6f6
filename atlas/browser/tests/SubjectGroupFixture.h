#pragma once

#include "BrowserCatalogue.h"
#include "CoverFlowFixture.h"
#include "VLSgInfo.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Services of a running product drawn at 1.5 times the size, with a settings file in a
// folder of their own.
class GroupPageServices : public CategoryServices
{
public:
    GroupPageServices()
        : CategoryServices(1.5)
    {
        setSettingFile(m_settings.filePath(QStringLiteral("settings.conf")));
    }
    ProduktFileStructure *productFiles() override { return files; }
    ProduktFileStructure *files = nullptr;

private:
    QTemporaryDir m_settings;
};

// A small product with subject groups. Its "sg_titel.txt" lists the groups 2, 5, 7, 9 in
// that order, and its table of contents files
//   2 "Staaten": no subtopic list, its map (s1) under subtopic 1;
//   5 "Erde":    subtopics "Gebirge" (a1, a2, a3), "" (b1) and "Flüsse" (c1);
//   7 "Leer":    no subtopics and no maps;
//   9 "Meere":   subtopics "Ozeane" (x9, m1), "Küsten" and "Inseln" (no maps), x9 unknown
//                to the catalogue;
//  11 "Ohne":    a group the strip lacks, with two empty subtopic texts.
// a2 and x9 have no thumbnail.
class SubjectGroupProduct : public SmallProduct<GroupPageServices>
{
public:
    explicit SubjectGroupProduct(GroupPageServices &services)
        : SmallProduct(services)
    {
        catalogue.maps.setCategoryTables(catalogue.maps.categoryTable(), &groups);
        groups.initialize(theme.writeTable(QStringLiteral("sg_titel.txt"),
                                           {QStringLiteral("sg_a\t200,0,0\tStaaten\t2"),
                                            QStringLiteral("sg_b\t0,200,0\tErde\t5"),
                                            QStringLiteral("sg_c\t0,0,200\tLeer\t7"),
                                            QStringLiteral("sg_d\t0,100,100\tMeere\t9")}));
        // The catalogue marks the groups that its maps name; only those can be chosen.
        for (int used : {2, 5, 9})
            groups.markUsed(used);
        VLMapManager::Tables &t = catalogue.maps.tables();
        t.tksThemen = {{2, QStringLiteral("Staaten")}, {5, QStringLiteral("Erde")}, {7, QStringLiteral("Leer")},
                       {9, QStringLiteral("Meere")}, {11, QStringLiteral("Ohne")}};
        t.tksUnterthemen = {{5, {QStringLiteral("Gebirge"), QString(), QStringLiteral("Flüsse")}},
                            {9, {QStringLiteral("Ozeane"), QStringLiteral("Küsten"), QStringLiteral("Inseln")}},
                            {11, {QString(), QString()}}};
        t.tksMapIds = {{QStringLiteral("2.1"), {QStringLiteral("s1")}},
                       {QStringLiteral("5.1"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}},
                       {QStringLiteral("5.2"), {QStringLiteral("b1")}},
                       {QStringLiteral("5.3"), {QStringLiteral("c1")}},
                       {QStringLiteral("9.1"), {QStringLiteral("x9"), QStringLiteral("m1")}},
                       {QStringLiteral("11.1"), {QStringLiteral("a1")}}};
        const struct {
            const char *id;
            const char *title;
            bool thumbnail;
        } maps[] = {
            {"s1", "Staaten der Erde", true}, {"a1", "Alpen", true},      {"a2", "Anden", false},
            {"a3", "Himalaya", true},         {"b1", "Becken", true},     {"c1", "Flüsse Europas", true},
            {"m1", "Ozeane", true},
        };
        for (const auto &m : maps) {
            catalogue.addMap(QString::fromLatin1(m.id), QString::fromUtf8(m.title), QStringLiteral("10"), 0);
            if (m.thumbnail)
                catalogue.writeThumbnail(QString::fromLatin1(m.id), 60, 40);
        }
    }

    VLSgInfo groups;
};
