#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class Button;
class ClickLabel;
class PageSzenen2;
class SzenenDetailsWidget;
class QDialog;
class QLayout;
class VLPsdManager;

namespace Ui {
class ProxyAuthentication;
class ProxySettingWidget;
class VLNetworkInfo;
class VLNetworkWidget;
class EbenenPage;
class LegendePage;
class VLLegendeWidget;
class VLTabMenu;
class WirtschaftTabMenu;
class Ebenenansicht;
class HeaderWidget;
class HeaderWidgetV;
class HomeWidget;
class KartenDLWidget3;
class KartenTitelWidget3;
class LanguageSelection;
class LocationDialog;
class LocationSelection;
class TableWidgetUi2;
class UbersichtenWidget2;
class PageVerzeichnis2;
class PageSachgruppen2;
class PageFavoriten2;
class PageVerlauf;
class ViewSelection;
class ViewsWidgetUi2;
class VLOptionen2;
class WidgetSelection;
class SzeneInputWidget2;
class PaletteWidget;
class FontUtilsWidget;
class VLTextEditor2;
class VLRichTextEdit2;
class VLLocatorWidget2;
class Legendeansicht;
class ResultLegende;
class ResultWidget5;
class Toolbar;
class UtilsWidget;
class VLMainWidget;
class ZoomWidget;
class Map3DWidget;
class Map3DToolbar;
class VLTimelineWidget;
class LektionenWidget;
class LektionWidget;
class PageProdukte;
class ProduktSelectWidget;
class ProduktWidget2;
class Produktansicht;
}

// The platform's directory separator, for joining folder and file names.
extern const QString SEP;
// The debug log file the "-logvl" switch asks for.
extern const QString LOG_FILE;
// One tab: the field separator of the tab-separated content files.
extern const QString TAB;

// Gives the generated forms the program's look once their set-up has run: each form's
// owner calls `MyUI::instance()->initUi(ui)` and passes its layouts to `adaptLayout`.
//
// The overloads are declared here for every form, but their bodies (and that of
// `setButton`) are compiled into the library that owns the form or the button, so this
// library links no panel library. The bodies of `setPixmap` live with ClickLabel in
// atlas_app.
class MyUI : public QObject
{
    Q_OBJECT

public:
    explicit MyUI(QObject *parent = nullptr);

    static MyUI *createInstance();
    // The process-wide object, made on the first call from whichever thread.
    static MyUI *instance();

