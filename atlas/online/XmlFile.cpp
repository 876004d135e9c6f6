/*
 * Streams an XML document as text into a file that is committed as a whole.
 */
#include "XmlFile.h"

#include <QDomDocument>
#include <QSaveFile>
#include <QTextStream>

bool saveXmlFile(const QDomDocument &document, const QString &path)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    document.save(out, 2, QDomNode::EncodingFromTextStream);
    // Without it, text still buffered in the stream would miss the commit.
    out.flush();
    return file.commit();
}
