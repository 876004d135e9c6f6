// The scale bar of a map view: the length chosen at each zoom step, its labels, where bar
// and labels stand, labels that hide while they overlap, the information button and its
// box, and that moving the bar leaves nothing behind on screen.
#include "BoxAnswerer.h"
#include "ClickItem2.h"
#include "Massstab2.h"
#include "MassstabItem.h"
#include "OverlayTestSupport.h"
#include "SimpleTextItem.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Tests build their scene and bar inside the test body, so both are gone before TearDown() drops
// the colours and before services, a member, is destroyed. Where the scale s varies,
// services.setScale() runs before the scene is created, so that scene and bar are built under that
// scale.
class ScaleBar : public testing::Test
{
protected:
    void SetUp() override { loadOverlayColours(); }
    void TearDown() override { SCol::reset(); }

    // A bar on a scene of the size, with a reference scale, shown at the zoom level.
    std::unique_ptr<Massstab2> make(OverlayScene &scene, float pixels, float km, float zoom)
    {
        auto bar = std::make_unique<Massstab2>(&scene, nullptr);
        // The bar has no scale yet, so this zoom step does nothing to it. Its length comes from
        // setData() and show(true), which work from the zoom the scene already has.
        scene.zoomTo(zoom);
        bar->setData(pixels, km);
        bar->setProjektionText(QStringLiteral("Schnittkegelprojektion"));
        bar->show(true);
        return bar;
    }
    static QStringList texts(const Massstab2 &bar)
    {
        // Key 0 is the zero mark, 1 the bar's middle, 2 its end and 3 the unit. In each pair,
        // first is the text and second its shadow.
        QStringList out;
        for (int key = 0; key < 4; ++key)
            out << bar.label(key).first->text();
        return out;
    }
    static qreal length(const Massstab2 &bar) { return bar.bar()->line().length(); }

    OverlayServices services;
};

TEST_F(ScaleBar, ChoosesTheLongestLengthBelowTheLimit)
{
    struct Case {
        const char *name;
        double s;
        float pixels, km, zoom;
        qreal length;
        QStringList labels;
    };
    // A reference of 200 pixels for 100 km makes 2 pixels a kilometre at zoom 1. At zoom 0.95 it
    // is 1.9, so 200 km needs 380 and, where the limit is 373, gives way to 100 km at 190. With
    // 160 km at zoom 30 even the shortest candidate, 10 km, takes 200 / 160 * 30 * 10 = 375; it is
    // kept although it is over the limit. With 0 pixels every candidate has length 0, so the
    // longest, 3200 km, is taken.
    const Case cases[] = {
        { "zoom 1: 200 km would need 400", 1, 200, 100, 1, 200, { "0", "50", "100", "km" } },
        { "zoom 0.25: 800 km would need 400", 1, 200, 100, 0.25f, 200, { "0", "200", "400", "km" } },
        { "zoom 2: a quarter of the reference", 1, 200, 100, 2, 200, { "0", "25", "50", "km" } },
        { "380 is too long at s = 1 (limit 373)", 1, 200, 100, 0.95f, 190, { "0", "50", "100", "km" } },
        { "but fits at s = 1.5 (limit 399.5)", 1.5, 200, 100, 0.95f, 380, { "0", "100", "200", "km" } },
        { "nothing fits: the shortest, with its labels", 1, 200, 160, 30, 375, { "0", "5", "10", "km" } },
        { "no pixel count: the bar has no length", 1, 0, 100, 1, 0, { "0", "1600", "3200", "km" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services.setScale(c.s);
        OverlayScene scene(800, 600);
        const auto bar = make(scene, c.pixels, c.km, c.zoom);
        EXPECT_FLOAT_EQ(length(*bar), c.length);
        EXPECT_EQ(texts(*bar), c.labels);
    }
}

// The same bar takes both steps, so a choice left over from the first would show in the second.
// For a reference of 100 km the candidates begin at 32 times that; 3200 halved nine times is 6.25,
// which makes ten.
TEST_F(ScaleBar, EveryZoomStepChoosesAnew)
{
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 200, 100, 1);
    scene.zoomTo(0.25f);
    EXPECT_EQ(texts(*bar), QStringList({ "0", "200", "400", "km" }));
    scene.zoomTo(1);
    EXPECT_EQ(texts(*bar), QStringList({ "0", "50", "100", "km" }));
    EXPECT_EQ(bar->candidates().size(), 10);
    EXPECT_FLOAT_EQ(bar->candidates().first(), 3200);
    EXPECT_FLOAT_EQ(bar->candidates().last(), 6.25f);
}

TEST_F(ScaleBar, LabelTextsUseAPointInEveryLanguage)
{
    // The default locale belongs to the whole process, so it is saved here and put back at the
    // end. German writes 12,5, which a text made with the default locale would follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double value;
        const char *text;
    } cases[] = { { 100, "100" }, { 12.5, "12.5" }, { 6.25, "6.25" }, { 0.5, "0.5" },
                  { 0.25, "0.25" }, { 0.004, "0" }, { 50, "50" }, { 1600, "1600" } };
    // At most two decimals remain and trailing zeros go: 6.25 stays, 100 gets no point, and 0.004
    // becomes plain 0.
    for (const auto &c : cases)
        EXPECT_EQ(Massstab2::getCleanText(c.value), QString::fromLatin1(c.text)) << c.value;
    QLocale::setDefault(before);
}

