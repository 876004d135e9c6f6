// The place register of the small sample product, as the generator writes it, searched by
// the search engine: real names found in the right classes and maps, umlaut spellings
// merged, the query replacements, outlines inside their maps, and the same bytes again.
#include "SmallSampleTest.h"

#include "DBSuche2.h"
#include "PhonetReduxDB.h"
#include "RegisterHits.h"
#include "Sonderzeichen.h"
#include "MapInfoExt.h"
#include "Application.h"
#include "MultisortTableView.h"
#include "MyItemModel.h"
#include "ResultOrder.h"
#include "ResultView2.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "SearchMapHost.h"
#include "SignaturenGruppe.h"
#include "WirtschaftManager.h"
#include "ui_ResultWidget5.h"
#include "GeoNamesPlaceReader.h"
#include "SampleInputs.h"
#include "SampleRegister.h"
#include "TestServices.h"
#include "TopoJsonReader.h"
#include "VLResultWidget.h"
#include "VelmoraResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kWorld = QStringLiteral("570310_010_01_01");
const QString kGermany = QStringLiteral("570310_020_01_01");

class SampleRegisterSearch : public SmallSampleTest
{
protected:
    void SetUp() override
    {
        SmallSampleTest::SetUp();
        services.setSettingFile(settings.filePath(QStringLiteral("settings.conf")));
        ASSERT_TRUE(loadCatalogue(&files, &manager));
        engine.setProduct(&files, &manager);
        engine.setupDatabase();
        ASSERT_TRUE(engine.isOpen());
    }

    // (display name, map id) of the hits of one class.
    QList<QPair<QString, QString>> hits(const QString &query, int hitClass, const QStringList &ids = {})
    {
        QList<QPair<QString, QString>> list;
        const DBSuche2::ResultTable *result = engine.sucheNach(query, ids, false);
        if (!result)
            return list;
        for (const auto &hit : result->value(hitClass))
            list << qMakePair(hit.second.displayName, hit.first);
        return list;
    }

    QTemporaryDir settings;
    TestServices services;
    ProduktFileStructure files;
    VLMapManager manager;
    DBSuche2 engine;
};

} // namespace

TEST_F(SampleRegisterSearch, RealNamesInTheirClassesAndMaps)
{
    const auto berlin = hits(QStringLiteral("Berlin"), 0);
    EXPECT_TRUE(berlin.contains(qMakePair(QStringLiteral("Berlin"), kGermany)));
    EXPECT_TRUE(berlin.contains(qMakePair(QStringLiteral("Berlin (DE)"), kWorld)));
    const auto inGermany = hits(QStringLiteral("Berlin"), 0, {kGermany});
    ASSERT_FALSE(inGermany.isEmpty());
    for (const auto &hit : inGermany)
        EXPECT_EQ(hit.second, kGermany);

    for (const char *query : {"Köln", "Koeln", "köln"}) {
        const auto cologne = hits(QString::fromUtf8(query), 0);
        EXPECT_EQ(cologne.count(qMakePair(QStringLiteral("Köln"), kGermany)), 1) << query;
        EXPECT_EQ(cologne.count(qMakePair(QStringLiteral("Köln (DE)"), kWorld)), 1) << query;
    }
    EXPECT_TRUE(hits(QStringLiteral("Deutschland"), 0).contains(qMakePair(QStringLiteral("Deutschland"), kWorld)));
    // A word inside a name, typed with its sharp s.
    EXPECT_TRUE(hits(QString::fromUtf8("Straße"), 2)
                    .contains(qMakePair(QString::fromUtf8("Hirschberg an der Bergstraße"), kGermany)));

    bool sanktIngbert = false;
    for (int hitClass = 0; hitClass < 4; ++hitClass)
        sanktIngbert = sanktIngbert || hits(QStringLiteral("St. Ingbert"), hitClass).contains(qMakePair(QStringLiteral("Sankt Ingbert"), kGermany));
    EXPECT_TRUE(sanktIngbert);
}

