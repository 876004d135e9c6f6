#pragma once

#include "CatalogueEntryElements.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QDomElement;

// Reads the bytes of a catalogue file (root "hrz") into the texts its reader uses: the
// first "impressum" and "basis" and one record per "karte" or "bild" directly below the
// root, in document order. It reads in one streaming pass, without a document tree. The
// catalogue has always been read by the document model, which accepts some damage a
// streaming read rejects and keeps some characters a streaming read changes. A file on
// which the two could part (an error, a document type declaration, an unexpanded entity,
// a name beyond ASCII or with a namespace prefix, a line break in a counted text of a file
// with carriage returns, a blank in a theme code, a character reference beyond 16 bits)
// is read by the document model instead, so the result is the same for every file.
class CatalogueFileReader
{
public:
    // False when the bytes are no catalogue: not XML the document model reads, or a root
    // element other than "hrz".
    bool read(const QByteArray &bytes);

    // What the reader takes of one entry element of a document.
    static CatalogueEntryElements fromElement(const QDomElement &entry);

    const QString &impressum() const { return m_impressum; }
    const QString &basis() const { return m_basis; }
    const QVector<CatalogueEntryElements> &entries() const { return m_entries; }

private:
    enum class Stream { Read, NoCatalogue, NeedsDocument };

    Stream readStream(const QByteArray &bytes);
    bool readDocument(const QByteArray &bytes);
    void clear();

    QString m_impressum;
    QString m_basis;
    QVector<CatalogueEntryElements> m_entries;
};