TEST_F(ScaleBar, BarAndLabelsStandInTheLowerLeftCorner)
{
    for (const double s : { 1.0, 1.5 }) {
        for (const QSizeF size : { QSizeF(800, 600), QSizeF(1000, 700) }) {
            SCOPED_TRACE(testing::Message() << "s " << s << ", height " << size.height());
            services.setScale(s);
            OverlayScene scene(size.width(), size.height());
            const auto bar = make(scene, 200, 100, 1);
            const qreal H = size.height();
            EXPECT_EQ(bar->bar()->pos(), QPointF(53 * s, H - 20 * s));

            const auto zero = bar->label(0);
            const auto half = bar->label(1);
            const auto full = bar->label(2);
            const auto unit = bar->label(3);
            const qreal h = zero.first->boundingRect().height();
            // The labels end 10 * s above the bar, so their row depends on the height of the font,
            // which is measured here. The value goes through float because the QPointF comparisons
            // below allow far less than the rounding of a float; a plain double could miss by the
            // last digits.
            const qreal textRow = float(H - 20 * s - h - 10 * s);
            for (const auto &pair : { zero, half, full, unit }) {
                EXPECT_EQ(pair.first->type(), SimpleTextItem::Type);
                EXPECT_EQ(pair.first->font().pointSize(), 13);
                EXPECT_DOUBLE_EQ(pair.first->zValue(), 880 + 0.1);
                EXPECT_DOUBLE_EQ(pair.second->zValue(), 880 + 0.09);
                EXPECT_EQ(pair.first->brush().color(), QColor(Qt::white));
                EXPECT_EQ(pair.second->brush().color(), QColor(Qt::black));
            }
            EXPECT_EQ(zero.first->pos(), QPointF(53 * s, textRow));
            EXPECT_EQ(zero.second->pos(), QPointF(53 * s + 1, textRow + s)) << "shadow one unit right, s lower";
            EXPECT_FLOAT_EQ(full.second->y(), textRow + s);
            // The length labels are centred on the bar's middle and end.
            const qreal L = length(*bar);
            EXPECT_NEAR(half.first->sceneBoundingRect().center().x(), 53 * s + L / 2, 0.01);
            EXPECT_NEAR(full.first->sceneBoundingRect().center().x(), 53 * s + L, 0.01);
            EXPECT_FLOAT_EQ(half.first->y(), textRow);
            EXPECT_FLOAT_EQ(full.first->y(), textRow);
            // "km" 2 s right of the full-length label and 14 s lower.
            EXPECT_NEAR(unit.first->x(), full.first->x() + full.first->boundingRect().width() + 2 * s, 1e-3);
            EXPECT_NEAR(unit.first->y(), full.first->y() + 14 * s, 1e-3);
            EXPECT_NEAR(unit.second->y(), full.second->y() + 14 * s, 1e-3);
        }
    }
}

// Place and length are refreshed by different events. The new scene rectangle moves the bar to 450
// - 20 = 430 at once, while the length waits for a zoom step, even one to the zoom already set, or
// for show(true). In the narrow view 50 km remains, drawn 100 long.
TEST_F(ScaleBar, AResizeMovesTheBarButItsLengthWaitsForTheNextZoomStep)
{
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 200, 100, 1);
    ASSERT_FLOAT_EQ(length(*bar), 200);
    // 300 wide: the limit drops to 173, too short for 200.
    scene.setSceneRect(0, 0, 300, 450);
    EXPECT_EQ(bar->bar()->pos(), QPointF(53, 430));
    EXPECT_FLOAT_EQ(length(*bar), 200);
    scene.zoomTo(1);
    EXPECT_FLOAT_EQ(length(*bar), 100);
    scene.setSceneRect(0, 0, 800, 600);
    bar->show(true);
    EXPECT_FLOAT_EQ(length(*bar), 200) << "show(true) chooses at once";
}

