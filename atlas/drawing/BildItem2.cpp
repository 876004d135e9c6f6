/*
 * Shows one picture at a time over a scene and fades between pictures. showItem stores the request
 * and goes to slotFadeLargePicture, at once for a hidden pop-up, or when the fade-out of the shown
 * picture finishes. That slot fits the picture to the scene, sets the size limits and fades the
 * item and its buttons in. The items are built on first use by pictureItem, so the scene, button
 * pictures and properties have to be set before that. The caption in name decides whether a
 * request counts as new.
 */
#include "BildItem2.h"

#include "BildLabelItem.h"
#include "ClickItem2.h"
#include "StyleServices.h"

#include <QDomElement>
#include <QEasingCurve>
#include <QGraphicsScene>
#include <QPropertyAnimation>

namespace {

// Fades `target`'s opacity. The animation belongs to the item, so it ends with it; a fade
// still running on the item stops first, so that two never fight over its opacity (a
// second picture asked for during the fade-in would otherwise show no fade-out, and the
// stopped fade-out of a hidden pop-up never presents its picture a second time).
QPropertyAnimation *fade(QObject *target, qreal from, qreal to, int ms)
{
    const auto running = target->findChildren<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *earlier : running)
        earlier->stop();
    auto *animation = new QPropertyAnimation(target, "opacity", target);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    // The duration is above zero, so the end comes later from the event loop, and the caller can
    // still connect to finished() on the returned pointer.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace

BildItem2::BildItem2(QObject *parent) : QObject(parent)
{
}

BildItem2::~BildItem2()
{
    reset();
}

// Needs pictureLabel to exist, since the button becomes its child. The button starts hidden and
// fully transparent: showItem shows it and slotFadeLargePicture fades it in.
ClickItem2 *BildItem2::makeButton(int buttonId, const QPixmap &face)
{
    auto *button = new ClickItem2(buttonId, pictureLabel);
    button->pixmap = face;
    button->setZValue(pictureLabel->zValue() + 0.1);
    button->hide();
    button->setOpacity(0);
    connect(button, &ClickItem2::signalClicked, this, &BildItem2::slotClickedItem);
    return button;
}

// Later calls return the same item until reset() drops it. Button pictures and the one-to-one
// property are read only while building, so a later change does not reach an existing item.
BildLabelItem *BildItem2::pictureItem()
{
    if (pictureLabel)
        return pictureLabel;
    pictureLabel = new BildLabelItem(scene);
    connect(pictureLabel, &BildLabelItem::signalItemClicked, this, &BildItem2::slotClickedItem);
    pictureLabel->hide();
    pictureLabel->setOpacity(0);
    pictureLabel->setZValue(0);
    pictureLabel->keepInScene = true;
    pictureLabel->setLocked(false);
    pictureLabel->buttonsBelow = true;
    pictureLabel->showcontrols = true;
    pictureLabel->showselection = true;
    pictureLabel->rotationHandles = false;
    pictureLabel->disportional = false;
    pictureLabel->editable = true;
    pictureLabel->writesImage = false;
    pictureLabel->setFlag(QGraphicsItem::ItemIsMovable, true);
    pictureLabel->setFlag(QGraphicsItem::ItemIsSelectable, true);
    if (scene) {
        const QRectF area = scene->sceneRect();
        // Content rectangles are centred on the item's origin, so half the scene's size puts the
        // middle there: 800 by 600 gives (400, 300).
        pictureLabel->setPos(float(area.width() * 0.5), float(area.height() * 0.5));
    }
    closeButton = makeButton(CloseId, buttonPictures.value(CloseButton));
    QList<QGraphicsObject *> row{closeButton};
    if (hasOneToOne()) {
        oneToOneButton = makeButton(OneToOneId, buttonPictures.value(OneToOneButton));
        row << oneToOneButton;
    }
    // Laid out under the picture for every size it takes, a resize by its handles too.
    pictureLabel->setButtonRow(row);
    return pictureLabel;
}

void BildItem2::showItem(const QPixmap &shown, const QString &caption, bool keep)
{
    if (!scene || shown.isNull())
        return;
    BildLabelItem *label = pictureItem();
    picture = shown;
    keepSize = keep;
    // For a pop-up already on screen, a caption equal to name counts as the same picture and
    // starts no fade. An empty caption keeps the previous name.
    if (!label->hidden) {
        if (caption == name)
            return;
        if (!caption.isEmpty())
            name = caption;
        // The new picture is already stored, so the slot finds it when the old one has faded out.
        QPropertyAnimation *out = fade(label, 1, 0, kFadeOutMs);
        connect(out, &QPropertyAnimation::finished, this, &BildItem2::slotFadeLargePicture);
        for (ClickItem2 *button : {closeButton, oneToOneButton})
            if (button)
                fade(button, 1, 0, kFadeOutMs);
        return;
    }
    label->hidden = false;
    label->show();
    // The buttons were hidden explicitly when made, and showing a parent does not show such
    // children.
    for (ClickItem2 *button : {closeButton, oneToOneButton})
        if (button)
            button->show();
    if (caption == name)
        return;
    if (!caption.isEmpty())
        name = caption;
    slotFadeLargePicture();
}

// Takes the stored picture, shrinks it where needed and overwrites it with the fitted copy, which
// the one-to-one button later measures.
void BildItem2::slotFadeLargePicture()
{
    BildLabelItem *label = pictureItem();
    // Read before the new pixmap is set, as this is the size that keepSize preserves.
    const QRectF before = label->contentRect();
    label->setPixmap(picture);
    bool scaled = false;
    if (keepSize && (before.width() != 0 || before.height() != 0)) {
        // The longer side of the old content is matched and the aspect ratio kept: 600 by 300 put
        // into 300 by 200 becomes 300 by 150.
        picture = before.width() <= before.height()
                      ? picture.scaledToHeight(int(before.height()), Qt::SmoothTransformation)
                      : picture.scaledToWidth(int(before.width()), Qt::SmoothTransformation);
        scaled = true;
    }
    const double s = StyleServices::currentScale();
    const QRectF area = scene ? scene->sceneRect() : QRectF();
    const int maxW = int(qRound(area.width()) - 80 * s);
    const int maxH = int(qRound(area.height()) - 80 * s);
    bool resize = scaled;
    // Width is limited first, then height if still too large; the second step only narrows the
    // picture further. With a scale of 1 and a 1000 by 700 scene the limits are 920 by 620, so
    // 1840 by 1600 becomes 920 by 800 and then 713 by 620.
    if (picture.width() > maxW) {
        picture = picture.scaledToWidth(maxW, Qt::SmoothTransformation);
        if (picture.height() > maxH)
            picture = picture.scaledToHeight(maxH, Qt::SmoothTransformation);
        resize = true;
    } else if (picture.height() > maxH) {
        picture = picture.scaledToHeight(maxH, Qt::SmoothTransformation);
        resize = true;
    }
    if (resize) {
        const qreal w = picture.width();
        const qreal h = picture.height();
        label->resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
    }
    // The button row has followed the new content size.
    const QRectF content = label->contentRect();
    const qreal cw = content.width();
    const qreal ch = content.height();
    if (showCaption)
        label->setText(name);
    // The user can resize between half the presented size and 1.2 * s times it: with s = 1, 400 by
    // 300 may range from 200 by 150 to 480 by 360.
    label->setMinSize(float(cw * 0.5), float(ch * 0.5));
    label->setMaxSize(float(1.2 * s * cw), float(1.2 * s * ch));
    fade(label, 0, 1, kFadeInMs);
    for (ClickItem2 *button : {closeButton, oneToOneButton})
        if (button)
            fade(button, 0, 1, kFadeInMs);
}

void BildItem2::slotClickedItem(int clicked)
{
    switch (clicked) {
    case PictureId:
        emit signalBildItemClicked(id);
        break;
    case CloseId:
        // Forgetting the caption makes the next request for the same picture count as new, so it
        // is fitted and faded in again.
        name = QStringLiteral("...");
        hide();
        break;
    case OneToOneId:
        if (pictureLabel) {
            // The stored picture is the fitted one, so this returns to the size it was presented
            // at, centred on the origin and unturned.
            const qreal w = picture.width();
            const qreal h = picture.height();
            pictureLabel->resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
            pictureLabel->setRotation(0);
        }
        break;
    default:
        break;
    }
}

void BildItem2::hide()
{
    BildLabelItem *label = pictureItem();
    if (label->hidden)
        return;
    label->hidden = true;
    label->hide();
}

bool BildItem2::isVisible() const
{
    return pictureLabel && !pictureLabel->hidden;
}

// pictureLabel is a QPointer, so it is null if the scene has already deleted the item, and the
// delete then does nothing. The next pictureItem() call builds everything anew.
void BildItem2::reset()
{
    // The buttons are the picture's children and go with it.
    delete pictureLabel.data();
    pictureLabel = nullptr;
    closeButton = nullptr;
    oneToOneButton = nullptr;
    name = QStringLiteral("...");
    picture = QPixmap();
    id.clear();
}

void BildItem2::setZValue(float z)
{
    pictureItem()->setZValue(z);
}

// QDomElement is a shared handle, so the attributes and the tag name reach the caller's element
// although it is passed by value.
void BildItem2::toXml(QDomElement element, const TSizes *sizes)
{
    BildLabelItem *label = pictureItem();
    element.setAttribute(QStringLiteral("id"), id);
    element.setAttribute(QStringLiteral("name"), name);
    // The picture item's position, size and turn go into the same element, without the
    // picture: the reader takes that from the map's legend container.
    label->AbstractContent::toXml(element, sizes);
    element.setTagName(QStringLiteral("grafik"));
}

// Restores what the label reads from the element; id and name are left as they are, and the result
// is true in every case.
bool BildItem2::fromXml(QDomElement element, const TSizes *sizes)
{
    BildLabelItem *label = pictureItem();
    label->fromXml(element, sizes);
    return true;
}
