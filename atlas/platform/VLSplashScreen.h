#pragma once

#include "SplashScreen.h"

class Produktansicht;

// The atlas start screen: the message is drawn twice into a fixed region of the picture,
// as a dark blue shadow and in white, whatever colour it was given. In client mode it
// carries a reduced product card on which the preparation of the content is reported.
class VLSplashScreen : public SplashScreen
{
    Q_OBJECT

public:
    VLSplashScreen();
    explicit VLSplashScreen(const QPixmap &pixmap);
    VLSplashScreen(QWidget *parent, const QPixmap &pixmap);
    ~VLSplashScreen() override;

    // The product card, made on the first call; null outside client mode.
    Produktansicht *pa();

    // Where the message goes in a splash screen of the given size; `offset` moves the
    // shadow pass a little right and down, as a fraction of the size.
    static QRect messageRect(const QSize &size, double offset, bool clientMode);

protected:
    void drawContents(QPainter *painter) override;

private:
    Produktansicht *productView = nullptr;
};
