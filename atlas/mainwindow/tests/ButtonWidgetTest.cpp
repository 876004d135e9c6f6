/*
 * Renders buttons into images and checks single pixels: a picture is drawn centred, the second
 * picture, if there is one, replaces it while the button is checked or down, and the size hint
 * follows the picture.
 */
#include "Button.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QPixmap solid(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so pixels the button does not paint
    // stay transparent and show alpha 0.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(Button, PictureButtonPaintsItsPictureCentred)
{
    struct Case {
        const char *what;
        bool checkable;
        bool checked;
        bool down;
        bool withCheckedPixmap;
        QColor expected;
    };
    const QColor normal(200, 30, 30);
    const QColor highlight(30, 30, 200);
    const Case cases[] = {
        {"normal", false, false, false, true, normal},
        {"checked", true, true, false, true, highlight},
        {"down", false, false, true, true, highlight},
        {"checked without second picture", true, true, false, false, normal},
    };
    for (const Case &c : cases) {
        Button button;
        button.pixmap = solid(20, 10, normal);
        if (c.withCheckedPixmap)
            button.checkedPixmap = solid(20, 10, highlight);
        // Has to come before setChecked, which Qt ignores on a button that is not checkable.
        button.setCheckable(c.checkable);
        button.setChecked(c.checked);
        button.setDown(c.down);
        button.resize(40, 30);
        const QImage image = render(button);
        // The picture covers (10, 10) to (29, 19); outside it nothing is painted.
        EXPECT_EQ(image.pixelColor(10, 10), c.expected) << c.what;
        EXPECT_EQ(image.pixelColor(29, 19), c.expected) << c.what;
        // One column left of the picture, then one row below it.
        EXPECT_EQ(image.pixelColor(9, 15).alpha(), 0) << c.what;
        EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0) << c.what;
    }
}

TEST(Button, SizeHintIsThePictureSize)
{
    Button button;
    // Without a picture the hint has to equal that of a plain QToolButton.
    const QSize plain = QToolButton().sizeHint();
    EXPECT_EQ(button.sizeHint(), plain);
    button.pixmap = solid(45, 24, Qt::black);
    EXPECT_EQ(button.sizeHint(), QSize(45, 24));
}

} // namespace