TEST_F(SampleRegisterSearch, NamesTheMapsPrintAndSlipsFindTheirPlaces)
{
    // The map prints "München": its name, its spelled-out form and the international name
    // all find the city on both maps.
    for (const char *query : {"München", "Muenchen", "münchen"}) {
        const auto munich = hits(QString::fromUtf8(query), 0);
        EXPECT_TRUE(munich.contains(qMakePair(QStringLiteral("München"), kGermany))) << query;
        EXPECT_TRUE(munich.contains(qMakePair(QStringLiteral("München (DE)"), kWorld))) << query;
    }
    EXPECT_TRUE(hits(QStringLiteral("Munich"), 0).contains(qMakePair(QStringLiteral("Munich"), kGermany)));

    // A one-letter slip in a long name finds it among the similar hits.
    const auto frankfurt = hits(QStringLiteral("Frankfurth"), 3);
    EXPECT_TRUE(frankfurt.contains(qMakePair(QStringLiteral("Frankfurt am Main"), kGermany)));
    EXPECT_TRUE(frankfurt.contains(qMakePair(QStringLiteral("Frankfurt am Main (DE)"), kWorld)));

    // A town is bigger in the register than a village, so the table can put it first.
    QSqlQuery query;
    const auto outline = [&](const QString &name) {
        query.prepare(QStringLiteral("SELECT polygon FROM VelmoraDigital1Register WHERE anzeigename = ? AND registerid = ?"));
        query.addBindValue(name);
        query.addBindValue(kGermany);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    };
    const QString city = outline(QStringLiteral("Frankfurt am Main"));
    const QString small = outline(QStringLiteral("Frankfurt (Oder)"));
    ASSERT_FALSE(city.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    EXPECT_GT(outlineArea(city), outlineArea(small));

    // Names that repeat on the Germany map name their state.
    EXPECT_EQ(SampleRegister::germanState(QStringLiteral("02")), QStringLiteral("Bayern"));
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM VelmoraDigital1Register WHERE registerid = '%1' "
                                          "AND anzeigename LIKE '%(Bayern)'").arg(kGermany)));
    ASSERT_TRUE(query.next());
    EXPECT_GT(query.value(0).toInt(), 0);
}

