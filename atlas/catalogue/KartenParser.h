#pragma once

#include "Parser2.h"

class VLMapManager;

// Reads the product's catalogue file (root "hrz") on its worker thread into the tables of
// the catalogue manager. Result codes: 4 read, 2 not a catalogue; none when the run flag
// was cleared during the parse.
class KartenParser : public Parser2
{
    Q_OBJECT

public:
    // The manager whose tables the parse fills; it outlives the parser.
    explicit KartenParser(VLMapManager *manager, QObject *parent = nullptr);

    VLMapManager *manager() const;

protected:
    void work(QNetworkReply *reply) override;
    void parse(QByteArray *data, QByteArray *hash, bool local, bool server) override;

private:
    VLMapManager *m_manager;
};
