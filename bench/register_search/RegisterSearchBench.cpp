// The register search at four register sizes, each query class against its floor in the
// same process: the same search over the same rows held in memory, with the keys in a hash
// map, through the same merge and hit classes. Sizes: every fourth row of the full sample
// register (about 46,000 rows), every second (92,000), all (183,000), and all plus every
// name spelled backwards (367,000, as many names again that a query rarely meets). Each
// register carries its search index as the generator writes it.
//
// Query classes, drawn with a fixed seed from the smallest register's names, so every size
// holds them: exact (the name as written), prefix (its first four letters), substring (four
// letters from its middle), misspelt (one letter changed), umlauts (a name with an umlaut,
// spelled out), one letter (A to Z). Each benchmark is one query an iteration, CPU time,
// with p50 and p99 of the queries as counters.
//
// Also: the one-letter query "A" alone, a search restricted to the Germany map, opening the
// register with its written index and without one, and the statement that reads every row
// (the search before the index) as the figure it replaced.
//
//   register_search_bench [--register=<vl1_570310.db>] [benchmark flags]
// Without --register it reads sample-data/Material/Ressourcen/vl1_570310.db, or writes
// the full register from the public geodata into a temporary folder first.
#include "DBSuche2.h"
#include "Database.h"
#include "NMetaphoneSql.h"
#include "OffscreenBenchmarkMain.h"
#include "ProblemSkip.h"
#include "ProduktFileStructure.h"
#include "RegisterHits.h"
#include "RegisterIndex.h"
#include "GeoNamesPlaceReader.h"
#include "SampleInputs.h"
#include "SampleRegister.h"
#include "Sonderzeichen.h"
#include "StandInServices.h"
#include "TopoJsonReader.h"
#include "VLMapManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringMatcher>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QString g_register;
const QString kGermany = QStringLiteral("570310_020_01_01");

enum QueryClass { Exact, Prefix, Substring, Misspelt, Umlauts, OneLetter, ClassCount };
const char *const kClassNames[ClassCount] = {"exact", "prefix", "substring", "misspelt", "umlauts", "one_letter"};
constexpr int kQueriesPerClass = 100;

struct Size
{
    const char *label;
    int step;      // every step-th row of the full register
    bool reversed; // and every row again, its names spelled backwards
};
const Size kSizes[] = {{"46k", 4, false}, {"92k", 2, false}, {"183k", 1, false}, {"367k", 1, true}};
constexpr int kSizeCount = 4;
constexpr int kFull = 2;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString reversed(const QString &text)
{
    QString backwards;
    backwards.reserve(text.size());
    for (int i = text.size() - 1; i >= 0; --i)
        backwards.append(text.at(i));
    return backwards;
}

// A statement on a connection, or the problem it had.
bool run(QSqlQuery &query, const QString &statement, QString *problem)
{
    if (query.exec(statement))
        return true;
    *problem = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
    return false;
}

