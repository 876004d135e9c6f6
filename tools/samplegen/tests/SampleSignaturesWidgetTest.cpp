// The sample product's signatures as the generator writes them: both files lie where the
// product looks for them, every signature decodes, every group but "Items" gets a panel
// page with a row per signature, and pin-like signs are anchored at their foot.
#include "Application.h"
#include "LegendePage.h"
#include "PsdLayerInfoQt.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "SignaturenGruppe.h"
#include "TestServices.h"
#include "VLMainWidgetBasis.h"
#include "VelmoraResources.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"

#include "SmallSampleTest.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QRect>

namespace {

// Loads the generated signature description and its pictures through WirtschaftManager and checks
// what the program makes of them. The first test does so inside a full main widget, once per
// language, and compares the manager's groups with the combo box and the panel pages built from
// them. The second needs just the manager and looks at the anchor points of three known signs. The
// sample run comes from the base fixture, and the resources are initialised before it starts.
class SampleSignatures : public SmallSampleTest
{
protected:
    static void SetUpTestSuite()
    {
        initVelmoraResources();
        // This static function hides the base's one of the same name, and googletest calls only
        // the one it finds on the fixture, so the base's must be called here.
        SmallSampleTest::SetUpTestSuite();
    }
};

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueRect(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Starts as a null rectangle, which a union ignores, so the first visible pixel sets the box.
    // Pixels at (2, 3) and (5, 4) give a box at (2, 3), 4 wide and 2 high. A fully transparent
    // picture returns the null rectangle, with width and height 0.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

} // namespace

TEST_F(SampleSignatures, EverySignatureDecodesAndEveryGroupButItemsGetsAPage)
{
    const SampleLayout layout(root());
    const QString xml = layout.productThemeFile(SampleAtlas::atlasId(), 11);
    const QString pictures = layout.productThemeFile(SampleAtlas::atlasId(), 12);
    ASSERT_EQ(QFileInfo(xml).fileName(), QStringLiteral("vlicon.xml"));
    ASSERT_TRUE(QFileInfo::exists(xml)) << xml.toStdString();
    ASSERT_TRUE(QFileInfo::exists(pictures)) << pictures.toStdString();

    for (const char *language : {"de", "en"}) {
        SCOPED_TRACE(language);
        // Set before the services and the frame are built, so that each pass constructs them
        // afresh under its own language.
        ASSERT_TRUE(Application::setLanguage(QLatin1String(language)));
        TestServices services;
        VLMainWidgetBasis frame(QStringLiteral("VLSkinManager"));
        WirtschaftManager *manager = frame.wirtschaftManager();
        manager->initialize();
        manager->setSignatureFile(xml, pictures);

        const QMap<int, SignaturenGruppe *> &groups = manager->groups();
        // Also guards the last() below, which must not be called on an empty map.
        ASSERT_GE(groups.size(), 4);
        // A QMap is sorted by key, so this is the group with the highest number. Its title is the
        // same in both languages, which lets the loop below recognise it by name.
        EXPECT_EQ(groups.last()->titel, QStringLiteral("Items"));
        EXPECT_EQ(frame.wirtschaftTabMenu()->combobox()->count(), groups.size() - 1);
        // Relies on the keys running from 0 without gaps, as value() returns a null pointer for a
        // missing one. With "Items" last, the key of each other group is also its index in the
        // combo box and the number in its page name.
        for (int i = 0; i < groups.size(); ++i) {
            const SignaturenGruppe *group = groups.value(i);
            SCOPED_TRACE(group->titel.toStdString());
            EXPECT_FALSE(group->titel.isEmpty());
            ASSERT_FALSE(group->items.isEmpty());
            for (const PsdLayerInfoQt *entry : group->items) {
                EXPECT_FALSE(entry->picture.isNull()) << entry->text.toStdString();
                EXPECT_FALSE(entry->text.isEmpty());
            }
            LegendePage *page = frame.wirtschaftPage(QStringLiteral("page_item%1").arg(i));
            if (group->titel == QLatin1String("Items")) {
                EXPECT_EQ(page, nullptr);
                for (const PsdLayerInfoQt *entry : group->items) {
                    // The search results pick a place's category picture from this group by its
                    // code.
                    EXPECT_GT(entry->sigcode, 0) << entry->text.toStdString();
                    // The search window shrinks the whole picture to 16 pixels: a sign
                    // that fills little of it shows as a dot.
                    const QRect sign = opaqueRect(entry->picture.toImage());
                    // The longer side must reach 70 percent of the picture's height, written in
                    // whole numbers: at a height of 96, 68 pixels pass (680 >= 672) and 67 do not
                    // (670). An empty picture fails with 0.
                    EXPECT_GE(qMax(sign.width(), sign.height()) * 10, entry->picture.height() * 7)
                        << entry->text.toStdString();
                }
                // "Items" has neither a page nor a combo box entry, so the checks below do not
                // apply to it.
                continue;
            }
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->rows().size(), group->items.size());
            EXPECT_EQ(frame.wirtschaftTabMenu()->combobox()->itemText(i), group->titel);
            // Cropped: every sign was drawn with margins on its canvas.
            for (const PsdLayerInfoQt *entry : group->items)
                EXPECT_LT(entry->picture.width(), 96) << entry->text.toStdString();
        }
    }
    // The loop leaves the application in English, and the setting outlives this test.
    Application::setLanguage(QStringLiteral("de"));
}

TEST_F(SampleSignatures, PinsAreAnchoredAtTheirFootAndRoundSignsAtTheirCentre)
{
    const SampleLayout layout(root());
    // The group and its signs are looked up by their German names below, so the language must be
    // set before the file is loaded.
    ASSERT_TRUE(Application::setLanguage(QStringLiteral("de")));
    WirtschaftManager manager;
    manager.setSignatureFile(layout.productThemeFile(SampleAtlas::atlasId(), 11),
                             layout.productThemeFile(SampleAtlas::atlasId(), 12));
    const SignaturenGruppe *energy = manager.signaturenGruppe(QStringLiteral("Bergbau und Energie"));
    ASSERT_NE(energy, nullptr);
    int checked = 0;
    for (const PsdLayerInfoQt *entry : energy->items) {
        SCOPED_TRACE(entry->text.toStdString());
        // "Erdöl" needs QStringLiteral: QLatin1String would take the two UTF-8 bytes of the ö for
        // two characters and never match.
        if (entry->text == QStringLiteral("Erdöl") || entry->text == QLatin1String("Windkraft")) {
            EXPECT_NEAR(entry->anchorPoint.x(), 0.5, 0.1);
            // The anchor is a fraction of the picture, with y counted upwards from the bottom
            // edge: the foot lies near 0, the centre at 0.5.
            EXPECT_LT(entry->anchorPoint.y(), 0.1);
            ++checked;
        } else if (entry->text == QLatin1String("Steinkohle")) {
            EXPECT_NEAR(entry->anchorPoint.x(), 0.5, 0.1);
            EXPECT_NEAR(entry->anchorPoint.y(), 0.5, 0.1);
            ++checked;
        }
    }
    // Makes sure the three signs were really met; a renamed one would match neither branch and go
    // unchecked.
    EXPECT_EQ(checked, 3);
}
