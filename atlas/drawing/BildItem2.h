#pragma once

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class BildLabelItem;
class ClickItem2;
class QDomElement;
class QGraphicsScene;
struct TSizes;

// A large picture over the map, centred in the view, with a close button ("X") and a
// button that restores the picture's own size ("1:1") below it. A new picture fades the
// shown one out and itself in; the picture never grows beyond the view less a margin.
class BildItem2 : public QObject
{
    Q_OBJECT
public:
    enum ItemButton { CloseButton = 0, OneToOneButton = 1 };
    enum ItemProp { PropMovable = 0, PropOneToOne = 1, PropResizable = 2 };
    enum ButtonId { PictureId = 0, CloseId = 17, OneToOneId = 19 };
    static constexpr int kFadeOutMs = 200;
    static constexpr int kFadeInMs = 500;

    explicit BildItem2(QObject *parent = nullptr);
    ~BildItem2() override;

    // Made on first use with its buttons.
    BildLabelItem *pictureItem();
    // Shows `picture` with the caption `name`; `keepSize` fits a new picture to the size
    // the pop-up has now. Nothing without a scene or with a null picture.
    void showItem(const QPixmap &picture, const QString &name, bool keepSize);
    void hide();
    bool isVisible() const;
    // Takes the items off the scene and frees them; the pop-up is free for any picture.
    void reset();
    void setZValue(float z);

    void setShowButton(ItemButton button, bool show) { buttonStates[button] = show; }
    bool isBtnShown(ItemButton button) const { return buttonStates.value(button, false); }
    void setFlag(ItemProp prop, bool on) { props[prop] = on; }
    bool isFlag(ItemProp prop) const { return props.value(prop, false); }

    void toXml(QDomElement element, const TSizes *sizes);
    bool fromXml(QDomElement element, const TSizes *sizes);

    QString caption() const { return name; }
    QPixmap shownPicture() const { return picture; }
    ClickItem2 *closeItem() const { return closeButton; }
    ClickItem2 *oneToOneItem() const { return oneToOneButton; }

    QGraphicsScene *scene = nullptr;
    QMap<int, QPixmap> buttonPictures;
    QString id;
    bool showCaption = false;

signals:
    void signalBildItemClicked(const QString &id);

public slots:
    void slotFadeLargePicture();
    void slotClickedItem(int id);

private:
    ClickItem2 *makeButton(int buttonId, const QPixmap &face);
    bool hasOneToOne() const { return isFlag(PropOneToOne) || isFlag(PropResizable); }

    QPointer<BildLabelItem> pictureLabel;
    QPixmap picture;
    ClickItem2 *closeButton = nullptr;
    ClickItem2 *oneToOneButton = nullptr;
    QString name = QStringLiteral("...");
    QMap<int, bool> buttonStates{{CloseButton, true}, {OneToOneButton, true}};
    QMap<int, bool> props{{PropMovable, true}, {PropOneToOne, true}, {PropResizable, true}};
    bool keepSize = false;
};