    // Panel title bars; both take their pictures from the platform's image manager.
    void initUi(Ui::HeaderWidget *ui);
    void initUiApp(Ui::HeaderWidget *ui);
    void initUi(Ui::HeaderWidgetV *ui);
    void initUi(Ui::LanguageSelection *ui);
    // The map browser's map title table and title list panel.
    void initUi(Ui::KartenTitelWidget3 *ui);
    void initUi(Ui::TableWidgetUi2 *ui);
    // A browser page's view area and its view switch.
    void initUi(Ui::ViewsWidgetUi2 *ui);
    void initUi(Ui::ViewSelection *ui);
    // The map browser window's window buttons and its map-index page.
    void initUi(Ui::UbersichtenWidget2 *ui);
    void initUi(Ui::PageVerzeichnis2 *ui);
    void initUi(Ui::PageSachgruppen2 *ui);
    void initUi(Ui::PageFavoriten2 *ui);
    void initUi(Ui::PageVerlauf *ui);
    // The panel chooser, the federal-state choice and its dialog, the home panel and the
    // options page.
    void initUi(Ui::WidgetSelection *ui);
    // The scene save panel.
    void initUi(Ui::SzeneInputWidget2 *ui);
    // The scenes page and its details panel, built in code: styled through the built
    // widgets, the page's scene tree last.
    void initUi(PageSzenen2 *page);
    void initUi(SzenenDetailsWidget *details);
    void initUi(Ui::PaletteWidget *ui);
    void initUi(Ui::FontUtilsWidget *ui);
    void initUi(Ui::VLTextEditor2 *ui);
    // The rich-text editor; `toggling` holds its checkable format buttons.
    void initUi(Ui::VLRichTextEdit2 *ui, const QList<Button *> &toggling);
    void initUi(Ui::LocationSelection *ui);
    void initUi(Ui::LocationDialog *ui);
    void initUi(Ui::HomeWidget *ui);
    void initUi(Ui::VLOptionen2 *ui);
    // Layer and legend panels.
    void initUi(Ui::EbenenPage *ui);
    void initUi(Ui::LegendePage *ui);
    void initUi(Ui::VLTabMenu *ui);
    void initUi(Ui::VLLegendeWidget *ui);
    void initUi(Ui::VLLocatorWidget2 *ui);
    // The signature panel; its four size buttons show one picture at growing sizes.
    void initUi(Ui::WirtschaftTabMenu *ui);
    // The main window's logo bar, help button and search line.
    void initUi(Ui::VLMainWidget *ui);
    // The proxy settings form of the options page's network page.
    void initUi(Ui::ProxySettingWidget *ui);
    // The network settings window around the proxy form.
    void initUi(Ui::VLNetworkWidget *ui);
    // The proxy log-in dialog (`dialog` carries the form) and the connection dialog.
    void initUi(Ui::ProxyAuthentication *ui, QDialog *dialog);
    void initUi(Ui::VLNetworkInfo *ui);
    // The layer row, the legend row and the search legend.
    void initUi(Ui::Ebenenansicht *ui);
    void initUi(Ui::Legendeansicht *ui);
    void initUi(Ui::ResultLegende *ui);
    // The search window: backgrounds, search line, texts, close and legend buttons and the
    // map-type swatches.
    void initUi(Ui::ResultWidget5 *ui);
    // The map toolbar's title bar, frame colours and the pictures of its fifteen buttons.
    void initUi(Ui::Toolbar *ui);
    // The tools and zoom panels: frame colours and the pictures of their cells.
    void initUi(Ui::UtilsWidget *ui);
    void initUi(Ui::ZoomWidget *ui);
    // The relief window, its toolbar and the time line of map variants: frame colours,
    // title bars and the toolbar's pictures.
    void initUi(Ui::Map3DWidget *ui);
    void initUi(Ui::Map3DToolbar *ui);
    void initUi(Ui::VLTimelineWidget *ui);
    // The lesson chooser and the lesson window of the exercises.
    void initUi(Ui::LektionenWidget *ui);
    void initUi(Ui::LektionWidget *ui);
    // The downloads page of the home panel.
    void initUi(Ui::KartenDLWidget3 *ui);
    // The map browser's products page.
    void initUi(Ui::PageProdukte *ui);
    // The start-up product chooser, its list and the product card.
    void initUi(Ui::ProduktSelectWidget *ui);
    void initUi(Ui::ProduktWidget2 *ui);
    void initUi(Ui::Produktansicht *ui);

    // The sheets of the home panel's and the options page's roots. Their owners set them
    // before building their children as well as in `initUi`: children made under a parent
    // that has a sheet take it on as they are made, where a sheet set on a finished tree
    // walks and restyles every widget below it once more.
    static QString homePanelSheet();
    static QString optionsPageSheet();
    // Sets the sheet unless the widget carries that text already (setting it again would
    // only restyle the widget and everything below it).
    static void setStyleSheet(QWidget *widget, const QString &sheet);

    // Multiplies spacing and margins of each layout by the display scale, truncated.
    // A style-default spacing (−1) stays negative.
    static void adaptLayout(const QList<QLayout *> &layouts);

    // The button's main picture: the file when a path is given (at its own size), else
    // the built-in image of that name at half scale. A null button is left alone.
    void setButton(Button *button, const QString &name, const QString &file);
    // The colours most text buttons of the panels share.
    static void setStandardColours(Button *button);
    // The label's picture: a built-in image by name, or an image by its value.
    void setPixmap(ClickLabel *label, const QString &name);
    void setPixmap(ClickLabel *label, int value);

    // A swatch of the colour; with a border, framed in black.
    static QPixmap pixmap(const QColor &colour, const QSize &size, int border);
    // The picture at 60 % opacity.
    QPixmap drawButton(const QPixmap &image);
    // The picture centred on a transparent canvas of the size, cut where it is larger.
    QPixmap drawButton(const QSize &size, const QPixmap &image);

    // The running product's image manager, or the application's before a product runs.
    static VLPsdManager *productImages();
    // The platform's: the application's before the product runs, the product's after.
    static VLPsdManager *platformImages();
};
