// Reads arbitrary bytes as the rows of a product's place register, as the search reads them:
// the register database is written from the input, opened (with its quick check) and searched
// as the search window does, and every hit's outline is read as the map view reads it. The
// input is text lines: the query, the register ids to search (blank-separated, may be empty),
// then one row a line, "anzeigename TAB registerid TAB signaturenCode TAB sucheingabe TAB
// polygon", or a replacement of the query, "=" TAB from TAB to.
#include "DBSuche2.h"
#include "ProduktFileStructure.h"
#include "SearchHitClass.h"
#include "VLViewObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

// Writes the register file on a connection of its own; false when SQLite refuses the rows.
bool WriteRegister(const QString &path, const QStringList &lines)
{
    QFile::remove(path);
    bool written = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-writer"));
        db.setDatabaseName(path);
        written = db.open();
        QSqlQuery query(db);
        written = written
            && query.exec(QStringLiteral("CREATE TABLE VelmoraDigital1Register (anzeigename TEXT, registerid TEXT, "
                                         "signaturenCode INTEGER, sucheingabe TEXT, id INTEGER PRIMARY KEY, "
                                         "sucheingabe_phon TEXT, polygon TEXT)"))
            && query.exec(QStringLiteral("CREATE TABLE pre_map (pre_map_in TEXT, pre_map_out TEXT)"));
        db.transaction();
        for (int i = 2; written && i < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char('\t'));
            if (f.value(0) == QLatin1String("=")) {
                query.prepare(QStringLiteral("INSERT INTO pre_map VALUES (?, ?)"));
                query.addBindValue(f.value(1));
                query.addBindValue(f.value(2));
            } else {
                query.prepare(QStringLiteral("INSERT INTO VelmoraDigital1Register (anzeigename, registerid, "
                                             "signaturenCode, sucheingabe, sucheingabe_phon, polygon) "
                                             "VALUES (?, ?, ?, ?, '', ?)"));
                query.addBindValue(f.value(0));
                query.addBindValue(f.value(1));
                query.addBindValue(f.value(2).toInt());
                query.addBindValue(f.value(3));
                query.addBindValue(f.value(4));
            }
            written = query.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz-writer"));
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *application = new QCoreApplication(argc, argv);
    static QTemporaryDir folder;
    static ProduktFileStructure *files = [] {
        auto *made = new ProduktFileStructure;
        made->setAtlasId(QStringLiteral("570310"));
        made->setMaterialPath(folder.filePath(QStringLiteral("material")));
        made->init();
        QDir().mkpath(QFileInfo(made->filePath(7)).path());
        return made;
    }();
    (void)application;
    if (size > 65536)
        return 0;

    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).split(QLatin1Char('\n'));
    if (!WriteRegister(files->filePath(7), lines))
        return 0;
    const QString query = lines.value(0);
    const QStringList ids = lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);

    DBSuche2 engine;
    engine.setProduct(files, nullptr);
    engine.setupDatabase();
    if (!engine.isOpen() || !engine.damagedRegisters().isEmpty())
        std::abort(); // a register SQLite itself just wrote is sound
    const DBSuche2::ResultTable *result = engine.sucheNach(query, ids, false);
    if (!result)
        std::abort();
    for (int hitClass = HitExact; hitClass <= HitKeyword; ++hitClass) {
        for (const auto &hit : result->value(hitClass)) {
            if (hitClass > HitSimilar)
                std::abort(); // no catalogue, no catalogue hits
            if (!ids.isEmpty() && !ids.contains(hit.second.registerId))
                std::abort(); // only the maps asked for
            const RegisterNodeInfoExt place = engine.queryRegNodeInfo(&hit.second);
            VLViewObject::outlinePoints(place.polygonText);
        }
    }
    engine.closeDatabase();
    return 0;
}
