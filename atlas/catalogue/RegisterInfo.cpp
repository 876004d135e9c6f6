/*
 * Fills a lesson description in one call; version is left as it was, also on reuse.
 */
#include "RegisterInfo.h"

void RegisterInfo::setInfo(const QString &name, const QString &id, float width, float height,
                           float imageWidth, float imageHeight)
{
    this->name = name;
    this->id = id;
    this->width = width;
    this->height = height;
    this->imageWidth = imageWidth;
    this->imageHeight = imageHeight;
}
