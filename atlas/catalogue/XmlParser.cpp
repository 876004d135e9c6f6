/*
 * Loads the whole file into a DOM document without namespace processing, so tag names keep their
 * prefixes, and passes the root to the derived reader once the checks have succeeded.
 */
#include "XmlParser.h"

#include <QDomDocument>
#include <QFile>

XmlParser::XmlParser() = default;

XmlParser::~XmlParser() = default;

bool XmlParser::readXmlFile(const QString &fileName, const QString &rootTag)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;

    QDomDocument document;
    const bool parsed = document.setContent(&file, false);
    file.close();
    if (!parsed)
        return false;

    const QDomElement root = document.documentElement();
    if (root.tagName() != rootTag)
        return false;

    initializeParameter();
    parseElement(root);
    return true;
}
