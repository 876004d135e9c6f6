// Entering and leaving the map page, as far as the normal map view is concerned: its
// measuring windows follow the legend, leaving ends its drawing tool and closes the note
// editor, and the 3D window follows the page.
#include "LegendWriter.h"
#include "LegendeManager2.h"
#include "Map3DManager2.h"
#include "Messwerkzeug.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "PanelTestServices.h"
#include "UtilsWidget.h"
#include "VLSkinManager.h"
#include "VLTextEditor2.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WirtschaftTabMenu.h"

#include <QImage>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The control is a member of the derived struct, so it is built after the base constructor has
// installed the services and destroyed before the base destructor withdraws them.
struct LeavingServices : PanelTestServices
{
    VLViewControl control;
};

// A legend with one map entry and, with `symbols`, two measuring symbols: a ruler for the
// layer "Wald" and a pair of compasses for "Acker".
QString writeMeasuringLegend(const QTemporaryDir &folder, const QString &code, bool symbols)
{
    // Each legend line is tab-separated, and its first field also names the picture added for it:
    // "Lineal_M\tWald\t1 km" gets a swatch called "Lineal_M". The code is part of the map entry
    // and of the file name, so two legends can share one folder.
    LegendWriter writer(code);
    QStringList lines = { code + QStringLiteral("_020-000-000_L\tWald\tNatur") };
    if (symbols)
        lines << QStringLiteral("Lineal_M\tWald\t1 km") << QStringLiteral("Zirkel_M\tAcker\t10 km");
    for (const QString &line : lines) {
        writer.addLine(line);
        QImage swatch(40, 20, QImage::Format_RGB32);
        swatch.fill(Qt::darkGreen);
        writer.addPicture(line.section(QLatin1Char('\t'), 0, 0), swatch);
    }
    const QString path = folder.filePath(QStringLiteral("L_%1.kxmaps").arg(code));
    writer.writeFile(path);
    return path;
}

// The order of the fields matters: the services are built before the window that relies on them
// and are destroyed after it. `normal` is the view returned by initialize() and is asserted before
// a test uses it.
class MapPageLeaving : public testing::Test
{
protected:
    void SetUp() override
    {
        window.setViewControl(&services.control);
        normal = services.control.initialize();
        ASSERT_TRUE(normal);
    }

    // Keeps the order of items(), so comparing with an expected list checks the number of windows
    // and their order as well as their visibility.
    QList<bool> windowsShown() const
    {
        QList<bool> out;
        for (const MesswerkzeugItem2 *item : normal->messwerkzeug()->items())
            out << item->isVisible();
        return out;
    }

    LeavingServices services;
    VLSkinManager window{ nullptr, nullptr };
    VLViewObject *normal = nullptr;
};

TEST_F(MapPageLeaving, MeasuringWindowsFollowTheLegendsShownFlags)
{
    Messwerkzeug *tool = normal->messwerkzeug();
    // No legend yet: whatever windows there are stay hidden.
    tool->setMessItem(QPixmap(40, 20), 1);
    tool->showMessItems(true);
    window.showKartenWidgets(true);
    // The list holds one entry, so the window exists; it is hidden although both calls above asked
    // for it to be shown.
    EXPECT_EQ(windowsShown(), QList<bool>({ false }));

    QTemporaryDir folder;
    LegendeManager2 *legend = normal->legendeManager();
    legend->setLegendeFile(QStringLiteral("K1"), writeMeasuringLegend(folder, QStringLiteral("K1"), true), false);
    legend->slotShowLegendeItem({ QStringLiteral("Wald") });
    // The window set by hand has given way to one for each of the legend's two symbols. Stopping
    // here on a wrong count keeps the visibility lists below meaningful.
    ASSERT_EQ(tool->items().size(), 2);
    tool->showMessItems(true);
    window.showKartenWidgets(true);
    EXPECT_EQ(windowsShown(), QList<bool>({ true, false })) << "only the symbol of a shown layer";
    window.showKartenWidgets(false);
    EXPECT_EQ(windowsShown(), QList<bool>({ false, false }));
    // Leaving hid both windows, but coming back shows just the ruler again, so the choice made by
    // the legend survives the round trip.
    window.showKartenWidgets(true);
    EXPECT_EQ(windowsShown(), QList<bool>({ true, false }));

    // A legend without measuring symbols hides every window.
    legend->setLegendeFile(QStringLiteral("K2"), writeMeasuringLegend(folder, QStringLiteral("K2"), false), false);
    ASSERT_TRUE(legend->getMessItemList());
    // Puts one window in place again, so that there is something to hide: the expected result is
    // one hidden window, not an empty list.
    tool->setMessItem(QPixmap(40, 20), 1);
    tool->showMessItems(true);
    window.showKartenWidgets(true);
    EXPECT_EQ(windowsShown(), QList<bool>({ false }));
}

TEST_F(MapPageLeaving, LeavingEndsTheDrawingToolOfTheNormalView)
{
    // `pointer` is true where a paint mode is set or the signature panel is open; either one alone
    // is enough to make leaving go back to the pointer.
    const struct
    {
        const char *name;
        int paintMode;
        bool signaturePanel;
        bool pointer;
    } cases[] = { { "no tool, no signature panel", 0, false, false },
                  { "distance tool", 8, false, true },
                  { "stamp tool", 16, false, true },
                  { "no tool, signature panel open", 0, true, true } };
    window.showKartenWidgets(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        normal->paintManager()->setPaintMode(c.paintMode);
        window.wirtschaftTabMenu()->setVisible(c.signaturePanel);
        // Created after the mode and the panel are set, so it counts just what leaving triggers.
        // idClicked reports clicks; a button that is merely checked by code would not appear here.
        QSignalSpy tools(window.utilsWidget()->toolGroup(), &QButtonGroup::idClicked);
        window.showKartenWidgets(false);
        // Must stop the test on a mismatch, because first() below needs a recorded signal.
        ASSERT_EQ(tools.size(), c.pointer ? 1 : 0);
        if (c.pointer) {
            EXPECT_EQ(tools.first().first().toInt(), int(UtilsWidget::PointerTool));
        }
        // Enters the page again, so that the next case also starts from a shown page.
        window.showKartenWidgets(true);
    }
}

TEST_F(MapPageLeaving, LeavingClosesTheNoteEditor)
{
    NotizWidget note;
    note.document()->setPlainText(QStringLiteral("Rhein"));
    // The note's own editing state is set apart from opening the editor; the last check needs it
    // to see that leaving ends both.
    note.setEditing(true);
    window.editNotizText(&note);
    window.showKartenWidgets(true);
    EXPECT_TRUE(window.textEditor()->isVisible()) << "entering leaves it open";
    window.showKartenWidgets(false);
    EXPECT_FALSE(window.textEditor()->isVisible());
    EXPECT_FALSE(note.isEditing());
}

TEST_F(MapPageLeaving, The3DWindowFollowsThePage)
{
    Map3DManager2 *relief = services.control.map3DManager();
    relief->showRelief(QStringLiteral("K1"));
    window.showKartenWidgets(false);
    EXPECT_FALSE(relief->isWidgetShown());
    window.showKartenWidgets(true);
    EXPECT_TRUE(relief->isWidgetShown());
    // Acts as the click that closes the diagram. The page is then entered again without being
    // left, which must not bring the window back.
    relief->slotClickedItem(1);
    window.showKartenWidgets(true);
    EXPECT_FALSE(relief->isWidgetShown()) << "a closed diagram is not shown again";
}

} // namespace