// Zoom steps also decide which labels are visible, by their overlap, so a step could turn a label
// on again behind the back of show(false). Several zooms are tried because that decision depends
// on the distance between the labels.
TEST_F(ScaleBar, HiddenBarStaysHiddenThroughZoomSteps)
{
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 200, 100, 1);
    ASSERT_TRUE(bar->bar()->isVisible());
    bar->show(false);
    for (const float zoom : { 0.5f, 0.1f, 1.5f, 2.0f })
        scene.zoomTo(zoom);
    EXPECT_FALSE(bar->bar()->isVisible());
    EXPECT_FALSE(bar->infoItem()->isVisible());
    for (int key = 0; key < 4; ++key) {
        EXPECT_FALSE(bar->label(key).first->isVisible()) << key;
        EXPECT_FALSE(bar->label(key).second->isVisible()) << key;
    }
}

// Without setData() there is no reference to choose a length from, so neither a zoom step nor
// show(true) creates an item. Callers must expect null from bar() and label() until then.
TEST_F(ScaleBar, ZoomStepsBeforeAnyScaleDoNothing)
{
    OverlayScene scene(800, 600);
    Massstab2 bar(&scene, nullptr);
    scene.zoomTo(0.5f);
    bar.show(true);
    EXPECT_EQ(bar.bar(), nullptr);
    EXPECT_EQ(bar.label(0).first, nullptr);
    EXPECT_TRUE(scene.items().isEmpty());
}

TEST_F(ScaleBar, OverlappingLabelsHideAndComeBack)
{
    // 100 km over 2 map pixels: even the longest candidate stays short, so the labels
    // crowd together as the map zooms out.
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 2, 100, 1);
    // The pairs are fetched once, so the test also relies on the bar keeping its label items
    // through the steps. The longest candidate, 3200 km, is 64 pixels at zoom 1, 128 at zoom 2 and
    // about 3.6 at the smallest zoom, so it fits every time and only the gaps between the labels
    // change.
    const auto zero = bar->label(0);
    const auto half = bar->label(1);
    const auto full = bar->label(2);
    // The label at the bar's end is the one that stays; the other two give way to it. Hidden items
    // keep their rectangle, so the overlap can be measured while they are hidden.
    auto overlaps = [&](SimpleTextItem *item) {
        return full.first->sceneBoundingRect().intersects(item->sceneBoundingRect());
    };
    bool halfWasHidden = false;
    bool zeroWasHidden = false;
    QList<float> zooms;
    for (float zoom = 2.0f; zoom > 0.05f; zoom *= 0.8f)
        zooms << zoom;
    // The way back is appended from the last zoom to the first. The start index is taken before
    // the list grows, and the run ends at zoom 2, where both labels must be visible again.
    for (int i = zooms.size() - 1; i >= 0; --i)
        zooms << zooms.at(i);
    for (const float zoom : zooms) {
        SCOPED_TRACE(zoom);
        scene.zoomTo(zoom);
        EXPECT_EQ(half.first->isVisible(), !overlaps(half.first));
        EXPECT_EQ(half.second->isVisible(), half.first->isVisible());
        EXPECT_EQ(zero.first->isVisible(), !overlaps(zero.first));
        EXPECT_EQ(zero.second->isVisible(), zero.first->isVisible());
        halfWasHidden |= !half.first->isVisible();
        zeroWasHidden |= !zero.first->isVisible();
    }
    EXPECT_TRUE(halfWasHidden);
    EXPECT_TRUE(zeroWasHidden);
    EXPECT_TRUE(half.first->isVisible());
    EXPECT_TRUE(zero.first->isVisible());
}

