/*
 * Turns raw pixel rows into a QImage, answering a null image for missing data, empty sizes or
 * other depths.
 */
#include "SymbolPicture.h"

QImage SymbolPictureImage(const CDataRect &picture)
{
    if (!picture.mData || picture.mWidth <= 0 || picture.mHeight <= 0)
        return QImage();
    if (picture.mBits == 32)
        return QImage(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 4, QImage::Format_ARGB32).copy();
    // Rows are packed, so the stride is passed explicitly: 5 pixels take 15 bytes, where QImage
    // would otherwise assume 16.
    if (picture.mBits == 24)
        return QImage(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 3, QImage::Format_RGB888)
            .rgbSwapped();
    return QImage();
}
