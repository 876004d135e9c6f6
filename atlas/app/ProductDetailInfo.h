#pragma once

#include <QPixmap>
#include <QString>

// One product of the product list; the product id equals the atlas id.
class ProductDetailInfo
{
public:
    QString productId;
    QString title;
    QString atlasId;
    QString description;
    QString thumbnail;
    QString regionalPart;
    QString language = QStringLiteral("de");
    QPixmap cover;
    // The product that runs or is about to run.
    bool active = false;
};