namespace {

// The queries of the hit table: fixed ones, then, for names drawn with a fixed seed from the
// register itself, the name as written, in lower case, its first letter, its first four
// letters, three letters from its middle, one letter changed, and umlauts spelled out or
// spelled-out umlauts put back.
QStringList hitTableQueries(int drawn)
{
    QStringList queries{QStringLiteral("Berlin"), QStringLiteral("Franckfurt"), QStringLiteral("Frankfurth"), QStringLiteral("Muenchen"),
                        QString::fromUtf8("köln"), QStringLiteral("St. Ingbert"), QStringLiteral("Paris"),
                        QStringLiteral("ber"), QStringLiteral("A"), QStringLiteral("e"), QString::fromUtf8("ß"),
                        QString(), QStringLiteral("'"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("B_R"),
                        QStringLiteral("A%N"), QStringLiteral("xyzzyq"), QStringLiteral("de"), QStringLiteral("SANKT"),
                        QStringLiteral("Bad "), QStringLiteral("  berlin  "), QString::fromUtf8("Ærø"),
                        QString::fromUtf8("São Paulo"), QStringLiteral("Hamb")};
    QSqlQuery query;
    query.exec(QStringLiteral("SELECT anzeigename FROM VelmoraDigital1Register ORDER BY id"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString().section(QStringLiteral(" ("), 0, 0);
    QRandomGenerator random(204);
    const std::pair<const char *, const char *> umlauts[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}};
    for (int i = 0; i < drawn && !names.isEmpty(); ++i) {
        const QString name = names.at(int(random.bounded(quint32(names.size()))));
        QString changed = name;
        changed[int(random.bounded(quint32(name.size())))] = QLatin1Char(char('a' + random.bounded(26)));
        QString other = name;
        for (const auto &pair : umlauts) {
            const QString umlaut = QString::fromUtf8(pair.first);
            const QString spelled = QString::fromUtf8(pair.second);
            other = name.contains(umlaut, Qt::CaseInsensitive) ? other.replace(umlaut, spelled, Qt::CaseInsensitive)
                                                               : other.replace(spelled, umlaut, Qt::CaseInsensitive);
        }
        queries << name << name.toLower() << name.left(1) << name.left(4) << name.mid(name.size() / 2 - 1, 3) << changed
                << other;
    }
    return queries;
}

// The hits of the statement that reads every row and computes its key, its rows read
// through Qt's SQL driver (a QVariant per value), as the search read them before it read
// them from SQLite itself.
void rowByRowThroughTheDriver(const QString &typed, const QStringList &ids, RegisterHits::ResultTable *result)
{
    PhonetRedux statements;
    statements.setRegisterIds(ids);
    QString text = DBSuche2::filterUtf8String(typed, eFilterPre).toUpper();
    statements.preMap(&text);
    const RegisterQuery statement =
        statements.queryPhonetRedux(Sonderzeichen::phonetik(text), text, true, RegisterHits::typedForm(typed));
    QSqlQuery query;
    query.setForwardOnly(true);
    ASSERT_TRUE(query.prepare(statement.statement));
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    ASSERT_TRUE(query.exec());
    RegisterHits hits(text);
    while (query.next()) {
        hits.add(DBEntryExt(query.value(1).toString(), query.value(2).toInt(), query.value(0).toString(),
                            query.value(6).toString(), query.value(3).toString()));
    }
    result->clear();
    hits.store(typed, result);
}

} // namespace

// The hits and classes of the search through the register's index against those of the
// statement that reads every row and computes its key: the same places in the same classes
// and order, with and without a register-id filter; the statement's rows read by the
// search's own reader and by Qt's driver.
TEST_F(SampleRegisterSearch, HitTableOfTheIndexedSearchIsTheRowByRowOne)
{
    ASSERT_TRUE(engine.registerSearch().indexed());
    PhonetReduxDB rowByRow;
    PhonetReduxDB::ResultTable expected;
    rowByRow.setResult(&expected);
    ASSERT_FALSE(rowByRow.indexed());
    PhonetReduxDB::ResultTable throughTheDriver;
    const QStringList queries = hitTableQueries(40);
    EXPECT_GE(queries.size(), 300);
    int withHits = 0;
    for (const QString &query : queries) {
        for (const QStringList &ids : {QStringList(), QStringList{kGermany}}) {
            if (!ids.isEmpty() && query.size() > 1)
                continue; // the filter once per letter is enough
            rowByRow.setRegisterIds(ids);
            rowByRow.sucheMitBypass(DBSuche2::filterUtf8String(query, eFilterPre).toUpper(), query);
            ASSERT_NO_FATAL_FAILURE(rowByRowThroughTheDriver(query, ids, &throughTheDriver));
            ASSERT_EQ(expected, throughTheDriver) << query.toStdString() << " in " << ids.join(QLatin1Char(' ')).toStdString();
            const DBSuche2::ResultTable *result = engine.sucheNach(query, ids, false);
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(*result, expected) << query.toStdString() << " in " << ids.join(QLatin1Char(' ')).toStdString();
            withHits += expected.value(0).size() + expected.value(1).size() + expected.value(2).size()
                                + expected.value(3).size() > 0;
        }
    }
    EXPECT_GT(withHits, queries.size() * 3 / 4);
}

// A register file without the index, as other content brings it: the search builds the
// same index at opening and gives the same hits.
TEST_F(SampleRegisterSearch, RegisterWithoutItsIndexIsIndexedAtOpening)
{
    engine.closeDatabase();
    ProduktFileStructure copy;
    copy.setAtlasId(SampleAtlas::atlasId());
    copy.setMaterialPath(settings.filePath(QStringLiteral("material")));
    copy.init();
    QDir().mkpath(QFileInfo(copy.filePath(7)).path());
    ASSERT_TRUE(QFile::copy(files.filePath(7), copy.filePath(7)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("strip"));
        db.setDatabaseName(copy.filePath(7));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char *table : {"register_trigrams", "register_key_trigrams", "register_names", "register_index"})
            ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("strip"));
    DBSuche2 other;
    other.setProduct(&copy, &manager);
    other.setupDatabase();
    ASSERT_TRUE(other.isOpen());
    ASSERT_TRUE(other.registerSearch().indexed());
    QSqlQuery query;
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM temp.register_names_main")));
    ASSERT_TRUE(query.next());
    EXPECT_GT(query.value(0).toInt(), 20000);

    PhonetReduxDB rowByRow;
    PhonetReduxDB::ResultTable expected;
    rowByRow.setResult(&expected);
    for (const QString &text : hitTableQueries(5)) {
        rowByRow.sucheMitBypass(DBSuche2::filterUtf8String(text, eFilterPre).toUpper(), text);
        const DBSuche2::ResultTable *result = other.sucheNach(text, {}, false);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, expected) << text.toStdString();
    }
}

