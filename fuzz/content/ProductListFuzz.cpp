// Reads arbitrary bytes as the product list, as the saved list or the content server's
// answer: every "produkt" record into the product table.
#include "FuzzGuiApplication.h"
#include "ProductDetailInfo.h"
#include "ProduktParser.h"

#include <QByteArray>
#include <QDomDocument>
#include <QMap>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzGuiApplication(); // a record's thumbnail is a pixmap
    QDomDocument document;
    if (!document.setContent(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    QMap<QString, ProductDetailInfo *> table;
    ProduktParser parser;
    parser.setProductTable(&table);
    parser.parseXmlProdukt(&document);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (!it.value() || it.value()->productId != it.key())
            std::abort(); // a record stands under its product id
    qDeleteAll(table);
    return 0;
}
