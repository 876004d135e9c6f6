#pragma once

#include <QString>

// The atlas that the scene and map-change tests run as, and the maps of its catalogue that
// these tests give the same parts: two on disk, two missing (the download question) and
// one packed in its archive.
const QString kAtlas = QStringLiteral("570310");
const QString kMapA = QStringLiteral("570310_001_01_01");
const QString kMapB = QStringLiteral("570310_002_01_01");
const QString kMissing = QStringLiteral("570310_003_01_01");
const QString kMissing2 = QStringLiteral("570310_004_01_01");
const QString kPacked = QStringLiteral("570310_005_01_01");