// The register of one size, written from the full one, with its search index.
bool writeSize(const QString &full, const Size &size, const QString &target, QString *problem)
{
    const QString connection = QStringLiteral("bench-writer");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(target);
        if (!db.open()) {
            *problem = db.lastError().text();
        } else {
            QSqlQuery query(db);
            ok = run(query, QStringLiteral("ATTACH DATABASE '%1' AS full").arg(full), problem)
                 && run(query,
                        QStringLiteral("CREATE TABLE VelmoraDigital1Register (anzeigename TEXT, registerid TEXT, "
                                       "signaturenCode INTEGER, sucheingabe TEXT, id INTEGER PRIMARY KEY, "
                                       "sucheingabe_phon TEXT, polygon TEXT)"),
                        problem)
                 && run(query, QStringLiteral("CREATE TABLE pre_map AS SELECT * FROM full.pre_map"), problem)
                 && run(query,
                        QStringLiteral("INSERT INTO VelmoraDigital1Register SELECT * FROM full.VelmoraDigital1Register "
                                       "WHERE id % %1 = 0 ORDER BY id")
                            .arg(size.step),
                        problem);
            if (ok && size.reversed) {
                ok = db.transaction();
                QSqlQuery rows(db);
                rows.setForwardOnly(true);
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO VelmoraDigital1Register (anzeigename, registerid, "
                                              "signaturenCode, sucheingabe, sucheingabe_phon, polygon) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"));
                ok = ok && run(rows,
                               QStringLiteral("SELECT anzeigename, registerid, signaturenCode, sucheingabe, "
                                              "sucheingabe_phon, polygon FROM full.VelmoraDigital1Register ORDER BY id"),
                               problem);
                while (ok && rows.next()) {
                    insert.addBindValue(reversed(rows.value(0).toString()));
                    insert.addBindValue(rows.value(1));
                    insert.addBindValue(rows.value(2));
                    const QString text = reversed(rows.value(3).toString());
                    insert.addBindValue(text);
                    insert.addBindValue(Sonderzeichen::phonetik(text));
                    insert.addBindValue(rows.value(5));
                    ok = insert.exec();
                }
                ok = ok && db.commit();
            }
            ok = ok && run(query, QStringLiteral("DETACH DATABASE full"), problem) && Database::addMetaphoneTo(db)
                 && RegisterIndex::build(db, RegisterIndex::written(QStringLiteral("main")), QStringLiteral("main"),
                                         problem);
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok && problem->isEmpty())
        *problem = QStringLiteral("cannot write %1").arg(target);
    return ok;
}

// Texts laid end to end, one a row, for one pass of a matcher over all of them.
class TextColumn
{
public:
    void append(const QString &text)
    {
        m_starts.push_back(m_all.size());
        m_sizes.push_back(text.size());
        m_all += text + QLatin1Char('\n');
    }

    // The rows whose text holds pattern; after a match the scan goes on at the next row.
    void find(const QString &pattern, std::vector<int> *rows) const
    {
        const QStringMatcher matcher(pattern);
        for (int at = matcher.indexIn(m_all); at >= 0;) {
            const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), at);
            const int row = int(next - m_starts.begin()) - 1;
            if (at + pattern.size() <= m_starts[std::size_t(row)] + m_sizes[std::size_t(row)])
                rows->push_back(row);
            if (next == m_starts.end())
                break;
            at = matcher.indexIn(m_all, *next);
        }
    }

private:
    QString m_all;
    std::vector<int> m_starts; // where each row's text begins
    std::vector<int> m_sizes;
};

// The floor: the register's rows in memory, the keys in a hash map, the same query folding
// and replacements, a scan of the search texts for the query (and for the typed query where
// it folds otherwise) and of the German keys for the query's key, the same merge and classes.
class InMemoryRegister
{
public:
    bool load(const QString &path, QString *problem)
    {
        const QString connection = QStringLiteral("bench-floor");
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                ok = run(query,
                         QStringLiteral("SELECT registerid, signaturenCode, anzeigename, polygon, sucheingabe, "
                                        "sucheingabe_phon FROM VelmoraDigital1Register ORDER BY rowid"),
                         problem);
                while (ok && query.next()) {
                    const Row row{query.value(0).toString(), query.value(1).toInt(), query.value(2).toString(),
                                  query.value(3).toString(), query.value(4).toString()};
                    m_byKey[key(row.text)].append(int(m_rows.size()));
                    m_texts.append(row.text);
                    m_germanKeys.append(query.value(5).toString());
                    m_rows.push_back(row);
                }
                ok = ok && run(query, QStringLiteral("SELECT pre_map_in, pre_map_out FROM pre_map"), problem);
                while (ok && query.next())
                    m_preMap.append({query.value(0).toString(), query.value(1).toString()});
                query.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        return ok;
    }

