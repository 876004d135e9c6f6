/*
 * Reads one category's lesson through a parser it owns and answers from that parser's entries.
 */
#include "DragAndDrop.h"

DragAndDrop::DragAndDrop()
    : parser(std::make_unique<GeoDartXmlParser>())
{
}

DragAndDrop::~DragAndDrop() = default;

void DragAndDrop::readFile(const QString &fileName, int mapWidth, int mapHeight)
{
    loaded = false;
    if (fileName.isEmpty() || !parser)
        return;
    parser->setMapSize(mapWidth, mapHeight);
    parser->readXmlFile(fileName, QStringLiteral("lesson"));
    loaded = true;
}

QString DragAndDrop::version() const
{
    // Without register info the version is empty, and the manager leaves the anchors unscaled.
    const RegisterInfo *info = parser->getRegisterInfo();
    return info ? info->version : QString();
}
