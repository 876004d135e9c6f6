// atlas_browser_demo: loads the catalogue of a sample product written by samplegen the way
// the atlas program does, opens the map browser window as the program does after every
// catalogue load, and saves the window as a picture. On the map index (page 1): the
// category strip, the title list of every subtopic, and the chosen subtopic's maps in the
// map title table or on the cover flow. On the subject groups (page 3): the group strip, the
// subtopics of the first group with their map counts, and the same two views. On the
// favourites (5) and the history (6): the title list over the cover flow, after the demo,
// as a user would, marked the first maps of the index as favourites and opened a few.
// With --double-page it shows a double page in the double-page page's large preview
// instead, unpacked first when the product ships it packed (as the program does, the
// archive is unpacked into the product's folder and removed), with the map under the
// middle of its first frame outlined.
//   atlas_browser_demo --product <sample data folder> [--page 1|3|5|6] [--view 0|1] [--size 1305x829]
//                      --png browser.png
//   atlas_browser_demo --product <sample data folder> --double-page [--page-id <page id>] --png page.png
#include "CfScene.h"
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "DemoPictures.h"
#include "DemoProduct.h"
#include "KartenTitelWidget3.h"
#include "MainGraphicsView.h"
#include "MyListModel.h"
#include "PageDoppelseiten2.h"
#include "PageFavoriten2.h"
#include "PageSachgruppen2.h"
#include "PageVerlauf.h"
#include "PageVerzeichnis2.h"
#include "PreviewScene.h"
#include "ProductPictureCommandLine.h"
#include "ProduktFileStructure.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "SamplePages.h"
#include "ThumbnailListModel.h"
#include "Unzip2.h"
#include "VLUbersichtenWidget2.h"
#include "VelmoraResources.h"
#include "ViewsWidgetUi2.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QListView>
#include <QMouseEvent>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

namespace {

// The product file that names the product's colours; its folder holds the pictures.
constexpr int kColourTable = 25;

// The program unpacks the product's thumbnail archives at its first start; the demo does
// the same for an unpacked sample folder, since the catalogue reader knows the double
// pages, and so the subtopics, by their thumbnails.
bool unpackThumbnails(const QString &material)
{
    for (const QString &name : {QStringLiteral("Thumbnails"), QStringLiteral("ThumbnailsSeiten")}) {
        const QDir folder(material);
        const QString archive = folder.filePath(name + QStringLiteral(".zip"));
        if (folder.exists(name) || !QFileInfo::exists(archive))
            continue;
        if (QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), archive,
                                                        QStringLiteral("-d"), material})
            != 0)
            return false;
    }
    return true;
}

// Shows the page in the double-page preview and outlines the map under the middle of its
// first frame; the picture, or an empty picture with the reason in `error`.
QImage previewPicture(VLUbersichtenWidget2 &browser, const QString &pageId, QString *error)
{
    PageDoppelseiten2 *pages = browser.pageDoppelseiten();
    if (QAbstractButton *button = browser.buttonGroup()->button(2))
        button->click();
    Unzip2 unzip;
    pages->setUnzipWorker(&unzip);
    pages->changeMapView(pageId);
    PreviewScene *preview = pages->views()->previewScene();
    auto *view = pages->views()->findChild<QGraphicsView *>(QStringLiteral("previewView"));
    if (!view || !demoWaitFor([&] { return !pages->currentPageId().isEmpty(); }, 60000)) {
        *error = QStringLiteral("the page %1 was not previewed (is it a double page of the product?)").arg(pageId);
        return QImage();
    }
    if (!demoWaitFor([&] { return preview->getMapDimension().first > 0; }, 60000)) {
        *error = QStringLiteral("the page picture was not drawn (is there an OpenGL display?)");
        return QImage();
    }
    demoWaitFor([&] { return !pages->previewTimer() || !pages->previewTimer()->isActive(); }, 5000);
    if (!preview->frames().isEmpty()) {
        const RectangleF r = preview->frames().first().rect;
        const QPoint at = view->mapFromScene(preview->screenPos(QPointF(r.x + r.width / 2, r.y + r.height / 2)));
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }
    QCoreApplication::processEvents();
    QTextStream(stdout) << "atlas_browser_demo: page " << pages->currentPageId() << " with "
                        << preview->frames().size() << " map frames, outlined: "
                        << (preview->mapId().isEmpty() ? QStringLiteral("none") : preview->mapId()) << '\n';
    return grabWithGlScene(&browser, view, preview);
}

// What the demo reads of the page it shows.
struct ShownPage
{
    ContentHelper2 *helper = nullptr;
    QStringList coverFlowIds;
    // The view area, whose cover flow is drawn with OpenGL.
    ViewsWidgetUi2 *views = nullptr;
};

ShownPage shownPage(UbersichtenWidget2 &browser, int page)
{
    switch (page) {
    case 1:
        return {browser.pageVerzeichnis(), browser.pageVerzeichnis()->coverFlowIds(),
                browser.pageVerzeichnis()->views()};
    case 3:
        return {browser.pageSachgruppen(), browser.pageSachgruppen()->coverFlowIds(),
                browser.pageSachgruppen()->views()};
    case 5:
        return {browser.pageFavoriten(), browser.pageFavoriten()->coverFlowIds(),
                browser.pageFavoriten()->findChild<ViewsWidgetUi2 *>()};
    case 6:
        return {browser.pageVerlauf(), browser.pageVerlauf()->coverFlowIds(),
                browser.pageVerlauf()->findChild<ViewsWidgetUi2 *>()};
    default:
        return {};
    }
}

