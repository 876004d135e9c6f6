// The register search engine over register files written by the test: the statement and its
// values, names from outside that must stay values, the merge of repeated rows, the hit
// classes, the query replacements, the states of the database set-up, and the place record
// of a hit.
#include "CatalogueXml.h"
#include "DBSuche2.h"
#include "ProduktFileStructure.h"
#include "RegisterFile.h"
#include "SearchHitClass.h"
#include "TestServices.h"
#include "VLMapManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QString kWorld = QStringLiteral("570310_010_01_01");
const QString kGermany = QStringLiteral("570310_020_01_01");

Row place(const QString &name, const QString &searchText, const QString &registerId = kWorld)
{
    return {name, registerId, 2, searchText, QStringLiteral("1,1 2,1 2,2")};
}

// Display names per class.
QList<QStringList> names(const DBSuche2::ResultTable *result)
{
    QList<QStringList> classes;
    for (int hitClass = 0; hitClass < 4; ++hitClass) {
        QStringList list;
        for (const auto &hit : result->value(hitClass))
            list << hit.second.displayName;
        classes << list;
    }
    return classes;
}

class RegisterSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(temp.filePath(QStringLiteral("material")));
        files.init();
        manager.setProdukt(&files);
        manager.init();
        engine.setProduct(&files, &manager);
    }

    QString productRegister() const { return files.filePath(7); }
    QString resourceFile(const QString &name) const { return files.filePath(32) + name; }

    void openWith(const QList<Row> &rows, const PreMap &preMap = {})
    {
        writeRegister(productRegister(), rows, preMap);
        engine.setupDatabase();
        ASSERT_TRUE(engine.isOpen());
    }

    QList<QStringList> search(const QString &query, const QStringList &ids = {})
    {
        const DBSuche2::ResultTable *result = engine.sucheNach(query, ids, false);
        EXPECT_NE(result, nullptr);
        return result ? names(result) : QList<QStringList>();
    }

    TestServices services;
    QTemporaryDir temp;
    ProduktFileStructure files;
    VLMapManager manager;
    DBSuche2 engine;
};

} // namespace

TEST(RegisterQuery, StatementAndValues)
{
    const QString columns = QStringLiteral("SELECT anzeigename, registerid, signaturenCode, sucheingabe, id, "
                                           "sucheingabe_phon, polygon FROM ");
    PhonetRedux builder;
    RegisterQuery q = builder.queryPhonetRedux(QString(), QStringLiteral("BERLIN"), true);
    EXPECT_FALSE(q.statement.contains(QStringLiteral(" UNION ALL ")));
    EXPECT_FALSE(q.statement.contains(QStringLiteral("part")));
    EXPECT_TRUE(q.statement.startsWith(columns + QStringLiteral("VelmoraDigital1Register WHERE ")));
    EXPECT_EQ(q.values, (QVariantList{QStringLiteral("PRLN"), QStringLiteral("%BERLIN%")}));

    builder.setBaseProduct(true);
    builder.setRegisterIds({QStringLiteral("a"), QStringLiteral("b")});
    q = builder.queryPhonetRedux(QString(), QStringLiteral("A%B_"), true);
    const QStringList bodies = q.statement.split(QStringLiteral(" UNION ALL "));
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].startsWith(columns + QStringLiteral("part.VelmoraDigital1Register WHERE")));
    EXPECT_TRUE(bodies[1].startsWith(columns + QStringLiteral("VelmoraDigital1Register WHERE")));
    for (const QString &body : bodies)
        EXPECT_TRUE(body.contains(QStringLiteral("(registerid = ? OR registerid = ?) AND"))) << body.toStdString();
    const QVariantList once{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("AP"), QStringLiteral("%A%B_%")};
    EXPECT_EQ(q.values, once + once);

    // The phonetic form matches the German key anywhere in its column.
    builder.setBaseProduct(false);
    builder.setRegisterIds({});
    q = builder.queryPhonetRedux(QStringLiteral("BRLN"), QStringLiteral("BERLIN"), false);
    EXPECT_TRUE(q.statement.contains(QStringLiteral("sucheingabe_phon LIKE ?")));
    EXPECT_EQ(q.values, (QVariantList{QStringLiteral("%BRLN%"), QStringLiteral("%BERLIN%")}));
}

