#pragma once

#include "Parser2.h"

#include <QString>

// Reads the content server's version answer (root "hrz", block "karte" or else
// "produkte") and keeps its "version" and "update" texts in the form "0.0.<text>.0".
// Result codes: 10 read, 7 hash mismatch, 8 not XML or another root, 9 network error.
class VersionParser : public Parser2
{
    Q_OBJECT

public:
    enum Code { Read = 10, HashMismatch = 7, NotAnAnswer = 8, NetworkFailure = 9 };

    explicit VersionParser(QObject *parent = nullptr);
    ~VersionParser() override { deinitialize(); }

    // Emptied at the start of every answer; read by the owner after code 10.
    QString version;
    QString update;

protected:
    void work(QNetworkReply *reply) override;
};
