#include "DBSuche2.h"

#include "CFilterStringUtf8.h"
#include "ProduktFileStructure.h"
#include "RegisterCheck.h"
#include "SearchHitClass.h"
#include "VLMapManager.h"

#include <QDir>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

constexpr int kRegisterFile = 7;
constexpr int kResourceFolder = 32;
// More than any register file holds.
constexpr qint64 kRegisterMapBytes = qint64(1) << 30;

// The wait cursor for the length of one search, restored on every way out.
class WaitCursor
{
public:
    WaitCursor()
        : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    const bool m_set;
};

bool sameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return canonicalA.isEmpty() ? QDir::cleanPath(a) == QDir::cleanPath(b) : canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

DBSuche2::DBSuche2() = default;

DBSuche2::~DBSuche2()
{
    if (m_catalogue && m_catalogue->result() == &m_result)
        m_catalogue->setResult(nullptr);
    closeDatabase();
}

void DBSuche2::setProduct(const ProduktFileStructure *files, VLMapManager *catalogue)
{
    m_files = files;
    m_catalogue = catalogue;
}

QString DBSuche2::baseRegisterPath() const
{
    // The base product's id comes with downloaded catalogue content and becomes part of a
    // file name: only a plain name is taken.
    static const QRegularExpression plainName(QStringLiteral("\\A[A-Za-z0-9_.-]+\\z"));
    const QString base = m_catalogue->basisReference();
    if (!plainName.match(base).hasMatch() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    return QDir::toNativeSeparators(m_files->filePath(kResourceFolder) + QStringLiteral("vl1_") + base
                                    + QStringLiteral(".db"));
}

void DBSuche2::setupDatabase()
{
    m_damaged.clear();
    QString mainPath = m_files ? m_files->filePath(kRegisterFile) : QString();
    if (mainPath.isEmpty() || !QFileInfo(mainPath).isFile()) {
        closeDatabase();
        return;
    }
    const bool base = m_catalogue && m_catalogue->hasBasisReference();
    QString partPath;
    if (base) {
        const QString basePath = baseRegisterPath();
        if (basePath.isEmpty() || !QFileInfo(basePath).isFile()) {
            closeDatabase();
            return;
        }
        partPath = mainPath;
        mainPath = basePath;
    }

    QMap<QString, QString> open = m_database.databaseList();
    if (open.size() == 1) {
        closeDatabase();
        open.clear();
    } else if (open.size() > 1) {
        if (!sameFile(open.value(QStringLiteral("main")), mainPath) || !base) {
            closeDatabase();
            open.clear();
        } else if (!sameFile(open.value(PhonetRedux::partAlias()), partPath)) {
            m_database.detachDB(PhonetRedux::partAlias());
        }
    }
    for (const QString &file : {mainPath, partPath}) {
        const QString damage = file.isEmpty() ? QString() : RegisterCheck::damage(file);
        if (!damage.isEmpty())
            m_damaged.append({file, damage});
    }
    if (open.isEmpty())
        m_database.openDB(mainPath, Database::ReadOnly);
    // When "part" is attached to that file already, this fails; what is attached stays.
    if (base)
        m_database.attachDB(partPath, PhonetRedux::partAlias());
    prepareIndex();
}

void DBSuche2::prepareIndex()
{
    // Each register is searched through its index: the one written into its file, or one
    // built here once per opening. Without an index for every register (an SQLite without
    // FTS5, a register whose rows cannot be read) the search reads the registers row by row.
    QMap<QString, RegisterIndex::Tables> index;
    const QSqlDatabase connection = QSqlDatabase::database();
    const QStringList databases = m_database.databaseList().keys();
    for (const QString &name : {QStringLiteral("main"), PhonetRedux::partAlias()}) {
        const RegisterIndex::Tables prepared = RegisterIndex::prepared(name);
        QSqlQuery query(connection);
        for (const QString &table : {prepared.trigrams, prepared.names, prepared.info})
            query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(prepared.qualified(table)));
        if (!databases.contains(name))
            continue;
        // The hits' rows lie all over the register file. Mapped into memory, the file is read
        // where the system keeps it: the first searches after opening cost what later ones
        // do, where copying every page into SQLite's own cache first made a search with
        // thousands of hits two to three times slower. The connection only reads, and the file is
        // let go of before new content replaces it. SQLite maps no more than the file.
        query.exec(QStringLiteral("PRAGMA %1.mmap_size = %2").arg(name).arg(kRegisterMapBytes));
        // Where SQLite cannot map the file, its page cache spares the next search reading the
        // same pages again (up to 32 MiB a register).
        query.exec(QStringLiteral("PRAGMA %1.cache_size = -32768").arg(name));
        if (RegisterIndex::isWritten(connection, name)) {
            RegisterIndex::Tables written = RegisterIndex::written(name);
            // A register written before the letter pairs existed: its short keys are looked
            // for row by row in the names table.
            if (!RegisterIndex::hasKeyGrams(connection, written))
                written.keyGrams.clear();
            index.insert(name, written);
        } else if (RegisterIndex::build(connection, prepared, name, nullptr))
            index.insert(name, prepared);
    }
    m_register.setIndex(index);
}

void DBSuche2::closeDatabase()
{
    m_database.closeDB();
    m_register.setIndex({});
}

QString DBSuche2::filterUtf8String(const QString &text, EFilterStage stage)
{
    QByteArray utf8 = text.toUtf8();
    const int nul = utf8.indexOf('\0');
    if (nul >= 0)
        utf8.truncate(nul);
    return QString::fromStdString(CFilterStringUtf8::filter(utf8.toStdString(), stage));
}

DBSuche2::ResultTable *DBSuche2::sucheNach(const QString &query, const QStringList &registerIds, bool withCatalogue)
{
    if (!m_database.isOpen())
        return nullptr;
    const QString folded = filterUtf8String(query, eFilterPre);
    const WaitCursor cursor;
    m_result.clear();
    m_register.setResult(&m_result);
    m_register.setRegisterIds(registerIds);
    const QString upper = folded.toUpper();
    m_register.setBaseProduct(m_catalogue && m_catalogue->hasBasisReference());
    m_register.sucheMitBypass(upper, query);
    if (withCatalogue && m_catalogue) {
        m_catalogue->setResult(&m_result);
        for (int kind = HitMapTitle; kind <= HitKeyword; ++kind)
            m_catalogue->suche(kind, upper, registerIds);
    }
    return &m_result;
}

void DBSuche2::reset()
{
    m_result.clear();
}

RegisterNodeInfoExt DBSuche2::queryRegNodeInfo(const DBEntry *hit) const
{
    RegisterNodeInfoExt info;
    if (!hit)
        return info;
    info.name = hit->displayName;
    info.mapId = hit->registerId;
    info.signatureCode = hit->signatureCode;
    info.polygonText = hit->polygonText;
    return info;
}