TEST_F(RegisterSearch, HostileValuesMatchOnlyLiterally)
{
    const QString evilId = QStringLiteral("a' OR 'a'='a");
    openWith({place(QStringLiteral("Berlin"), QStringLiteral("BERLIN")),
              place(QStringLiteral("Odd"), QStringLiteral("BERLIN"), QStringLiteral("%2"))},
             {{QStringLiteral("EVIL"), QStringLiteral("X') OR 1=1 --")}});
    EXPECT_EQ(search(QStringLiteral("Berlin"), {evilId}), (QList<QStringList>{{}, {}, {}, {}}));
    EXPECT_EQ(search(QStringLiteral("Berlin"), {QStringLiteral("%2")}),
              (QList<QStringList>{{QStringLiteral("Odd")}, {}, {}, {}}));
    EXPECT_EQ(search(QStringLiteral("evil")), (QList<QStringList>{{}, {}, {}, {}}));

    PhonetRedux builder;
    builder.setRegisterIds({evilId});
    const QString hostile = builder.queryPhonetRedux(QString(), QStringLiteral("X') OR 1=1 --"), true).statement;
    builder.setRegisterIds({QStringLiteral("plain")});
    EXPECT_EQ(builder.queryPhonetRedux(QString(), QStringLiteral("PLAIN"), true).statement, hostile);
}

TEST_F(RegisterSearch, RepeatedRowsMerge)
{
    const Row r1{QStringLiteral("f"), kWorld, 2, QStringLiteral("BERLIN"), QStringLiteral("1,1")};
    const Row r3{QStringLiteral("g"), kWorld, 2, QStringLiteral("BERLINCHEN"), QStringLiteral("1,1")};
    const Row r2{QStringLiteral("f"), kWorld, 2, QStringLiteral("BERLIN-MITTE"), QStringLiteral("1,1")};
    openWith({r1, r3, r2});
    EXPECT_EQ(search(QStringLiteral("Berlin")), (QList<QStringList>{{"f"}, {"g"}, {}, {}}));
    // R1 goes, R2 comes at the end: both begin with the query, in the order g, f.
    EXPECT_EQ(search(QStringLiteral("Berl")), (QList<QStringList>{{}, {"g", "f"}, {}, {}}));

    engine.closeDatabase();
    Row lower = r1;
    lower.searchText = QStringLiteral("Berlin");
    openWith({lower, r3, r2});
    // R2 replaces R1 at the end of the list, but the place keeps the class its first
    // search text earned: it equals the query in upper case.
    EXPECT_EQ(search(QStringLiteral("Berlin")), (QList<QStringList>{{"f"}, {"g"}, {}, {}}));
}

TEST_F(RegisterSearch, APlaceUnderTwoSpellingsTakesTheBetterClass)
{
    // The register lists a name with its umlaut and written out, the written-out row last,
    // both with the one German key that finds them together.
    const auto spelled = [](const char *name, const char *umlaut, const char *writtenOut, const char *key) {
        QList<Row> rows{place(QString::fromUtf8(name), QString::fromUtf8(umlaut)),
                        place(QString::fromUtf8(name), QString::fromUtf8(writtenOut))};
        for (Row &row : rows)
            row.germanKey = QString::fromUtf8(key);
        return rows;
    };
    openWith(spelled("München", "MÜNCHEN", "MUENCHEN", "MÜNCHN")
             + spelled("Münchenbernsdorf", "MÜNCHENBERNSDORF", "MUENCHENBERNSDORF", "MÜNCHNBERNSDORF")
             + spelled("Garching bei München", "GARCHING BEI MÜNCHEN", "GARCHING BEI MUENCHEN", "GARCHINKBEIMÜNCHN"));
    const QList<QStringList> expected{
        {QStringLiteral("München")}, {QStringLiteral("Münchenbernsdorf")}, {QStringLiteral("Garching bei München")}, {}};
    EXPECT_EQ(search(QStringLiteral("München")), expected);
    EXPECT_EQ(search(QStringLiteral("Muenchen")), expected);
}

