// Draws the interface images into a folder: interfaceimages <names list> <folder> [name...]
// With names given only those are drawn; otherwise every name of the list.
#include "InterfaceImages.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

// Looks up each picture by the last part of its resource path but saves it under the whole path.
// The run stops at the first failure, leaving the files already written in place; the exit status
// is 2 for bad usage and 1 for a failed run.
int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.size() < 2) {
        err << "usage: interfaceimages <names list> <folder> [resource path...]\n";
        return 2;
    }
    const QString listPath = arguments.takeFirst();
    const QString folder = arguments.takeFirst();
    QString error;
    // The list is not read when paths are given, though its argument must still be present.
    QStringList paths = arguments.isEmpty() ? InterfaceImages::readList(listPath, &error) : arguments;
    if (paths.isEmpty()) {
        err << (error.isEmpty() ? QStringLiteral("no images named") : error) << '\n';
        return 1;
    }
    for (const QString &path : qAsConst(paths)) {
        const QString name = QFileInfo(path).fileName();
        const QImage image = InterfaceImages::draw(name);
        if (image.isNull()) {
            err << "no drawing for the image \"" << name << "\"\n";
            return 1;
        }
        // The suffix is appended, not swapped: folder "out" and path "ui/ok.tga" give
        // "out/ui/ok.tga.png".
        const QString file = QDir(folder).filePath(path + QStringLiteral(".png"));
        // QImage::save creates no folders, so mkpath must come first; it also succeeds when the
        // folder exists.
        if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
            err << "cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
