/*
 * Reads a product list in XML into a table of records and saves the document. For a network reply,
 * work() hands the body and its Content-Hash header to parse(), which checks for data, hash, XML
 * and root element in that order. The first failed check sets its result code and leaves table and
 * file untouched. After the last one, parseXmlProdukt() builds a record per product, enters it
 * under its id and saves the list.
 */
#include "ProduktParser.h"

#include "DirPrimitives.h"
#include "ProductDetailInfo.h"
#include "VLMapManager.h"
#include "XmlFile.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

ProduktParser::ProduktParser(QObject *parent)
    : Parser2(parent)
{
}

void ProduktParser::work(QNetworkReply *reply)
{
    if (!reply)
        return;
    // An error reply ends here, so its body is not parsed as a product list.
    if (recordNetworkError(reply, NetworkFailure))
        return;
    QByteArray body = reply->readAll();
    QByteArray hash = reply->rawHeader("Content-Hash");
    parse(&body, &hash, false, true);
}

void ProduktParser::parse(QByteArray *data, QByteArray *hash, bool local, bool)
{
    // Set first: an empty local parse (after a refused server request) is a bad local
    // file, not another server failure to retry.
    fromLocalFile = local;
    if (!data || data->isEmpty()) {
        setResultCode(NotXml);
        return;
    }
    // A null hash skips the check. work() passes a pointer even when the header is missing, so
    // data from a reply does go through it.
    if (hash && !DirPrimitives::isConsistent(*data, *hash)) {
        setResultCode(HashMismatch);
        return;
    }
    QDomDocument document;
    if (!document.setContent(*data)) {
        setResultCode(NotXml);
        return;
    }
    if (document.documentElement().tagName() != QLatin1String("produkte")) {
        setResultCode(WrongRoot);
        return;
    }
    parseXmlProdukt(&document);
    setResultCode(Read);
}

bool ProduktParser::parseXmlProdukt(QDomDocument *document)
{
    // Repeated from parse() because this method is public and can be called on its own.
    if (!document || document->documentElement().tagName() != QLatin1String("produkte"))
        return false;
    const QDomElement root = document->documentElement();
    QSet<QString> readHere;
    for (QDomElement each = root.firstChildElement(); !each.isNull(); each = each.nextSiblingElement()) {
        if (each.tagName() != QLatin1String("produkt"))
            continue;
        ProductDetailInfo *record = parseProdukt(each);
        if (!m_table) {
            delete record;
            continue;
        }
        // A record made earlier from this same list is nobody's yet: the later one replaces it.
        if (readHere.contains(record->productId))
            delete m_table->value(record->productId);
        // Marks the id as made in this run. Of two products with id 7 in one list, the second
        // deletes the first; a record from an earlier run is replaced but not deleted.
        readHere.insert(record->productId);
        m_table->insert(record->productId, record);
    }
    return save(*document);
}

ProductDetailInfo *ProduktParser::parseProdukt(const QDomElement &element)
{
    // A missing child gives a null element with empty text, so absent fields become empty strings
    // without a check.
    const auto text = [&element](const char *name) {
        return element.firstChildElement(QLatin1String(name)).text();
    };
    auto *record = new ProductDetailInfo;
    record->productId = text("atlasid");
    record->atlasId = record->productId;
    record->title = VLMapManager::getPlainText(text("title"));
    record->description = VLMapManager::getPlainText(text("description"));
    record->thumbnail = text("thumbnail");
    record->regionalPart = text("regionalteil");
    const QString language = text("sprache");
    record->language = language.isEmpty() ? QStringLiteral("de") : language;
    return record;
}

bool ProduktParser::save(const QDomDocument &document) const
{
    // A failed write keeps the last list that was read.
    return saveXmlFile(document, m_listFile);
}
