#pragma once

#include "Parser2.h"

#include <QString>

class QDomElement;
struct UpdateTables;

// Reads the content server's answer of kind 3 for an atlas that is not installed yet: every
// extra that is missing, and a newer program for this system, becomes a download entry of
// the owner's tables, and the answer is saved as the atlas's content file. Result codes:
// 7526 read, 7527 hash mismatch, 7516 not an answer, 7521 network error, 7528 the content
// file cannot be written.
class StarterParser : public Parser2
{
    Q_OBJECT

public:
    enum Code { Read = 7526, HashMismatch = 7527, NotAnAnswer = 7516, NetworkFailure = 7521, NotWritable = 7528 };

    explicit StarterParser(QObject *parent = nullptr);
    ~StarterParser() override { deinitialize(); }

    void setTables(UpdateTables *tables) { m_tables = tables; }
    // The file the answer is saved as; empty: not saved.
    void setDataFilename(const QString &file) { m_dataFilename = file; }
    // The atlas asked for; copied into every entry.
    void setAtlasId(const QString &atlasId) { m_atlasId = atlasId; }

    // Set when the answer offers a newer program for this system.
    bool programUpdate = false;

protected:
    void work(QNetworkReply *reply) override;

private:
    bool checkServerExtras(const QDomElement &element, const QString &key);

    UpdateTables *m_tables = nullptr;
    QString m_dataFilename;
    QString m_atlasId;
};