    void search(const QString &query, RegisterHits::ResultTable *result) const
    {
        QString text = DBSuche2::filterUtf8String(query, eFilterPre).toUpper();
        for (const auto &pair : m_preMap) {
            if (!pair.first.isEmpty() && text.contains(pair.first, Qt::CaseInsensitive))
                text.replace(pair.first, pair.second, Qt::CaseInsensitive);
        }
        std::vector<int> found;
        const auto keyed = m_byKey.constFind(key(text));
        if (keyed != m_byKey.constEnd())
            found.assign(keyed->begin(), keyed->end());
        const QString germanKey = Sonderzeichen::phonetik(text);
        if (!germanKey.isEmpty())
            m_germanKeys.find(germanKey, &found);
        m_texts.find(text, &found);
        // The typed query where its folding differs ("STRASSE" beside "STRASE").
        const QString typed = RegisterHits::typedForm(query);
        if (!typed.isEmpty() && typed != text)
            m_texts.find(typed, &found);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        RegisterHits hits(text);
        for (int i : found) {
            const Row &row = m_rows[std::size_t(i)];
            hits.add(DBEntryExt(row.registerId, row.code, row.displayName, row.polygon, row.text));
        }
        result->clear();
        hits.store(query, result);
    }

    int rows() const { return int(m_rows.size()); }

private:
    struct Row
    {
        QString registerId;
        int code;
        QString displayName;
        QString polygon;
        QString text;
    };

    static QString key(const QString &text)
    {
        return QString::fromLatin1(QByteArray::fromStdString(NMetaphoneSql::getMetaphoneUTF8(text.toStdString())));
    }

    std::vector<Row> m_rows;
    TextColumn m_texts;
    TextColumn m_germanKeys;
    QHash<QString, QVector<int>> m_byKey;
    QVector<QPair<QString, QString>> m_preMap;
};

struct Registers
{
    Registers()
    {
        QString full = g_register;
        if (full.isEmpty())
            full = QStringLiteral(VELMORA_SOURCE_DIR "/sample-data/Material/Ressourcen/vl1_570310.db");
        if (!QFile::exists(full)) {
            full = dir.filePath(QStringLiteral("full.db"));
            if (!writeFull(full))
                return;
        }
        for (int size = 0; size < kSizeCount; ++size) {
            ProduktFileStructure &product = products[size];
            product.setAtlasId(QStringLiteral("570310"));
            product.setMaterialPath(dir.filePath(QStringLiteral("material%1").arg(size)));
            product.init();
            QDir().mkpath(QFileInfo(product.filePath(7)).path());
            if (!writeSize(full, kSizes[size], product.filePath(7), &problem))
                return;
        }
        manager.setProdukt(&products[kFull]);
        drawQueries();
    }

    bool writeFull(const QString &target)
    {
        const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
        GeoNamesPlaceReader places;
        TopoJsonReader world;
        if (!places.read(inputs.places()) || !world.read(inputs.countries50m())) {
            problem = QStringLiteral("no register and no geodata to write one: run scripts/bootstrap");
            return false;
        }
        return SampleRegister(SampleRegister::labelledPlaces(places.places()), world.topology(), false)
            .write(target, &problem);
    }

