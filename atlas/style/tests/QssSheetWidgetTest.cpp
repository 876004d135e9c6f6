// The generated sheets as Qt reads them: set on the application over one widget of every
// styled kind, and as the sheets of single widgets, no text may be refused by the parser.
#include "QssSkin.h"
#include "SCol.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStringList>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

// The two tool-button classes the sheet addresses by class name.
class Iconbutton : public QToolButton
{
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

// Type selectors in a sheet match the name in the meta-object. Without Q_OBJECT that would remain
// QToolButton, and rules for MenuButton would pass this class by. The macro is also why the
// generated .moc is included at the end.
class MenuButton : public QToolButton
{
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

namespace {

// Lives outside the fixture because a Qt message handler is a plain function and carries no object
// with it.
QStringList parserWarnings;

void collectParserWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Messages without these words are dropped while a test runs; they are not handed on to the
    // previous handler.
    if (message.contains(QLatin1String("Could not parse")) || message.contains(QLatin1String("QCssParser")))
        parserWarnings.append(message);
}

class QssSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SCol::reset();
        // The colour table is shared state, so it is emptied, filled with the fixture's colours
        // and then overlaid with the one translucent entry.
        SCol::init(fixtureColourTable(), false);
        // A translucent colour brings the rgba form into the sheet as well.
        SCol::init(files.write("141\t14,1,200,128\n"), true);
        // Emptied before the handler goes in, so warnings left by an earlier test do not count.
        parserWarnings.clear();
        previousHandler = qInstallMessageHandler(collectParserWarnings);
    }

    void TearDown() override
    {
        // The handler is put back before the application sheet is cleared, so the clearing itself
        // is not watched. The sheet belongs to the application and would otherwise style the
        // widgets of later tests.
        qInstallMessageHandler(previousHandler);
        qApp->setStyleSheet(QString());
        SCol::reset();
    }

    // Polishes every widget below `root`, which makes Qt parse the sheets that reach it.
    static void polish(QWidget *root)
    {
        root->show();
        root->ensurePolished();
        // The search goes through all levels, and ensurePolished also reaches children that are
        // not visible. The events are processed afterwards so that pending layout and paint work
        // runs while warnings are still collected.
        for (QWidget *child : root->findChildren<QWidget *>())
            child->ensurePolished();
        QApplication::processEvents();
    }

    ColourFiles files;
    QtMessageHandler previousHandler = nullptr;
};

template<typename W>
W *add(QWidget *parent, const char *name = nullptr)
{
    // The parent owns the new widget, and it must already have a layout, which is used below
    // without a check.
    auto *widget = new W(parent);
    if (name)
        widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}

TEST_F(QssSheetTest, ApplicationSheetParsesOverEveryStyledKind)
{
    for (double scale : {1.0, 1.5}) {
        // Set up before the sheet is built further down, since the sizes in its text depend on the
        // scale.
        ScaleServices services(scale);
        QWidget window;
        window.setObjectName(QStringLiteral("centralwidget"));
        new QVBoxLayout(&window);
        add<QLabel>(&window, "lblLogoBar")->setText(QStringLiteral("Atlas"));
        add<QWidget>(&window, "topBarWidget");
        auto *splitter = add<QSplitter>(&window);
        splitter->addWidget(new QLabel(QStringLiteral("links")));
        splitter->addWidget(new QLabel(QStringLiteral("rechts")));
        auto *tree = add<QTreeWidget>(&window, "tree");
        auto *item = new QTreeWidgetItem(tree, {QStringLiteral("Ebene")});
        item->setCheckState(0, Qt::Checked);
        new QTreeWidgetItem(item, {QStringLiteral("Unterebene")});
        // A second tree without an object name: rules tied to a name skip it, so the general tree
        // rules get a widget too.
        auto *plainTree = add<QTreeWidget>(&window);
        new QTreeWidgetItem(plainTree, {QStringLiteral("aus")});
        plainTree->topLevelItem(0)->setDisabled(true);
        add<QTreeWidget>(&window, "treeWidget")->header()->show();
        add<QTreeWidget>(&window, "tvAllMaps");
        // Gets a layout of its own, as add needs one on the slider's parent.
        auto *zoom = add<QWidget>(&window, "zoomwidget");
        new QVBoxLayout(zoom);
        add<QSlider>(zoom)->setOrientation(Qt::Vertical);
        add<QCheckBox>(&window)->setText(QStringLiteral("Legende"));
        add<QRadioButton>(&window)->setText(QStringLiteral("Karte"));
        add<Iconbutton>(&window)->setCheckable(true);
        add<MenuButton>(&window)->setEnabled(false);
        add<QComboBox>(&window)->addItems({QStringLiteral("a"), QStringLiteral("b")});
        add<QLineEdit>(&window);
        // A menu is a popup window of its own, so it stays out of the layout and is polished and
        // hidden separately.
        auto *menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Drucken"))->setCheckable(true);

        qApp->setStyleSheet(QssSkin::skinString(QString()));
        polish(&window);
        polish(menu);
        menu->hide();
        // Colours are read when drawn: a disabled tree item reads its rule's colour.
        window.grab();
        EXPECT_TRUE(parserWarnings.isEmpty()) << parserWarnings.join(QLatin1Char('\n')).toStdString();
        // Cleared while the window still exists, so the next scale starts with unstyled widgets.
        qApp->setStyleSheet(QString());
    }
}

