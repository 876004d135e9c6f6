#pragma once

#include "Topology.h"

#include <QByteArray>
#include <QString>

// Reads a TopoJSON file: the arcs (quantized and delta-coded when the file has a
// transform) and the Polygon and MultiPolygon features of every geometry collection,
// with the feature's "id" and its property "name".
class TopoJsonReader
{
public:
    bool read(const QString &path);
    bool readData(const QByteArray &json);

    const Topology &topology() const { return mTopology; }
    QString errorString() const { return mError; }

private:
    bool fail(const QString &message);

    Topology mTopology;
    QString mError;
};
