#pragma once

#include "RegisterInfo.h"
#include "RegisterNodeInfo.h"
#include "XmlParser.h"

#include <QMap>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <memory>

// Reads an exercise file of either root ("lesson", "geodart") into one record for the
// exercise and one entry per keyword, positions scaled to the map it is shown on. The
// places are reached by index in the UTF-16 code-unit order of their names; a later
// keyword of a name replaces the earlier one.
class GeoDartXmlParser : public XmlParser
{
public:
    GeoDartXmlParser();
    ~GeoDartXmlParser();

    void setMapSize(int width, int height);

    // Null until a file was read.
    const RegisterInfo *getRegisterInfo() const { return info.get(); }
    int getGeoPointsCount() const { return places.size(); }
    int getRegisterCount() const { return places.size(); }
    int getAllPointsCount() const { return allPointsCount; }
    // An empty entry (id −1) beyond the end.
    RegisterNodeInfo getRegisterNodeInfoAt(int i) const;
    void removeRegisterNodeInfoAt(int i);
    // Every keyword in reading order, doubles included.
    const QMap<int, RegisterNodeInfo> &keywordsByIndex() const { return keywords; }
    QStringList layerNames() const { return layers; }
    QPointF scaleFactor() const { return scale; }

    static void translatePoints(RegisterNodeInfo *entry, const QPointF &factor);

protected:
    void initializeParameter() override;
    void parseElement(const QDomElement &root) override;

private:
    void parseKeyword(const QDomElement &keyword, const QString &exerciseName);

    std::unique_ptr<RegisterInfo> info;
    QPointF scale{1.0, 1.0};
    QSizeF mapSize{1.0, 1.0};
    QStringList layers;
    bool mapSizeSet = false;
    // QMap<QString, ...> orders its keys by UTF-16 code units, as the games expect.
    QMap<QString, RegisterNodeInfo> places;
    int allPointsCount = 0;
    int keywordCount = 0;
    QMap<int, RegisterNodeInfo> keywords;
};
