#pragma once

#include <QImage>
#include <QString>

// The pictures of the globe's interface, drawn by our own code at a display scale (1 or 2):
// flat panels, rounded buttons with simple vector symbols, the whiteboard fan, the cursors,
// the start pictures with the globe rendered from the day texture, and the end dialogs.
class GlobeInterfacePictures
{
public:
    explicit GlobeInterfacePictures(int factor) : mFactor(factor) {}

    QImage controls() const;
    QImage fan() const;
    // `dayTexture` is an equirectangular picture of the earth; a null picture paints the
    // globe in flat blue.
    QImage start(const QImage &dayTexture, const QString &subtitle) const;
    QImage end(const QString &question) const;

private:
    QImage canvas() const;

    int mFactor;
};