TEST_F(RegisterSearch, ASharpSNameTypedAsItIsWrittenIsAFullHit)
{
    // The register lists "Gießen" as GIESEN (the folded query's form, which keeps its row and
    // drops the next) and as GIESSEN (what the typed name reads in upper case); "Giesen" is
    // another place.
    const QString giessen = QString::fromUtf8("Gießen");
    const QString giesen = QStringLiteral("Giesen");
    QList<Row> rows{place(giessen, QStringLiteral("GIESEN")), place(giessen, QStringLiteral("GIESSEN")),
                    place(giesen, QStringLiteral("GIESEN"))};
    for (Row &row : rows)
        row.germanKey = QStringLiteral("GISN");
    openWith(rows);
    for (const QString &typed : {giessen, QStringLiteral("Giessen")})
        EXPECT_EQ(search(typed), (QList<QStringList>{{giessen}, {}, {}, {giesen}})) << qPrintable(typed);
    EXPECT_EQ(search(giesen), (QList<QStringList>{{giessen, giesen}, {}, {}, {}}));
    EXPECT_EQ(search(QString::fromUtf8("Gieß")), (QList<QStringList>{{}, {giessen}, {}, {giesen}}));
}

TEST_F(RegisterSearch, ANameTypedWithItsAccentsMeetsItsFoldedSearchText)
{
    // The register holds search texts folded as the query is before the statement: accents
    // and apostrophes off, umlauts kept. A name typed as the map prints it is the same place.
    const QString saoPaulo = QString::fromUtf8("São Paulo (BR)");
    const QString olivenca = QString::fromUtf8("São Paulo de Olivença (BR)");
    const QString ivoire = QString::fromUtf8("Côte d’Ivoire");
    const QString laquila = QString::fromUtf8("L'Aquila (IT)");
    openWith({place(saoPaulo, QStringLiteral("SAO PAULO")), place(olivenca, QStringLiteral("SAO PAULO DE OLIVENCA")),
              place(ivoire, QStringLiteral("COTE DIVOIRE")), place(laquila, QStringLiteral("LAQUILA"))});
    const struct
    {
        const char *typed;
        QList<QStringList> classes;
    } cases[] = {
        {"São Paulo", {{saoPaulo}, {olivenca}, {}, {}}},
        {"Sao Paulo", {{saoPaulo}, {olivenca}, {}, {}}},
        {"são paulo", {{saoPaulo}, {olivenca}, {}, {}}},
        {"Olivença", {{}, {}, {olivenca}, {}}},
        {"Côte d'Ivoire", {{ivoire}, {}, {}, {}}},
        {"Côte d’Ivoire", {{ivoire}, {}, {}, {}}},
        {"L'Aquila", {{laquila}, {}, {}, {}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.typed)), c.classes) << c.typed;
}

TEST_F(RegisterSearch, ASharpSWordInsideANameFindsItsSpellingWithSS)
{
    // "Straße" folds to STRASE, which the register's S spelling of the name holds but not
    // the SS one; the typed word reads STRASSE in upper case and lies inside that one. The
    // German keys of both spellings are the register's, which do not hold the query's key.
    const QString hirschberg = QString::fromUtf8("Hirschberg an der Bergstraße");
    const QString weg = QStringLiteral("Strassenweg");
    QList<Row> rows{place(hirschberg, QStringLiteral("HIRSCHBERG AN DER BERGSTRASE")),
                    place(hirschberg, QStringLiteral("HIRSCHBERG AN DER BERGSTRASSE")),
                    place(weg, QStringLiteral("STRASSENWEG"))};
    for (Row &row : rows)
        row.germanKey = QStringLiteral("HIRSHBERK AN DER BERXTRASE");
    rows[2].germanKey = QStringLiteral("XTRASNWEK");
    openWith(rows);
    // A place that only the SS spelling holds is found too.
    EXPECT_EQ(search(QString::fromUtf8("Straße")), (QList<QStringList>{{}, {weg}, {hirschberg}, {}}));
    // The written-out word finds the same rows as always.
    EXPECT_EQ(search(QStringLiteral("Strasse")), (QList<QStringList>{{}, {weg}, {hirschberg}, {}}));
}

