#pragma once

#include <QString>

class QDomElement;

// Base of the readers that load one XML file and walk it from its root element. The base
// opens and parses the file and checks the root tag; a reader supplies the reset of its
// results and the walk. A file that is missing, unreadable, malformed or has another
// root tag leaves the reader's results untouched.
class XmlParser
{
public:
    XmlParser();

    // True when the file was parsed and its root tag equals `rootTag` exactly; only then
    // initializeParameter() and parseElement() run, in that order.
    bool readXmlFile(const QString &fileName, const QString &rootTag);

protected:
    // Not virtual: a reader is destroyed through its own class, never through this base.
    ~XmlParser();

    virtual void initializeParameter() = 0;
    virtual void parseElement(const QDomElement &root) = 0;
};
