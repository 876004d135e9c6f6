#pragma once

#include "Parser2.h"
#include "UpdateInfo.h"

#include <QMap>
#include <QStringList>

class QDomDocument;
class QDomElement;
struct UpdateTables;

// Reads the content server's update answer of an atlas (request kind 3), or the installed
// content file of the same form handed over as local data, and compares the offered
// extras, content database, maps and pictures with what is installed. The results go into
// the owner's tables. Result codes: 132 read, 131 hash mismatch, 126 no data / not an
// answer, 127 maps not readable, 130 network error.
class UpdateParser : public Parser2
{
    Q_OBJECT

public:
    enum Code { Read = 132, HashMismatch = 131, NotAnAnswer = 126, MapsFailed = 127, NetworkFailure = 130 };

    explicit UpdateParser(QObject *parent = nullptr);
    ~UpdateParser() override;

    // Set before each run; the owner reads it after the end-of-run signal.
    void setTables(UpdateTables *tables) { m_tables = tables; }

    // The key of an extra: tag + "#" + id, the main atlas when the id is empty.
    static QString uniqueKeyword(const QString &tag, const QString &id);
    // The fields of an entry that both answers give an extra: title, link and its last
    // part, description, tag, target, hash and size.
    static void fillExtra(UpdateInfo &info, const QDomElement &element);
    // A map id that may name a file: the file layout's one rule (MapFileStructure::isSafeId).
    static bool isUsableMapId(const QString &id);

    // The last document read, which the owner writes back as the content file.
    QDomDocument *document() const { return m_document; }

    // Set by each parse: whether it read local data.
    bool fromLocalFile = false;

    // A new entry for one "karte"/"bild" element, or none (the map is up to date).
    UpdateInfo *parseKarteBild(const QDomElement &element, const QMap<QString, QString> *versions,
                               const QStringList *missing);
    bool parseXmlUpdate(QDomDocument *document);

protected:
    void work(QNetworkReply *reply) override;
    void parse(QByteArray *data, QByteArray *hash, bool local, bool server) override;

private:
    bool checkServerExtras(const QDomElement &element, const QString &key);

    UpdateTables *m_tables = nullptr;
    QDomDocument *m_document = nullptr;
};