TEST_F(RegisterSearch, HitClasses)
{
    openWith({place(QStringLiteral("Frankfurt am Main"), QStringLiteral("FRANKFURT AM MAIN")),
              place(QStringLiteral("Frankfurt"), QStringLiteral("FRANKFURT")), place(QStringLiteral("Leer"), QString())});
    const QString fam = QStringLiteral("Frankfurt am Main");
    const QString f = QStringLiteral("Frankfurt");
    EXPECT_EQ(search(fam), (QList<QStringList>{{fam}, {}, {}, {}}));
    EXPECT_EQ(search(QStringLiteral("frankf")), (QList<QStringList>{{}, {fam, f}, {}, {}}));
    EXPECT_EQ(search(QStringLiteral("main")), (QList<QStringList>{{}, {}, {fam}, {}}));
    EXPECT_EQ(search(QStringLiteral("Franckfurt")), (QList<QStringList>{{}, {}, {}, {f}}));
    // An apostrophe folds away before the query and matches every row, in no other class.
    EXPECT_EQ(search(QStringLiteral("'")), (QList<QStringList>{{}, {}, {}, {fam, f, QStringLiteral("Leer")}}));
    // An empty query: every text begins with it; the empty one equals it.
    EXPECT_EQ(search(QString()), (QList<QStringList>{{QStringLiteral("Leer")}, {fam, f}, {}, {}}));

    const DBSuche2::ResultTable *result = engine.sucheNach(f, {}, false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->keys(), (QList<int>{0, 1, 2, 3}));
    result = engine.sucheNach(f, {kWorld}, true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(engine.registerSearch().registerIds().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RegisterSearch, CatalogueClassesTakeTheUpperCasedQuery)
{
    openWith({place(QStringLiteral("Alpen"), QStringLiteral("ALPEN"))});
    CatalogueXml parser(&manager);
    ASSERT_EQ(parser.run(karte(kWorld, QStringLiteral("<titel>Die Alpen</titel><stichwort>Alpen</stichwort>"))), 4);
    const DBSuche2::ResultTable *result = engine.sucheNach(QStringLiteral("alpen"), {}, true);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->value(HitMapTitle).size(), 1);
    EXPECT_EQ(result->value(HitMapTitle).first().first, kWorld);
    EXPECT_EQ(result->value(HitKeyword).size(), 1);
    EXPECT_EQ(result->value(HitExact).size(), 1);
}

TEST_F(RegisterSearch, PreMap)
{
    openWith({place(QStringLiteral("Sankt Ingbert"), QStringLiteral("SANKT INGBERT"))},
             {{QStringLiteral("ab"), QStringLiteral("X")}, {QStringLiteral("xc"), QStringLiteral("Y")}});
    PhonetRedux builder;
    QString text = QStringLiteral("AbC abc");
    builder.preMap(&text);
    EXPECT_EQ(text, QStringLiteral("Y Y"));

    engine.closeDatabase();
    writeRegister(productRegister(), {place(QStringLiteral("Sankt Ingbert"), QStringLiteral("SANKT INGBERT"))});
    engine.setupDatabase();
    text = QStringLiteral("AbC");
    builder.preMap(&text);
    EXPECT_EQ(text, QStringLiteral("AbC"));

    // No register table: the statement fails, the register classes are there and empty.
    engine.closeDatabase();
    QFile::remove(productRegister());
    writeRegister(productRegister(), {}, {}, true, false);
    engine.setupDatabase();
    EXPECT_EQ(search(QStringLiteral("Berlin")), (QList<QStringList>{{}, {}, {}, {}}));
}

TEST_F(RegisterSearch, SetupStates)
{
    // No register file: closed, no search.
    engine.setupDatabase();
    EXPECT_FALSE(engine.isOpen());
    EXPECT_EQ(engine.sucheNach(QStringLiteral("x"), {}, false), nullptr);

    openWith({place(QStringLiteral("Berlin"), QStringLiteral("BERLIN"))});
    ASSERT_EQ(search(QStringLiteral("Berlin")).value(0), QStringList{QStringLiteral("Berlin")});
    engine.setupDatabase();
    EXPECT_TRUE(engine.isOpen());
    EXPECT_EQ(engine.database().databaseList().keys(), QStringList{QStringLiteral("main")});

    // The file goes: closed, and the last result stays as it was.
    engine.closeDatabase();
    QFile::remove(productRegister());
    engine.setupDatabase();
    EXPECT_FALSE(engine.isOpen());
    EXPECT_EQ(engine.sucheNach(QStringLiteral("Berlin"), {}, false), nullptr);
    EXPECT_EQ(engine.result().value(0).size(), 1);

    // With a base product whose register is missing: closed.
    writeRegister(productRegister(), {place(QStringLiteral("Own"), QStringLiteral("OWN"))});
    manager.setBasisReference(QStringLiteral("570300"));
    engine.setupDatabase();
    EXPECT_FALSE(engine.isOpen());

    // With it: the base as main, the product's own as "part", whose rows come first.
    writeRegister(resourceFile(QStringLiteral("vl1_570300.db")), {place(QStringLiteral("Base"), QStringLiteral("OWN"))});
    engine.setupDatabase();
    ASSERT_TRUE(engine.isOpen());
    QMap<QString, QString> list = engine.database().databaseList();
    EXPECT_EQ(QFileInfo(list.value(QStringLiteral("main"))).fileName(), QStringLiteral("vl1_570300.db"));
    EXPECT_EQ(QFileInfo(list.value(QStringLiteral("part"))).fileName(), QStringLiteral("vl1_570310.db"));
    EXPECT_EQ(search(QStringLiteral("own")), (QList<QStringList>{{"Own", "Base"}, {}, {}, {}}));
    // Both registers are read through a memory map, so that the first searches are not the
    // ones that fill a page cache.
    for (const QString &database : {QStringLiteral("main"), QStringLiteral("part")}) {
        QSqlQuery mapped(QSqlDatabase::database());
        ASSERT_TRUE(mapped.exec(QStringLiteral("PRAGMA %1.mmap_size").arg(database)) && mapped.next());
        EXPECT_GT(mapped.value(0).toLongLong(), QFileInfo(list.value(database)).size()) << database.toStdString();
    }

    // "part" on another file: detached and attached anew.
    const QString other = resourceFile(QStringLiteral("other.db"));
    writeRegister(other, {});
    ASSERT_TRUE(engine.database().detachDB(QStringLiteral("part")));
    ASSERT_TRUE(engine.database().attachDB(other, QStringLiteral("part")));
    engine.setupDatabase();
    list = engine.database().databaseList();
    EXPECT_EQ(QFileInfo(list.value(QStringLiteral("part"))).fileName(), QStringLiteral("vl1_570310.db"));
    engine.setupDatabase();
    EXPECT_EQ(engine.database().databaseList(), list);
}

TEST_F(RegisterSearch, BaseIdsThatAreNoPlainNameCountAsMissing)
{
    writeRegister(productRegister(), {place(QStringLiteral("Own"), QStringLiteral("OWN"))});
    // Files where a pasted id would lead.
    writeRegister(resourceFile(QStringLiteral("vl1_../x.db")), {});
    writeRegister(resourceFile(QStringLiteral("vl1_a/b.db")), {});
    for (const char *id : {"../x", "a/b", ".", ".."}) {
        manager.setBasisReference(QString::fromLatin1(id));
        engine.setupDatabase();
        EXPECT_FALSE(engine.isOpen()) << id;
    }
}

// A register cut short by a broken download or with a garbled page: the opening names the
// file, what can be read is still searched, and the file is not written.
TEST_F(RegisterSearch, DamagedRegistersAreNamedAndLeftAsTheyAre)
{
    QList<Row> rows;
    for (int i = 0; i < 3000; ++i)
        rows << place(QStringLiteral("Ort %1").arg(i), QStringLiteral("ORT %1").arg(i));
    const struct {
        const char *what;
        std::function<void(QFile &)> damage;
    } cases[] = {
        {"sound", [](QFile &) {}},
        {"cut to two thirds", [](QFile &f) { f.resize(f.size() * 2 / 3); }},
        {"a garbled page", [](QFile &f) {
             f.seek(3 * 4096);
             f.write(QByteArray(4096, '\xa5'));
         }},
        {"a garbled header", [](QFile &f) { f.write(QByteArray(100, '\x17')); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        engine.closeDatabase();
        writeRegister(productRegister(), rows);
        QFile file(productRegister());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        c.damage(file);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray checksum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        file.close();

        engine.setupDatabase();
        const bool sound = std::string(c.what) == "sound";
        if (sound) {
            EXPECT_TRUE(engine.damagedRegisters().isEmpty());
        } else {
            ASSERT_EQ(engine.damagedRegisters().size(), 1);
            EXPECT_EQ(engine.damagedRegisters()[0].first, productRegister());
            EXPECT_FALSE(engine.damagedRegisters()[0].second.isEmpty());
        }
        engine.sucheNach(QStringLiteral("Ort 1"), {}, false);
        engine.closeDatabase();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), checksum);
        file.close();
        EXPECT_EQ(QDir(files.filePath(32)).entryList({QStringLiteral("vl1_*")}, QDir::Files),
                  QStringList{QStringLiteral("vl1_570310.db")});
    }
}

namespace {

// Rows that test the index's edges: places found through several texts (the merge), a NULL
// and an empty text, a text in lower case, umlauts and their spellings, LIKE wildcards in
// names, one- and two-letter names, the same name on two maps.
QList<Row> indexEdgeRows(const QString &suffix)
{
    const auto row = [&](const char *name, const char *text, const QString &map = kWorld) {
        return Row{QString::fromUtf8(name) + suffix, map, 2, text ? QString::fromUtf8(text) : QString(),
                   QStringLiteral("1,1 2,1 2,2")};
    };
    return {row("Berlin", "BERLIN"), row("Berlin", "BERLIN", kGermany), row("Berlin", "BERLIN-MITTE"),
            row("Berlinchen", "BERLINCHEN"), row("Berlin", "BERLIN"), row("Leer", nullptr), row("Leer2", ""),
            row("klein", "berlin"), row("Köln", "KÖLN", kGermany), row("Köln", "KOELN", kGermany), row("köln", "köln"),
            row("Prozent", "A%B"), row("Strich", "X_Y"), row("A", "A"), row("Ab", "AB"), row("Bär", "BÄR"),
            row("Sankt Ingbert", "SANKT INGBERT", kGermany), row("Frankfurt", "FRANKFURT AM MAIN"),
            row("Franken", "FRANKEN"), row("Brlin", "BRLIN"), row("Neuberlin", "NEUBERLIN")};
}

} // namespace

// Through the index, written into the file or built at opening, the search gives the hits
// of the statement that reads every row, also with a base product and a register-id filter.
TEST_F(RegisterSearch, IndexedSearchGivesTheRowByRowHits)
{
    const QStringList queries{QStringLiteral("Berlin"), QStringLiteral("berl"), QStringLiteral("erl"),
                              QString::fromUtf8("Köln"), QStringLiteral("koeln"), QString::fromUtf8("KÖ"),
                              QString::fromUtf8("ö"), QStringLiteral("a%b"), QStringLiteral("_"), QStringLiteral("%"),
                              QString(), QStringLiteral("'"), QStringLiteral("xyz"), QStringLiteral("Berlim"),
                              QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("St. Ingbert"),
                              QStringLiteral("Sankt"), QStringLiteral("Frankfurt am Main"), QStringLiteral("frank"),
                              QString::fromUtf8("bär"), QStringLiteral("Baer"), QStringLiteral("lin")};
    const QList<QStringList> filters{{}, {kGermany}, {kWorld, kGermany}};
    const PreMap preMap{{QStringLiteral("ST. "), QStringLiteral("SANKT ")}};
    for (const bool base : {false, true}) {
        for (const bool written : {false, true}) {
            engine.closeDatabase();
            writeRegister(productRegister(), indexEdgeRows(QString()), preMap);
            if (written)
                writeRegisterIndex(productRegister());
            manager.setBasisReference(base ? QStringLiteral("570300") : QString());
            if (base) {
                const QString baseRegister = resourceFile(QStringLiteral("vl1_570300.db"));
                writeRegister(baseRegister, indexEdgeRows(QStringLiteral(" B")) + indexEdgeRows(QString()).mid(0, 3), preMap);
                if (written)
                    writeRegisterIndex(baseRegister);
            }
            engine.setupDatabase();
            ASSERT_TRUE(engine.isOpen());
            ASSERT_TRUE(engine.registerSearch().indexed());

            PhonetReduxDB rowByRow;
            PhonetReduxDB::ResultTable expected;
            rowByRow.setResult(&expected);
            rowByRow.setBaseProduct(base);
            for (const QString &query : queries) {
                for (const QStringList &ids : filters) {
                    rowByRow.setRegisterIds(ids);
                    rowByRow.sucheMitBypass(DBSuche2::filterUtf8String(query, eFilterPre).toUpper(), query);
                    const DBSuche2::ResultTable *result = engine.sucheNach(query, ids, false);
                    ASSERT_NE(result, nullptr);
                    EXPECT_EQ(*result, expected) << query.toStdString() << " base " << base << " written " << written
                                                 << " ids " << ids.join(QLatin1Char(' ')).toStdString();
                }
            }
        }
    }
    // The fixture reaches every class.
    const DBSuche2::ResultTable *berlin = engine.sucheNach(QStringLiteral("Berlin"), {}, false);
    ASSERT_NE(berlin, nullptr);
    for (int hitClass = HitExact; hitClass <= HitSimilar; ++hitClass)
        EXPECT_FALSE(berlin->value(hitClass).isEmpty()) << hitClass;
}

// A written index is used only while it covers the register: after a row was added, or
// with another version, the search builds its own and finds the new row.
TEST_F(RegisterSearch, WrittenIndexThatNoLongerFitsIsNotUsed)
{
    writeRegister(productRegister(), {place(QStringLiteral("Berlin"), QStringLiteral("BERLIN"))});
    writeRegisterIndex(productRegister());
    engine.setupDatabase();
    EXPECT_EQ(search(QStringLiteral("Bonn")), (QList<QStringList>{{}, {}, {}, {}}));
    engine.closeDatabase();

    const auto change = [&](const QString &statement) {
        const QString connection = QStringLiteral("change");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(productRegister());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    };
    change(QStringLiteral("INSERT INTO VelmoraDigital1Register (anzeigename, registerid, signaturenCode, sucheingabe, "
                          "polygon) VALUES ('Bonn', '%1', 2, 'BONN', '1,1 2,1 2,2')")
               .arg(kWorld));
    engine.setupDatabase();
    EXPECT_EQ(search(QStringLiteral("Bonn")), (QList<QStringList>{{QStringLiteral("Bonn")}, {}, {}, {}}));
    EXPECT_EQ(engine.registerSearch().indexedQueries(QString(), QStringLiteral("BONN")).value(0).statement.contains(
                  QStringLiteral("temp.register_names_main")),
              true);
    engine.closeDatabase();

    writeRegisterIndex(productRegister());
    engine.setupDatabase();
    EXPECT_TRUE(engine.registerSearch().indexedQueries(QString(), QStringLiteral("BONN")).value(0).statement.contains(
        QStringLiteral("main.register_names")));
    engine.closeDatabase();
    change(QStringLiteral("UPDATE register_index SET version = version + 1"));
    engine.setupDatabase();
    EXPECT_TRUE(engine.registerSearch().indexedQueries(QString(), QStringLiteral("BONN")).value(0).statement.contains(
        QStringLiteral("temp.register_names_main")));
    EXPECT_EQ(search(QStringLiteral("Bonn")), (QList<QStringList>{{QStringLiteral("Bonn")}, {}, {}, {}}));
}

namespace {

// Rows with German keys for the short keys: a pair at the start, inside, at the end and as the
// whole key, in lower case, with umlauts in both cases, blanks, LIKE wildcards, empty and
// missing keys, and a quote in a search text.
QList<Row> germanKeyRows()
{
    const auto row = [](const char *text, const char *key, const QString &map = kWorld) {
        const QString searchText = QString::fromUtf8(text);
        return Row{searchText.toLower(), map, 2, searchText, QStringLiteral("1,1 2,1 2,2"),
                   key ? QString::fromUtf8(key) : QString()};
    };
    return {row("SCHULE", "SHULE"), row("MASCH", "MASH"), row("DASCHA", "DASHA"), row("SCH", "SH"),
            row("ASCH", "ash"), row("S", "S"), row("ÜBEL", "ÜBL"), row("übel", "übl"),
            row("MAZAR E SHARIF", "MAZAR E SHARIF"), row("A_B", "A_B"), row("A%B", "A%B"), row("LEER", ""),
            row("OHNE", nullptr), row("XY", "XY", kGermany), row("BERLIN", "BRLN", kGermany),
            row("SAY \"HI\"", "SEI HI")};
}

// A statement's rows: the columns a hit takes, joined by "|".
std::vector<std::string> rowsOf(const RegisterQuery &statement)
{
    QSqlQuery query;
    EXPECT_TRUE(query.prepare(statement.statement)) << statement.statement.toStdString();
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    std::vector<std::string> rows;
    while (query.next()) {
        QStringList columns;
        for (int column : {0, 1, 2, 3, 6})
            columns << query.value(column).toString();
        rows.push_back(columns.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

// Whether SQLite reads a table row by row for the statement; a full-text table's own
// search does not count.
bool readsATableRowByRow(const RegisterQuery &statement)
{
    QSqlQuery query;
    EXPECT_TRUE(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.statement));
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    EXPECT_TRUE(query.exec());
    bool scans = false;
    while (query.next()) {
        const QString step = query.value(3).toString();
        scans = scans || (step.startsWith(QStringLiteral("SCAN ")) && !step.contains(QStringLiteral("VIRTUAL TABLE")));
    }
    return scans;
}

} // namespace

// A German key of one or two letters is too short for the trigram index: a register written
// with the letter-pair table finds its rows there, one written before it by reading the names
// table, an index built at opening too. All three give the rows of the statement that reads
// every row, with and without a register-id filter; so does the typed query read beside the
// text, through the trigrams or, when shorter, by reading the names table.
TEST_F(RegisterSearch, ShortKeysThroughTheLetterPairsOrRowByRow)
{
    const struct
    {
        const char *key;
        const char *text;
        const char *typed = nullptr;
    } queries[] = {{"SH", "DSCH"}, {"sh", "XYZ"}, {"S", "SCH"}, {"H", "H"}, {"Ü", "ÜBEL"}, {"ü", "QQQ"},
                   {"R ", "MAZ"},  {" ", "QQQ"},  {"_", "QQQ"}, {"A_", "QQQ"}, {"%", "QQQ"}, {"XY", "XY"},
                   {"BRLN", "BERLIN"}, {"RL", "ERL"}, {"", "SCH"}, {"HI", "\"HI\""}, {"I", "Y \""},
                   {"", "QQQ", "ASCH"}, {"QQ", "QQQ", "XY"}, {"", "SCHULE", "SCHULE"}};
    enum Index { LetterPairs, WrittenBefore, BuiltAtOpening };
    for (const Index kind : {LetterPairs, WrittenBefore, BuiltAtOpening}) {
        SCOPED_TRACE(kind);
        engine.closeDatabase();
        writeRegister(productRegister(), germanKeyRows());
        if (kind != BuiltAtOpening)
            writeRegisterIndex(productRegister());
        if (kind == WrittenBefore) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(productRegister());
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE register_key_grams"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("older"));
        }
        engine.setupDatabase();
        ASSERT_TRUE(engine.registerSearch().indexed());
        PhonetRedux statements = engine.registerSearch();
        for (const QStringList &ids : {QStringList(), QStringList{kGermany}}) {
            statements.setRegisterIds(ids);
            for (const auto &q : queries) {
                const QString key = QString::fromUtf8(q.key);
                const QString text = QString::fromUtf8(q.text);
                const QString typed = QString::fromUtf8(q.typed);
                const QList<RegisterQuery> indexed = statements.indexedQueries(key, text, typed);
                ASSERT_EQ(indexed.size(), 1);
                EXPECT_EQ(rowsOf(indexed[0]), rowsOf(statements.queryPhonetRedux(key, text, true, typed)))
                    << q.key << " " << q.text << " " << (q.typed ? q.typed : "") << " in "
                    << ids.join(QLatin1Char(' ')).toStdString();
            }
        }
        // The rows of "DSCH" hold its trigrams; those of its key "SH" only the letter pairs.
        EXPECT_EQ(readsATableRowByRow(statements.indexedQueries(QStringLiteral("SH"), QStringLiteral("DSCH"))[0]),
                  kind != LetterPairs);
        EXPECT_FALSE(readsATableRowByRow(statements.indexedQueries(QStringLiteral("SHL"), QStringLiteral("DSCH"))[0]));
    }
    // The typed query finds rows that neither the key nor the text does: MASCH, DASCHA, ASCH.
    EXPECT_EQ(rowsOf(engine.registerSearch().queryPhonetRedux(QString(), QStringLiteral("QQQ"), true,
                                                              QStringLiteral("ASCH"))).size(), 3);
    // The fixture has hits for the short keys alone.
    EXPECT_EQ(rowsOf(engine.registerSearch().queryPhonetRedux(QStringLiteral("SH"), QStringLiteral("QQQ"), true)).size(), 6);
}

TEST(RegisterHit, PlaceRecordTakesFourFields)
{
    DBSuche2 engine;
    const DBEntry hit(kGermany, 2, QStringLiteral("Köln"), QStringLiteral("1,2 3,4 5,6"));
    RegisterNodeInfoExt expected;
    expected.name = hit.displayName;
    expected.mapId = hit.registerId;
    expected.signatureCode = 2;
    expected.polygonText = hit.polygonText;
    const RegisterNodeInfoExt info = engine.queryRegNodeInfo(&hit);
    EXPECT_EQ(info, expected);
    EXPECT_EQ(info.name, QStringLiteral("Köln"));
    EXPECT_EQ(info.mapId, kGermany);
    EXPECT_EQ(info.extraText, QString());
    EXPECT_EQ(engine.queryRegNodeInfo(nullptr), RegisterNodeInfoExt());
}
