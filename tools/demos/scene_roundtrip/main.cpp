// Loads a scene file into real map views, writes the restored state as a new scene file
// and compares what both files say about the views and drawings.
#include "DemoApplication.h"
#include "MainWindowDemoProduct.h"
#include "Szene.h"
#include "VLSkinManager.h"
#include "VLViewControl.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

// The scene reads and writes the product's files.
class RoundTripProduct : public MainWindowDemoProduct
{
public:
    // Hands out the address of a member, so the pointer is valid only as long as the product
    // object lives.
    ProduktFileStructure *productFiles() override { return &files; }
};

// An element as text that does not depend on attribute order or on the last digits of
// restored positions.
QString canonical(const QDomElement &element, int depth = 0)
{
    // Attributes are gathered as name=value strings first, so that they can be sorted before they
    // enter the text.
    QStringList attributes;
    // The splitter fits its sizes to the window: only their proportion is the scene's.
    if (element.hasAttribute(QStringLiteral("s0"))) {
        const double s0 = element.attribute(QStringLiteral("s0")).toDouble();
        const double s1 = element.attribute(QStringLiteral("s1")).toDouble();
        // Sizes 300 and 900 give 300 / 1200, written as share=0.25, and so do 400 and 1200 in a
        // wider window. The test of the sum avoids a division by zero: two zero sizes give
        // share=0.00.
        attributes << QStringLiteral("share=") + QString::number(s0 + s1 > 0 ? s0 / (s0 + s1) : 0.0, 'f', 2);
    }
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        // The raw sizes must stay out of the text, or a window of another width would count as a
        // difference although the share is equal.
        if (attribute.name() == QLatin1String("s0") || attribute.name() == QLatin1String("s1"))
            continue;
        bool number = false;
        // Whatever parses completely as a number is rounded to three decimals, so 12.34567 and
        // 12.3459 both become 12.346, and 1 equals 1.0. This holds for numeric ids too; other
        // values are compared letter by letter.
        const double value = attribute.value().toDouble(&number);
        attributes << attribute.name() + QLatin1Char('=')
                + (number ? QString::number(value, 'f', 3) : attribute.value());
    }
    // QDom promises no order for the attributes of an element, so without the sort equal elements
    // could give different texts.
    std::sort(attributes.begin(), attributes.end());
    QString text = QString(depth * 2, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ')
        + attributes.join(QLatin1Char(' '));
    // element.text() also collects the text of nested elements. It is therefore added only where
    // the element starts with text of its own, not for mere containers.
    if (element.firstChild().isText())
        text += QStringLiteral(" \"") + element.text() + QLatin1Char('"');
    text += QLatin1Char('\n');
    // Children follow in document order, one level deeper, and are not sorted: a changed order of
    // elements counts as a difference.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child, depth + 1);
    return text;
}

// Joins the canonical text of the map and paint managers of one scene file. An unreadable or
// malformed file gives an empty string, and so does a file without these managers, so the caller
// has to treat empty as a failure.
QString managers(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QString();
    // The scene element may sit below the root or be the root itself; both layouts are accepted.
    QDomElement scene = document.documentElement().firstChildElement(QStringLiteral("scene"));
    if (scene.isNull())
        scene = document.documentElement();
    QString text;
    for (QDomElement manager = scene.firstChildElement(QStringLiteral("manager")); !manager.isNull();
         manager = manager.nextSiblingElement(QStringLiteral("manager"))) {
        const QString id = manager.attribute(QStringLiteral("id"));
        if (id == QLatin1String("map") || id == QLatin1String("paint"))
            text += canonical(manager);
    }
    return text;
}

} // namespace

// Returns 0 only if both files give the same text, 1 if they differ or a step fails, and 2 for a
// wrong number of arguments.
int main(int argc, char **argv)
{
    DemoApplication app(QStringList(), argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Sample data folder."),
                                           QStringLiteral("folder"),
                                           QDir::current().filePath(QStringLiteral("sample-data")));
    parser.addOption(productOption);
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("The scene file to load."));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Where the restored scene is written."));
    parser.process(app);
    if (parser.positionalArguments().size() != 2) {
        out << "usage: scene_roundtrip <scene.vl> <out.vl> [--product <sample data folder>]\n";
        return 2;
    }
    const QString scenePath = parser.positionalArguments().at(0);
    const QString outPath = parser.positionalArguments().at(1);

    // Declared before the Szene object, which receives pointers to its files and its view control,
    // and so destroyed after it.
    RoundTripProduct product;
    if (!product.load(parser.value(productOption))) {
        out << "cannot load the sample product in " << parser.value(productOption) << "\n";
        return 1;
    }
    product.main.bringUp(QSize(1280, 800), &product.maps);
    VLSkinManager &window = *product.main.window();
    VLViewControl &control = *product.main.control();
    Szene szene(nullptr, nullptr);
    szene.setProdukt(&product.files, &control);
    szene.setPreview(false);
    // Connected before laden(), since a signal emitted during the call would not reach a later
    // connection.
    QObject::connect(&szene, &Szene::signalSzeneLaden, &window, &VLSkinManager::slotToolbarClicked);

    if (!szene.laden(scenePath, false)) {
        out << "cannot load " << scenePath << "\n";
        return 1;
    }
    QDeadlineTimer deadline(60000);
    // A true result from laden() does not mean that the views are ready. Both conditions have to
    // clear: no view is loading and no scene element is left pending. Events must be processed
    // meanwhile, and the short sleep keeps the loop from using a whole processor core.
    while (control.isLoading() || !control.sceneElement().isNull()) {
        if (deadline.hasExpired()) {
            out << "the views did not finish loading\n";
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // Saving has to wait for the loop above, or a half restored state would be written and
    // compared.
    if (!szene.save(outPath)) {
        out << "cannot write " << outPath << "\n";
        return 1;
    }
    const QString before = managers(scenePath);
    const QString after = managers(outPath);
    // Without the test for empty, two files that cannot be read would both give an empty text and
    // be reported as identical.
    if (!before.isEmpty() && before == after) {
        out << "identical\n";
        return 0;
    }
    out << "different\n--- " << scenePath << "\n" << before << "--- " << outPath << "\n" << after;
    return 1;
}