    // The names of the smallest register, which every size holds.
    void drawQueries()
    {
        const QString connection = QStringLiteral("bench-names");
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(products[0].filePath(7));
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("SELECT anzeigename FROM VelmoraDigital1Register ORDER BY id"));
                while (query.next())
                    names << query.value(0).toString().section(QStringLiteral(" ("), 0, 0);
                query.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (names.isEmpty()) {
            problem = QStringLiteral("the register has no names");
            return;
        }
        QStringList withUmlauts;
        for (const QString &name : names) {
            if (SampleRegister::spelledOut(name) != name)
                withUmlauts << name;
        }
        QRandomGenerator random(570310);
        const auto draw = [&](const QStringList &from, int minimumLength) {
            for (;;) {
                const QString name = from.at(int(random.bounded(quint32(from.size()))));
                if (name.size() >= minimumLength)
                    return name;
            }
        };
        for (int i = 0; i < kQueriesPerClass; ++i) {
            queries[Exact] << draw(names, 1);
            queries[Prefix] << draw(names, 5).left(4);
            const QString middle = draw(names, 8);
            queries[Substring] << middle.mid(middle.size() / 2 - 2, 4);
            QString changed = draw(names, 3);
            changed[int(random.bounded(quint32(changed.size())))] = QLatin1Char(char('a' + random.bounded(26)));
            queries[Misspelt] << changed;
            queries[Umlauts] << SampleRegister::spelledOut(draw(withUmlauts.isEmpty() ? names : withUmlauts, 1));
        }
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            queries[OneLetter] << QString(QLatin1Char(letter));
    }

    // The engine on the register of that size.
    bool use(int size)
    {
        if (open == size)
            return engine.isOpen();
        engine.closeDatabase();
        engine.setProduct(&products[size], &manager);
        engine.setupDatabase();
        open = size;
        if (!engine.isOpen() || !engine.registerSearch().indexed())
            problem = QStringLiteral("the register of %1 rows did not open with its index").arg(kSizes[size].label);
        return problem.isEmpty();
    }

    const InMemoryRegister &floor(int size)
    {
        if (!floors[size]) {
            floors[size] = std::make_unique<InMemoryRegister>();
            if (!floors[size]->load(products[size].filePath(7), &problem))
                return *floors[size];
            // The floor must find what the search finds, or it is no floor.
            if (use(size)) {
                RegisterHits::ResultTable expected;
                for (const QStringList &list : queries) {
                    for (const QString &query : list) {
                        floors[size]->search(query, &expected);
                        const DBSuche2::ResultTable *result = engine.sucheNach(query, {}, false);
                        if (!result || *result != expected) {
                            problem = QStringLiteral("the in-memory floor and the search differ on \"%1\"").arg(query);
                            break;
                        }
                    }
                }
            }
        }
        return *floors[size];
    }

    QTemporaryDir dir;
    StandInServices services{1.0, dir.filePath(QStringLiteral("settings.conf"))};
    ProduktFileStructure products[kSizeCount];
    std::unique_ptr<InMemoryRegister> floors[kSizeCount];
    VLMapManager manager;
    DBSuche2 engine;
    int open = -1;
    QString problem;
    QStringList queries[ClassCount];
};

Registers &registers()
{
    static Registers r;
    return r;
}

// One query an iteration, cycling through the list; CPU time per query, p50 and p99. The
// label names the slowest queries with their hits: those make the p99.
template<class Search>
void timeQueries(benchmark::State &state, const QStringList &queries, Search search)
{
    struct Timed
    {
        double ms;
        int query;
        int hits;
    };
    std::vector<Timed> times;
    qint64 hits = 0;
    int next = 0;
    for (auto _ : state) {
        const int query = next++ % queries.size();
        const double start = threadCpuMs();
        const int found = search(queries.at(query));
        times.push_back({threadCpuMs() - start, query, found});
        hits += found;
    }
    std::sort(times.begin(), times.end(), [](const Timed &a, const Timed &b) { return a.ms < b.ms; });
    const auto at = [&](double share) { return times.empty() ? 0.0 : times[std::size_t(double(times.size() - 1) * share)].ms; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["hits_per_query"] = state.iterations() ? double(hits) / double(state.iterations()) : 0.0;
    QStringList slowest;
    for (auto it = times.rbegin(); it != times.rend() && slowest.size() < 3; ++it)
        slowest << QStringLiteral("%1 %2 ms %3 hits").arg(queries.at(it->query)).arg(it->ms, 0, 'f', 1).arg(it->hits);
    state.SetLabel(("slowest: " + slowest.join(QStringLiteral(", "))).toStdString());
}

int hitCount(const RegisterHits::ResultTable &result)
{
    int hits = 0;
    for (int hitClass = 0; hitClass < 4; ++hitClass)
        hits += result.value(hitClass).size();
    return hits;
}

void Search(benchmark::State &state, int size, int queryClass)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state) || !r.use(size) || skippedFor(r.problem, state))
        return;
    timeQueries(state, r.queries[queryClass], [&](const QString &query) {
        const DBSuche2::ResultTable *result = r.engine.sucheNach(query, {}, false);
        return result ? hitCount(*result) : 0;
    });
    state.counters["rows"] = r.floor(size).rows();
}

void Floor(benchmark::State &state, int size, int queryClass)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state))
        return;
    const InMemoryRegister &floor = r.floor(size);
    if (skippedFor(r.problem, state))
        return;
    RegisterHits::ResultTable result;
    timeQueries(state, r.queries[queryClass], [&](const QString &query) {
        floor.search(query, &result);
        return hitCount(result);
    });
    state.counters["rows"] = floor.rows();
}