TEST_F(SampleRegisterSearch, EveryOutlineLiesInsideItsMap)
{
    const QMap<QString, QSizeF> reference{{kWorld, QSizeF(512, 256)}, {kGermany, QSizeF(512, 560)}};
    QSqlQuery query;
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT registerid, polygon, sucheingabe_phon FROM VelmoraDigital1Register")));
    int rows = 0;
    int keyed = 0;
    while (query.next()) {
        ++rows;
        const QSizeF size = reference.value(query.value(0).toString());
        ASSERT_TRUE(size.isValid()) << query.value(0).toString().toStdString();
        const QStringList points = query.value(1).toString().split(QLatin1Char(' '));
        ASSERT_GE(points.size(), 3);
        for (const QString &point : points) {
            const QStringList xy = point.split(QLatin1Char(','));
            ASSERT_EQ(xy.size(), 2) << point.toStdString();
            bool okX = false;
            bool okY = false;
            const double x = xy[0].toDouble(&okX);
            const double y = xy[1].toDouble(&okY);
            ASSERT_TRUE(okX && okY) << point.toStdString();
            EXPECT_TRUE(x >= 0 && x <= size.width() && y >= 0 && y <= size.height()) << point.toStdString();
        }
        keyed += query.value(2).toString().isEmpty() ? 0 : 1;
    }
    EXPECT_GT(rows, 20000);
    // The German key needs the rule file that scripts/bootstrap writes.
    if (QFile::exists(QStringLiteral(VELMORA_SOURCE_DIR "/.cache/phonet/phonet-rules.txt"))) {
        EXPECT_EQ(keyed, rows);
    }
}

TEST_F(SampleRegisterSearch, TwoRunsWriteTheSameBytes)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    GeoNamesPlaceReader places;
    ASSERT_TRUE(places.read(inputs.places())) << places.errorString().toStdString();
    TopoJsonReader world;
    ASSERT_TRUE(world.read(inputs.countries50m()));
    const QString again = settings.filePath(QStringLiteral("again.db"));
    QString error;
    const QVector<RegisterPlace> registered = SampleRegister::labelledPlaces(places.places());
    ASSERT_TRUE(SampleRegister(registered, world.topology(), true).write(again, &error)) << error.toStdString();
    QFile first(files.filePath(7));
    QFile second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll() == second.readAll());
}

TEST_F(SampleRegisterSearch, EveryMapNamesMapTypesThatTheResultsColour)
{
    // The result table colours a hit by the map types of its map, which it knows by name
    // only: a type it does not know leaves the column empty.
    QStringList known;
    for (const MapType &type : knownMapTypes())
        known << type.name;
    QSet<QString> used;
    for (const auto &map : SampleAtlas::maps()) {
        const MapInfoExt *entry = manager.mapInfoExt(map->id());
        ASSERT_NE(entry, nullptr) << map->id().toStdString();
        EXPECT_FALSE(entry->kartentypen.isEmpty()) << map->id().toStdString();
        for (const QString &type : entry->kartentypen) {
            EXPECT_TRUE(known.contains(type)) << map->id().toStdString() << ": " << type.toStdString();
            used << type;
        }
    }
    // Every colour of the search legend stands for at least one map.
    EXPECT_EQ(used.size(), known.size());
}

