// scenebrowser_demo: opens the scenes page of the map browser on the scenes supplied with
// a sample product written by samplegen, clicks the first scene as a user would, and saves
// the page as a picture: the tree (folders first, each scene with its atlas's icon) beside
// the details panel with the scene's preview, atlas, title and description.
//   scenebrowser_demo --product <sample data folder> [--size 960x600] --png scenes.png
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "DemoProduct.h"
#include "PageSzenen2.h"
#include "PlattformFileStructure.h"
#include "ProductPictureCommandLine.h"
#include "Szene.h"
#include "SzenenDetailsWidget.h"
#include "VLProduktManager2.h"
#include "VelmoraResources.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

namespace {

// The sample product as the scenes page sees it: its folders, its scene-file manager and
// the product list that names its atlas.
class ScenesDemoProduct : public DemoProduct
{
public:
    ProduktFileStructure *productFiles() override { return &files; }
    QString productAtlasId() const override { return files.atlasId(); }
    QString titelFromAId(const QString &atlasId) const override { return products.titelFromAId(atlasId); }

    Szene szene { nullptr, nullptr };
    VLProduktManager2 products;
};

QTreeWidgetItem *firstScene(QTreeWidgetItem *item)
{
    if (!item->data(0, PageSzenen2::FolderRole).toBool() && !item->data(0, PageSzenen2::PathRole).toString().isEmpty())
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem *found = firstScene(item->child(i)))
            return found;
    }
    return nullptr;
}

void outline(QTreeWidgetItem *item, int depth, QTextStream &out)
{
    const bool folder = item->data(0, PageSzenen2::FolderRole).toBool();
    out << QString(depth * 2, QLatin1Char(' ')) << item->text(0) << (folder ? "/" : "") << '\n';
    for (int i = 0; i < item->childCount(); ++i)
        outline(item->child(i), depth + 1, out);
}

} // namespace

int main(int argc, char **argv)
{
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    ProductPictureCommandLine commandLine(QStringLiteral("Draws the scenes page on a sample product's supplied scenes."));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Page size (default 960x600)."),
                                        QStringLiteral("wxh"), QStringLiteral("960x600"));
    commandLine.process(app, {sizeOption});
    const DemoFailure fail(QStringLiteral("scenebrowser_demo"));
    const QStringList size = commandLine.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width < 400 || height < 300 || width > 8192 || height > 8192)
        return fail(QStringLiteral("--size wants WIDTHxHEIGHT"));
    const QString dataFolder = QFileInfo(commandLine.productFolder()).absoluteFilePath();
    if (!QFileInfo(dataFolder).isDir())
        return fail(QStringLiteral("no sample data folder at %1").arg(dataFolder));

    // The sample data folder plays the shared public folder (its themes with the scene
    // icons); the own scenes go to a folder of the demo's, never the user's documents.
    QTemporaryDir roots;
    if (!roots.isValid())
        return fail(QStringLiteral("cannot make a temporary folder"));
    qputenv("VELMORA_DOCUMENTS_DIR", QFile::encodeName(roots.filePath(QStringLiteral("documents"))));
    qputenv("VELMORA_SHARED_DIR", QFile::encodeName(roots.filePath(QStringLiteral("shared"))));
    const QString publicFolder = PlattformFileStructure::defaultPublicPath();
    if (!QDir().mkpath(QFileInfo(publicFolder).path()) || !QFile::link(dataFolder, publicFolder))
        return fail(QStringLiteral("cannot link %1 to %2").arg(publicFolder, dataFolder));

    ScenesDemoProduct product;
    if (!product.load(dataFolder))
        return fail(QStringLiteral("the catalogue did not load"));
    QFile list(QDir(dataFolder).filePath(QStringLiteral("produkte.xml")));
    if (!list.open(QIODevice::ReadOnly) || !product.products.readProduktList(list.readAll()))
        return fail(QStringLiteral("cannot read the product list %1").arg(list.fileName()));
    product.szene.setProdukt(&product.files, nullptr);

    PageSzenen2 page;
    page.setSzene(&product.szene);
    page.resize(width, height);
    page.show();
    page.initialize();
    page.findChild<QAbstractButton *>(QStringLiteral("btnReduzurUvevev"))->click();
    QTreeWidget *tree = page.treeWidget();
    QTreeWidgetItem *scene = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !scene; ++i)
        scene = firstScene(tree->topLevelItem(i));
    if (!scene)
        return fail(QStringLiteral("the supplied scenes folder %1 holds no scene")
                        .arg(product.files.path(QStringLiteral("ReduzurUvevev"))));
    tree->setCurrentItem(scene);
    page.slotSzeneItemClicked(scene, 0);
    app.processEvents();

    const QImage picture = page.grab().toImage();
    if (!picture.save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream out(stdout);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        outline(tree->topLevelItem(i), 0, out);
    out << "scenebrowser_demo: details of \"" << page.sdWidget()->lblTitel()->text() << "\" -> "
        << commandLine.pictureFile() << '\n';
    return 0;
}
