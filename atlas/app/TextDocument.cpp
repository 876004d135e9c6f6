/*
 * Forwards both resource calls to QTextDocument unchanged, so storage and lookup follow the
 * standard document's rules.
 */
#include "TextDocument.h"

TextDocument::TextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

void TextDocument::addResource(int type, const QUrl &name, const QVariant &resource)
{
    QTextDocument::addResource(type, name, resource);
}

QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    return QTextDocument::loadResource(type, name);
}
