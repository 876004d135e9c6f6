#pragma once

#include "CRectT.h"

#include <QIcon>
#include <QImage>

// One sheet of small pictures; cuts sub-images and icons out of it.
class CQtTableau
{
public:
    bool LoadTableau(const char *file);
    // The pixels from (left, top) up to (right, bottom), exclusive; the caller owns the picture.
    QImage *GetQImage(const CRectT<int> *rect) const;
    void AddToIcon(QIcon *icon, const CRectT<int> *rect, QIcon::Mode mode, QIcon::State state) const;

    QImage mImage;
};