// The user's own lists: the first four maps of the index as favourites, and three of them
// opened, the last one first in the history. The pages follow every change, as in the
// program.
void fillUserLists(VLMapManager &maps, UbersichtenWidget2 &browser)
{
    QObject::connect(&maps, &VLMapManager::signalFavoritenChanged, &browser,
                     [&browser] { browser.pageFavoriten()->initialize(); });
    QObject::connect(&maps, &VLMapManager::signalVerlaufChanged, &browser,
                     [&browser] { browser.pageVerlauf()->initialize(); });
    QStringList mapIds;
    for (const QString &id : browser.pageVerzeichnis()->coverFlowIds()) {
        const QString mapId = id.section(QLatin1Char('#'), 0, 0);
        if (!mapIds.contains(mapId))
            mapIds << mapId;
    }
    for (const QString &mapId : mapIds.mid(0, 4))
        maps.addToFavoriten(mapId);
    for (const QString &mapId : mapIds.mid(1, 3))
        maps.addToVerlauf(mapId);
}

} // namespace

int main(int argc, char **argv)
{
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    ProductPictureCommandLine commandLine(QStringLiteral("Draws the map browser on a page of a sample product."));
    const QCommandLineOption pageOption(
        QStringLiteral("page"), QStringLiteral("1 map index (default), 3 subject groups, 5 favourites, 6 history."),
        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption viewOption(
        QStringLiteral("view"),
        QStringLiteral("0 map title table (default), 1 cover flow; favourites and history show the cover flow."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1305x829)."),
                                        QStringLiteral("wxh"), QStringLiteral("1305x829"));
    const QCommandLineOption previewOption(QStringLiteral("double-page"),
                                           QStringLiteral("Show a double page in the large preview."));
    const QCommandLineOption pageIdOption(
        QStringLiteral("page-id"), QStringLiteral("The double page (default: the page the sample ships packed)."),
        QStringLiteral("page id"), SamplePages::packedPage(SampleAtlas::atlasId()));
    commandLine.process(app, {pageOption, viewOption, sizeOption, previewOption, pageIdOption});
    const bool wantsPage = commandLine.isSet(previewOption);
    const DemoFailure fail(QStringLiteral("atlas_browser_demo"));
    const int pageId = commandLine.value(pageOption).toInt();
    int view = commandLine.value(viewOption).toInt();
    const QStringList size = commandLine.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if ((view != 0 && view != 1) || size.size() != 2 || width < 400 || height < 300 || width > 8192 || height > 8192)
        return fail(QStringLiteral("--view wants 0 or 1, --size WIDTHxHEIGHT"));
    if (pageId != 1 && pageId != 3 && pageId != 5 && pageId != 6)
        return fail(QStringLiteral("--page wants 1, 3, 5 or 6"));
    // The favourites and history pages have no map title table.
    if (pageId >= 5)
        view = 1;

    const QString dataFolder = commandLine.productFolder();
    const SampleLayout layout(dataFolder);
    DemoProduct product;
    if (!unpackThumbnails(underData(dataFolder, ProduktFileStructure::defaultMaterialPath())))
        return fail(QStringLiteral("cannot unpack the thumbnail archives"));
    if (!product.load(dataFolder))
        return fail(QStringLiteral("the catalogue did not load"));

    VLUbersichtenWidget2 browser;
    browser.setMapManager(&product.maps);
    browser.initialize(1);
    if (wantsPage) {
        if (browser.pageVerzeichnis()->coverFlowIds().isEmpty())
            return fail(QStringLiteral("the map index holds no maps"));
        browser.resize(width, height);
        browser.show();
        QString error;
        const QImage picture = previewPicture(browser, commandLine.value(pageIdOption), &error);
        if (picture.isNull())
            return fail(error);
        if (!picture.save(commandLine.pictureFile(), "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
        return 0;
    }
    if (pageId >= 5)
        fillUserLists(product.maps, browser);
    if (QAbstractButton *button = browser.buttonGroup()->button(pageId))
        button->click();
    const ShownPage shown = shownPage(browser, pageId);
    ContentHelper2 *page = shown.helper;
    if (shown.coverFlowIds.isEmpty())
        return fail(QStringLiteral("page %1 holds no maps").arg(pageId));
    CfScene *scene = page->scene();
    scene->setResourcenPath(QFileInfo(layout.productThemeFile(SampleAtlas::atlasId(), kColourTable)).path());
    browser.resize(width, height);
    browser.show();
    if (page->views() && pageId < 5) {
        page->viewSelection(view);
        page->views()->initialize(view);
    }

    if (view == 1) {
        const QString chosen = page->currentUnterthemaId();
        const QString front = !chosen.isEmpty()              ? chosen
                              : !page->currentId().isEmpty() ? page->currentId()
                                                             : shown.coverFlowIds.first();
        scene->goToFrame(front);
        if (!demoWaitFor([&] { return scene->frontIndex() >= 0 && !scene->isActiveCFTimer(CfScene::RepaintTimer); },
                         60000))
            return fail(QStringLiteral("the wheel did not come to rest (is there an OpenGL display?)"));
    } else {
        ThumbnailListModel *thumbnails = page->ktWidget()->thumbnailModel();
        const bool arrived = demoWaitFor(
            [thumbnails] {
                for (ThumbnailItem *cell : thumbnails->items())
                    if (cell->thumbnail.isNull())
                        return false;
                return true;
            },
            60000);
        if (!arrived)
            return fail(QStringLiteral("the thumbnails did not arrive"));
    }
    app.processEvents();
    const QImage picture = grabWithWheel(&browser, shown.views->sceneView(), scene);
    if (!picture.save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream(stdout) << "atlas_browser_demo: " << shown.coverFlowIds.size() << " maps on page " << pageId << ", "
                        << page->table()->model()->rowCount() << " titles -> " << commandLine.pictureFile() << '\n';
    return 0;
}