TEST_F(ScaleBar, InformationButtonIsPaintedBesideTheBar)
{
    for (const double s : { 1.0, 1.5 }) {
        SCOPED_TRACE(s);
        services.setScale(s);
        OverlayScene scene(800, 600);
        const auto bar = make(scene, 200, 100, 1);
        ClickItem2 *button = bar->infoItem();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->parentItem(), bar->bar());
        EXPECT_EQ(bar->bar()->infoItem(), button);
        // The button is a child of the bar, so its place is relative: with the bar at (53, 580)
        // for s = 1 it stands at (6, 560) in the scene and moves along with the bar.
        EXPECT_EQ(button->pos(), QPointF(-47 * s, -20 * s));
        EXPECT_EQ(button->pixmap.size(), QSize(int(36 * s), int(30 * s)));
        EXPECT_EQ(button->id, 0);
        // The pixels below are those of the 36 x 30 picture; at s = 1.5 it is 54 x 45.
        if (s != 1.0)
            continue;
        const QImage picture = button->pixmap.toImage();
        EXPECT_EQ(picture.pixelColor(0, 15), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(35, 29), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(1, 15), QColor(60, 120, 180)) << "ring";
        EXPECT_EQ(picture.pixelColor(34, 1), QColor(60, 120, 180)) << "ring";
        EXPECT_EQ(picture.pixelColor(2, 15), QColor(0, 80, 140)) << "inside";
        EXPECT_EQ(picture.pixelColor(33, 27), QColor(0, 80, 140)) << "inside";
        EXPECT_NE(picture.pixelColor(18, 15), QColor(0, 80, 140)) << "the picture in the middle";
    }
}

TEST_F(ScaleBar, InformationButtonFollowsTheProjectionTextAndTheSnapshot)
{
    OverlayScene scene(800, 600);
    Massstab2 bar(&scene, nullptr);
    // An empty text still makes the button, only disabled, and a later text enables it. setData()
    // and show() must go on using this same button, so that a pointer to it stays valid.
    bar.setProjektionText(QString());
    ClickItem2 *button = bar.infoItem();
    ASSERT_TRUE(button) << "made by the projection text, before any scale";
    EXPECT_FALSE(button->isEnabled());
    bar.setProjektionText(QStringLiteral("L"));
    EXPECT_TRUE(button->isEnabled());
    bar.setData(200, 100);
    bar.show(true);
    EXPECT_EQ(bar.infoItem(), button);
    EXPECT_TRUE(button->isVisible());
    bar.bar()->setPaintInfo(false);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(bar.bar()->paintInfo());
    bar.bar()->setPaintInfo(true);
    EXPECT_TRUE(button->isVisible());
    bar.setProjektionText(QString());
    EXPECT_FALSE(button->isEnabled());

    MassstabItem lone;
    lone.setPaintInfo(false);
    EXPECT_TRUE(lone.paintInfo()) << "without a button nothing changes";
}

TEST_F(ScaleBar, AClickShowsTheProjectionAsPlainText)
{
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 200, 100, 1);
    // The text carries bold tags because a message box left to its automatic format would take
    // them as rich text and swallow them.
    bar->setProjektionText(QStringLiteral("<b>Winkeltreue</b> Projektion"));
    // The answerer must exist before the click: the box opens inside the emit, and the checks
    // follow straight after it.
    BoxAnswerer answerer({ QMessageBox::Ok });
    emit bar->infoItem()->signalClicked(0);
    ASSERT_EQ(answerer.titles.size(), 1);
    EXPECT_EQ(answerer.titles.first(), QStringLiteral("Kartenprojektion"));
    EXPECT_EQ(answerer.texts.first(), QStringLiteral("<b>Winkeltreue</b> Projektion"));
    EXPECT_EQ(answerer.formats.first(), Qt::PlainText);
    bar->slotClickedItem(1);
    EXPECT_EQ(answerer.titles.size(), 1) << "other ids show nothing";
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST_F(ScaleBar, MovingAndShorteningTheBarLeavesNoTraces)
{
    OverlayScene scene(800, 600);
    const auto bar = make(scene, 200, 100, 1);
    // Qt reports scene changes when the event loop runs. Pending ones are delivered before the
    // picture starts, and the resize and the zoom step are each followed by a run of their own, so
    // that they are not merged into one repaint.
    QCoreApplication::processEvents();
    IncrementalPicture picture(&scene);
    // Smaller: the bar moves up; then a zoom step shortens it to 150 (limit 293).
    scene.setSceneRect(0, 0, 600, 450);
    QCoreApplication::processEvents();
    scene.zoomTo(1.5f);
    QCoreApplication::processEvents();
    ASSERT_FLOAT_EQ(length(*bar), 150);
    const QImage fresh = IncrementalPicture::fresh(&scene);
    EXPECT_TRUE(picture.image().copy(0, 0, 600, 450) == fresh);
}

} // namespace