TEST_F(QssSheetTest, FragmentsParseAsWidgetSheets)
{
    // A fractional scale brings sizes such as 3 × 1.25 = 3.75px before the parser.
    ScaleServices services(1.25);
    struct Case
    {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        // Filled when the table is built, so the colours and the scale have to be in place before
        // it.
        QString sheet;
    };
    const Case cases[] = {
        {"combobox", [](QWidget *p) { return add<QComboBox>(p); }, QssSkin::combobox(QString())},
        {"menu", [](QWidget *p) { return new QMenu(p); }, QssSkin::menu()},
        {"lineEdit", [](QWidget *p) { return add<QLineEdit>(p); }, QssSkin::lineEdit(110, 103)},
        {"gradient lineEdit", [](QWidget *p) { return add<QLineEdit>(p); },
         QssSkin::lineEdit(110, 160, 170, QPoint(0, 1), QPoint(0, 0))},
        {"searchLine", [](QWidget *p) { return add<QLineEdit>(p); }, QssSkin::searchLine()},
        {"progressBar", [](QWidget *p) { return add<QProgressBar>(p); }, QssSkin::progressBar()},
        {"pushbutton", [](QWidget *p) { return add<QPushButton>(p); }, QssSkin::pushbutton()},
        {"dialogButtonBox", [](QWidget *p) { return add<QDialogButtonBox>(p); },
         QssSkin::dialogButtonBox() + QssSkin::pushbutton()},
        {"spinbox", [](QWidget *p) { return add<QSpinBox>(p); }, QssSkin::spinbox()},
        {"label", [](QWidget *p) { return add<QLabel>(p); }, QssSkin::labelMsg()},
        {"chapter", [](QWidget *p) { return add<QLabel>(p); }, QssSkin::chapter(1.25)},
        {"gradient", [](QWidget *p) { return add<QWidget>(p); },
         QssSkin::bkgGradient(140, 141, QPoint(0, 0), QPoint(1, 0))},
        {"scroll bars", [](QWidget *p) { return add<QScrollBar>(p); },
         QssSkin::scrollBarVertical() + QssSkin::scrollBarHorizontal()},
    };
    // The watch itself: a sheet Qt refuses is seen.
    {
        QLabel label;
        // The closing brace is left out on purpose. If Qt's wording changed and the handler no
        // longer recognised it, the cases below would pass unseen; this check fails instead.
        label.setStyleSheet(QStringLiteral("QLabel { color: red; "));
        polish(&label);
        EXPECT_FALSE(parserWarnings.isEmpty()) << "a broken sheet went unnoticed";
    }
    for (const Case &c : cases) {
        // Removes the deliberate warning above and whatever the case before has left.
        parserWarnings.clear();
        QWidget window;
        new QVBoxLayout(&window);
        QWidget *widget = c.make(&window);
        // Set on the widget itself because the gradient is a bare declaration without a selector,
        // a form Qt accepts in the sheet of a single widget.
        widget->setStyleSheet(c.sheet);
        polish(&window);
        // Shows the widget in its own right, which matters for the menu: showing the window does
        // not open it.
        polish(widget);
        EXPECT_TRUE(parserWarnings.isEmpty()) << c.name << ": " << parserWarnings.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

#include "QssSheetWidgetTest.moc"
