#pragma once

#include "Parser2.h"

#include <QMap>
#include <QString>

class ProductDetailInfo;
class QDomDocument;
class QDomElement;

// Reads the product list (root "produkte", one "produkt" per product) from the content
// server or from the file where the last list was saved, fills its owner's table of
// products and saves the list to that file. Result codes: 13 read, 3 hash mismatch,
// 4 no data or not XML, 5 another root, 11 network error.
class ProduktParser : public Parser2
{
    Q_OBJECT

public:
    enum Code { Read = 13, HashMismatch = 3, NotXml = 4, WrongRoot = 5, NetworkFailure = 11 };

    explicit ProduktParser(QObject *parent = nullptr);
    ~ProduktParser() override { deinitialize(); }

    // The owner's table, filled from the worker thread; the owner reads it only after
    // the end of the run. Records replaced in it are not deleted (the owner may hold them).
    void setProductTable(QMap<QString, ProductDetailInfo *> *table) { m_table = table; }
    // The product-list file; empty saves nothing.
    void setListFile(const QString &path) { m_listFile = path; }

    // Whether the last parse read data given as local (the saved file).
    bool fromLocalFile = false;

    bool parseXmlProdukt(QDomDocument *document);
    static ProductDetailInfo *parseProdukt(const QDomElement &element);

protected:
    void work(QNetworkReply *reply) override;
    void parse(QByteArray *data, QByteArray *hash, bool local, bool server) override;

private:
    bool save(const QDomDocument &document) const;

    QMap<QString, ProductDetailInfo *> *m_table = nullptr;
    QString m_listFile;
};
