#pragma once

#include "Database.h"
#include "EFilterStage.h"
#include "PhonetReduxDB.h"

#include "RegisterNodeInfoExt.h"

#include <QList>
#include <QPair>
#include <QPointer>

class ProduktFileStructure;
class VLMapManager;

// The search engine of the search window: opens the running product's place register
// (with a base product, the base's register as main database and the product's own
// attached as "part"), answers a query with the register's hits in classes 0-3 and,
// with the catalogue, the catalogue's hits in classes 4-7.
class DBSuche2
{
public:
    using ResultTable = PhonetReduxDB::ResultTable;

    DBSuche2();
    ~DBSuche2();

    // The running product's files and catalogue; the engine does not own them.
    void setProduct(const ProduktFileStructure *files, VLMapManager *catalogue);

    // Opens the register database(s) read-only, or closes the connection when a file is
    // missing. Each file is checked first; a damaged one is still opened (what can be read is
    // found) and listed in damagedRegisters().
    void setupDatabase();
    // The register files the last opening found damaged, with SQLite's complaint.
    const QList<QPair<QString, QString>> &damagedRegisters() const { return m_damaged; }
    // Lets go of the files, before content is replaced.
    void closeDatabase();
    bool isOpen() const { return m_database.isOpen(); }
    Database &database() { return m_database; }

    // The text as UTF-8 up to its first NUL, folded at the stage.
    static QString filterUtf8String(const QString &text, EFilterStage stage);

    // One search; the result map, valid until the next search, reset or destruction. Null,
    // with the previous result untouched, while the database is not open.
    ResultTable *sucheNach(const QString &query, const QStringList &registerIds, bool withCatalogue);
    void reset();
    const ResultTable &result() const { return m_result; }
    const PhonetReduxDB &registerSearch() const { return m_register; }

    // The place record that the map view shows for a register hit.
    RegisterNodeInfoExt queryRegNodeInfo(const DBEntry *hit) const;

private:
    QString baseRegisterPath() const;
    void prepareIndex();

    Database m_database;
    QList<QPair<QString, QString>> m_damaged;
    PhonetReduxDB m_register;
    ResultTable m_result;
    const ProduktFileStructure *m_files = nullptr;
    // The product may take its catalogue away before the search window goes.
    QPointer<VLMapManager> m_catalogue;
};