TEST_F(SampleRegisterSearch, SearchWindowShowsBerlinAndOpensItsMap)
{
    initVelmoraResources();
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    const SampleLayout layout(root());
    WirtschaftManager signatures;
    signatures.setSignatureFile(layout.productThemeFile(SampleAtlas::atlasId(), 11),
                                layout.productThemeFile(SampleAtlas::atlasId(), 12));
    const SignaturenGruppe *items = signatures.signaturenGruppe(QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);

    VLResultWidget window;
    window.setProduct(&files, &manager);
    window.suchePhonet()->setupDatabase();
    window.setupSearchItems(&items->items);
    window.show();
    window.sucheNach(QStringLiteral("Berlin"));
    EXPECT_TRUE(window.form()->lblSearchCounter->text().endsWith(QStringLiteral(" Treffer")));
    const MyItemModel *model = window.resultView(1)->model();
    ASSERT_GT(model->rowCount(), 2);
    EXPECT_TRUE(model->index(0, 0).data().toString().startsWith(QStringLiteral("Volltreffer (")));

    int germanyRow = -1;
    QStringList worldTitles;
    for (int row = 1; row < model->rowCount() && model->index(row, 1).data().isValid(); ++row) {
        const QString name = model->index(row, ResultView2::ColumnName).data().toString();
        const QString mapId = model->index(row, ResultView2::ColumnName).data(ResultView2::MapIdRole).toString();
        if (name == QStringLiteral("Berlin") && mapId == kGermany)
            germanyRow = row;
        if (name == QStringLiteral("Berlin (DE)") && mapId == kWorld)
            worldTitles << model->index(row, ResultView2::ColumnTitle).data().toString();
    }
    ASSERT_GE(germanyRow, 0);
    EXPECT_EQ(model->index(germanyRow, ResultView2::ColumnTitle).data().toString(), manager.mapInfoExt(kGermany)->titel);
    EXPECT_EQ(worldTitles, QStringList{manager.mapInfoExt(kWorld)->titel});
    EXPECT_FALSE(manager.mapInfoExt(kGermany)->titel.isEmpty());
    // The place's category picture is the "Items" group's picture of its code.
    const QModelIndex category = model->index(germanyRow, ResultView2::ColumnCategory);
    const int code = category.data(ResultView2::SortKeyRole).toInt();
    EXPECT_TRUE(window.categoryIcons().contains(code));
    EXPECT_FALSE(category.data(ResultView2::IconRole).value<QIcon>().isNull());
    EXPECT_FALSE(category.data(Qt::ToolTipRole).toString().isEmpty());
    // The map's type shows in its colour.
    EXPECT_FALSE(window.form()->tvAllMaps->isColumnHidden(ResultView2::ColumnTypes));
    const QModelIndex types = model->index(germanyRow, ResultView2::ColumnTypes);
    EXPECT_EQ(types.data(Qt::ToolTipRole).toString(), QStringLiteral("Politik und Geschichte"));
    EXPECT_FALSE(types.data(ResultView2::IconRole).value<QIcon>().isNull());

    class FirstView : public SearchMapHost
    {
    public:
        QString shownMapId() const override { return kWorld; }
        void showLocation(const RegisterNodeInfoExt &place, bool deferred) override
        {
            located = place;
            later = deferred;
        }
        void setItemsPosition() override {}
        PathText *placeHighlight(int) const override { return nullptr; }
        bool hasLayerPage() const override { return false; }
        bool allTextSelected() const override { return true; }
        bool allKSelected() const override { return true; }
        void clickLayerButton(int) override {}
        RegisterNodeInfoExt located;
        bool later = false;
    } view;
    window.setMapHost(&view);
    QSignalSpy map(&window, &VLResultWidget::signalChangeMapView);
    MultisortTableView *table = window.form()->tvAllMaps;
    emit table->doubleClicked(table->model()->index(germanyRow, ResultView2::ColumnName));
    EXPECT_EQ(view.located.name, QStringLiteral("Berlin"));
    EXPECT_EQ(view.located.mapId, kGermany);
    EXPECT_FALSE(view.located.polygonText.isEmpty());
    EXPECT_TRUE(view.later);
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(map.first().at(0).toString(), kGermany);
}
