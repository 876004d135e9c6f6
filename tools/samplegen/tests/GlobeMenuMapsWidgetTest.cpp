// The sample edition's map list as the globe's main menu shows it: the generator's list read
// by the engine's own parser fills the map tab.
#include "CG3D_Engine.h"
#include "CQtTabDialog.h"
#include "GlobeServerMapList.h"
#include "GlobeServerPlaces.h"
#include "SmallSampleTest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>

namespace {

using GlobeMenuMaps = SmallSampleTest;

// Follows the map list from the generated XML file to the widgets. The engine parses the bytes,
// the tab dialog is given that engine and fills its table and topic box, and the test reads both
// back as plain strings. The engine must be parsed and set before the table is filled.
TEST_F(GlobeMenuMaps, TheSampleMapsFillTheMapTab)
{
    QFile list(QDir(GlobeServerPlaces::folder(root()))
                   .filePath(QStringLiteral("mapxml/%1.xml").arg(GlobeServerMapList::isbn())));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray xml = list.readAll();
    QTemporaryDir work;
    CG3D_Engine engine;
    // The engine gets a temporary folder of its own before it parses, so the test does not depend
    // on a preset path.
    engine.mPaths.mTemp = work.path().toStdString();
    engine.ParseMapXml(xml.constData(), unsigned(xml.size()));

    QWidget main;
    // Declared before the dialog so that it is destroyed after it; in the other order the parent
    // would delete a child that lives on the stack.
    CQtTabDialog menu(&main);
    menu.SetEngine(&engine);
    menu.Init(nullptr);
    menu.FillMapTable(100000);
    QTableWidget *table = menu.Ui().VelmoraMapsTableWidgetA;
    QStringList rows;
    // Joins the first two columns with a space, so "12-1a" and "Welt – physisch" become one
    // string, and the comparison covers row order and count too.
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + QLatin1Char(' ') + table->item(row, 1)->text();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("12-1a Welt – physisch"), QStringLiteral("20-1 Deutschland – Städte")}))
        << "the night side of page 12 is a phase of its map, no row";
    QStringList topics;
    for (int i = 0; i < menu.Ui().themenBox->count(); ++i)
        topics << menu.Ui().themenBox->itemText(i);
    EXPECT_EQ(topics, (QStringList{QStringLiteral("Alle"), QStringLiteral("Physische Karten"),
                                   QStringLiteral("Politische Karten")}));
}

} // namespace