// "Search/183k/exact" and its floor "Floor/183k/exact", as registered.
std::string nameOf(const char *kind, int size, int queryClass)
{
    return std::string(kind) + "/" + kSizes[size].label + "/" + kClassNames[queryClass];
}

// The search and its floor at every size and class; registered at the start of main, sizes
// in order, so a run opens each register once.
void registerSizesAndClasses()
{
    for (const char *kind : {"Search", "Floor"}) {
        for (int size = 0; size < kSizeCount; ++size) {
            for (int queryClass = 0; queryClass < ClassCount; ++queryClass) {
                const auto run = std::strcmp(kind, "Search") == 0 ? Search : Floor;
                benchmark::RegisterBenchmark(nameOf(kind, size, queryClass).c_str(), run, size, queryClass)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(kQueriesPerClass);
            }
        }
    }
}

// The five classes of typed queries together on the full register: the p99 of a user's
// searches.
QStringList typedQueries(const Registers &r)
{
    QStringList queries;
    for (int queryClass = Exact; queryClass <= Umlauts; ++queryClass)
        queries += r.queries[queryClass];
    return queries;
}

// The in-memory floor of the full register; null when the benchmark was skipped.
const InMemoryRegister *fullFloor(Registers &r, benchmark::State &state)
{
    if (skippedFor(r.problem, state))
        return nullptr;
    const InMemoryRegister &floor = r.floor(kFull);
    return skippedFor(r.problem, state) ? nullptr : &floor;
}

void SearchMixed(benchmark::State &state)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state) || !r.use(kFull) || skippedFor(r.problem, state))
        return;
    timeQueries(state, typedQueries(r), [&](const QString &query) {
        const DBSuche2::ResultTable *result = r.engine.sucheNach(query, {}, false);
        return result ? hitCount(*result) : 0;
    });
}
BENCHMARK(SearchMixed)->Unit(benchmark::kMillisecond)->Iterations(5 * kQueriesPerClass);

// The same queries through the in-memory floor: the p99 that the data allows.
void SearchMixedFloor(benchmark::State &state)
{
    Registers &r = registers();
    const InMemoryRegister *floor = fullFloor(r, state);
    if (!floor)
        return;
    RegisterHits::ResultTable result;
    timeQueries(state, typedQueries(r), [&](const QString &query) {
        floor->search(query, &result);
        return hitCount(result);
    });
}
BENCHMARK(SearchMixedFloor)->Unit(benchmark::kMillisecond)->Iterations(5 * kQueriesPerClass);

// "A" alone on the full register: the query with the most hits.
void OneLetterA(benchmark::State &state)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state) || !r.use(kFull) || skippedFor(r.problem, state))
        return;
    int hits = 0;
    for (auto _ : state) {
        const DBSuche2::ResultTable *result = r.engine.sucheNach(QStringLiteral("A"), {}, false);
        hits = result ? hitCount(*result) : 0;
    }
    state.counters["hits"] = hits;
}
BENCHMARK(OneLetterA)->Unit(benchmark::kMillisecond);

void OneLetterAFloor(benchmark::State &state)
{
    Registers &r = registers();
    const InMemoryRegister *floor = fullFloor(r, state);
    if (!floor)
        return;
    RegisterHits::ResultTable result;
    for (auto _ : state)
        floor->search(QStringLiteral("A"), &result);
    state.counters["hits"] = hitCount(result);
}
BENCHMARK(OneLetterAFloor)->Unit(benchmark::kMillisecond);

// The exact, prefix and misspelt queries on the full register, restricted to the Germany map.
void SearchInGermanyMap(benchmark::State &state)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state) || !r.use(kFull) || skippedFor(r.problem, state))
        return;
    const QStringList queries = r.queries[Exact] + r.queries[Prefix] + r.queries[Misspelt];
    timeQueries(state, queries, [&](const QString &query) {
        const DBSuche2::ResultTable *result = r.engine.sucheNach(query, {kGermany}, false);
        return result ? hitCount(*result) : 0;
    });
}
BENCHMARK(SearchInGermanyMap)->Unit(benchmark::kMillisecond)->Iterations(3 * kQueriesPerClass);

