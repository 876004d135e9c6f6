#include "VLSplashScreen.h"

#include "ApplicationServices.h"
#include "Produktansicht.h"
#include "QProgressIndicator.h"
#include "QssSkin.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>

namespace {

// The two passes of the message: the shadow first, a hair right of and below the text.
struct Pass
{
    Qt::GlobalColor colour;
    double offset;
};
const Pass passes[] = {{Qt::darkBlue, 0.001}, {Qt::white, 0.0}};

const int messagePointSize = 15;

// Where the card sits, as a fraction of the splash screen's size.
const double cardLeft = 0.292;
const double cardTop = 0.74;

} // namespace

VLSplashScreen::VLSplashScreen() = default;

VLSplashScreen::VLSplashScreen(const QPixmap &pixmap)
    : SplashScreen(pixmap)
{
}

VLSplashScreen::VLSplashScreen(QWidget *parent, const QPixmap &pixmap)
    : SplashScreen(parent, pixmap)
{
}

VLSplashScreen::~VLSplashScreen()
{
    delete productView;
}

QRect VLSplashScreen::messageRect(const QSize &size, double offset, bool clientMode)
{
    const int w = size.width();
    const int h = size.height();
    int top = int((0.75 + offset) * h);
    // In client mode the text moves up and leaves room for the product card.
    if (clientMode)
        top = int(top - (0.074 + offset) * h);
    return QRect(QPoint(int((0.292 + offset) * w), top), QPoint(w - 1, h - 1));
}

void VLSplashScreen::drawContents(QPainter *painter)
{
    painter->save();
    const bool clientMode = ApplicationServices::clientMode();
    QFont font;
    font.setPointSize(messagePointSize);
    for (const Pass &pass : passes) {
        painter->setPen(QColor(pass.colour));
        painter->setFont(font);
        drawMessage(painter, messageRect(size(), pass.offset, clientMode));
    }
    painter->restore();
}

Produktansicht *VLSplashScreen::pa()
{
    if (!ApplicationServices::clientMode())
        return nullptr;
    if (productView)
        return productView;

    productView = new Produktansicht(this);
    Produktansicht *card = productView;
    auto *frame = card->findChild<QWidget *>("widget");

    // Styled before anything is shown: a label polished before its parent's style sheet
    // arrives keeps its old text colour.
    frame->setStyleSheet(QssSkin::bkg(103));
    card->findChild<QWidget *>("widget_3")
        ->setStyleSheet(QStringLiteral("QLabel { %1; %2;}").arg(QssSkin::bkg(103), QssSkin::color(100)));
    card->findChild<QProgressBar *>("progressBar")->setStyleSheet(QssSkin::progressBar());

    // Only the status line, the busy indicator and the progress bar report here.
    const QStringList shown = {"lblStatus", "indicator", "progressBar"};
    for (const char *name : {"wMarker", "lblCover", "lblTitel", "lblDescription", "lblStatus",
                             "indicator", "lblLaufzeit", "progressBar"}) {
        if (QWidget *element = card->findChild<QWidget *>(name))
            element->setVisible(shown.contains(name));
    }
    const QList<QAbstractButton *> buttons = card->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        button->hide();

    const double scale = ApplicationServices::currentScale();
    frame->setFixedSize(int(160 * scale), int(61 * scale));
    card->findChild<QLabel *>("lblStatus")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    card->findChild<QLayout *>("horizontalLayout")->setContentsMargins(0, 0, 0, 0);
    card->findChild<QLayout *>("gridLayout")->setContentsMargins(0, 0, 0, 0);

    card->move(int(width() * cardLeft), int(height() * cardTop));
    card->findChild<QProgressIndicator *>("indicator")->setColor(Qt::white);

    // Snug around its frame, so the rest of the picture stays clear.
    card->adjustSize();
    card->show();
    return card;
}
