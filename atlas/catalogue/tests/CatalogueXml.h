#pragma once

#include "KartenParser.h"

#include <QString>

// The catalogue reader run on the test's thread over a catalogue written in the test: the
// entries' XML goes inside the root "hrz".
class CatalogueXml : public KartenParser
{
public:
    using KartenParser::KartenParser;

    int run(const QString &entries)
    {
        setRunning(true);
        QByteArray data = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hrz>") + entries
                           + QStringLiteral("</hrz>"))
                              .toUtf8();
        QByteArray hash;
        parse(&data, &hash, true, false);
        return resultCode();
    }
};

// A "karte" with its id and further fields.
inline QString karte(const QString &id, const QString &fields = QString())
{
    return QStringLiteral("<karte><V1DIGI_ID>%1</V1DIGI_ID>%2</karte>").arg(id, fields);
}