// Opening the full register: with the index it carries, and with an index built at opening
// (a register written without one).
void Preparation(benchmark::State &state)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state))
        return;
    const bool written = state.range(0) != 0;
    QString path = r.products[kFull].filePath(7);
    ProduktFileStructure bare;
    if (!written) {
        bare.setAtlasId(QStringLiteral("570310"));
        bare.setMaterialPath(r.dir.filePath(QStringLiteral("bare")));
        bare.init();
        QDir().mkpath(QFileInfo(bare.filePath(7)).path());
        if (!QFile::exists(bare.filePath(7))) {
            QFile::copy(path, bare.filePath(7));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-strip"));
            db.setDatabaseName(bare.filePath(7));
            if (db.open()) {
                QSqlQuery query(db);
                for (const char *table : {"register_trigrams", "register_key_trigrams", "register_key_grams", "register_names",
                                          "register_index"})
                    query.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
                query.finish();
                db.close();
            }
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("bench-strip"));
        }
    }
    r.engine.closeDatabase();
    r.open = -1;
    r.engine.setProduct(written ? &r.products[kFull] : &bare, &r.manager);
    for (auto _ : state) {
        r.engine.closeDatabase();
        r.engine.setupDatabase();
    }
    if (!r.engine.registerSearch().indexed())
        state.SkipWithError("the register opened without an index");
    r.engine.closeDatabase();
}
BENCHMARK(Preparation)->ArgName("written")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// The search before the index: the statement that reads every row and computes its key, on
// the full register with the mixed queries.
void RowByRow(benchmark::State &state)
{
    Registers &r = registers();
    if (skippedFor(r.problem, state) || !r.use(kFull) || skippedFor(r.problem, state))
        return;
    PhonetReduxDB rowByRow;
    PhonetReduxDB::ResultTable result;
    rowByRow.setResult(&result);
    QStringList queries;
    for (int i = 0; i < 4; ++i) {
        for (int queryClass = Exact; queryClass <= Umlauts; ++queryClass)
            queries << r.queries[queryClass].at(i);
    }
    timeQueries(state, queries, [&](const QString &query) {
        rowByRow.sucheMitBypass(DBSuche2::filterUtf8String(query, eFilterPre).toUpper(), query);
        return hitCount(result);
    });
}
BENCHMARK(RowByRow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--register=", 11) == 0) {
            g_register = QString::fromLocal8Bit(argv[i] + 11);
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    registerSizesAndClasses();
    return runOffscreenRatioBenchmarks<QCoreApplication>(argc, argv, [](const RatioReporter &reporter) {
        // Each class against its floor, then how each grows from the smallest register to the
        // largest (eight times the rows).
        for (int size = 0; size < kSizeCount; ++size) {
            for (int queryClass = 0; queryClass < ClassCount; ++queryClass) {
                const std::string suffix = "/iterations:" + std::to_string(kQueriesPerClass);
                reporter.printRatio(nameOf("Search", size, queryClass) + suffix, nameOf("Floor", size, queryClass) + suffix);
            }
        }
        const std::map<std::string, double> &times = reporter.times();
        for (int queryClass = 0; queryClass < ClassCount; ++queryClass) {
            for (const char *kind : {"Search", "Floor"}) {
                const std::string suffix = "/iterations:" + std::to_string(kQueriesPerClass);
                const auto small = times.find(nameOf(kind, 0, queryClass) + suffix);
                const auto large = times.find(nameOf(kind, kSizeCount - 1, queryClass) + suffix);
                if (small != times.end() && large != times.end() && small->second > 0)
                    std::printf("%s %s: x%.2f from %s to %s rows\n", kind, kClassNames[queryClass],
                                large->second / small->second, kSizes[0].label, kSizes[kSizeCount - 1].label);
            }
        }
        reporter.printRatio("OneLetterA", "OneLetterAFloor");
    });
}
