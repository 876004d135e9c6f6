// reliefont OUT.tga OUT.rects            draws the relief view's built-in font
// reliefont --embed IN.tga IN.rects OUT.cpp  turns both into the engine's arrays
#include "ReliefFontPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

// QSaveFile writes to a temporary file and puts it in place of the target on commit, so a failed
// open or a short write leaves an existing target as it was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// An empty result alone cannot tell an empty file from one that did not open, so `ok` reports the
// opening.
QByteArray readFile(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs the application object first, and its argument list comes without the
    // options Qt takes for itself.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args.at(0) == QStringLiteral("--embed")) {
        bool tgaRead = false, rectsRead = false;
        const QByteArray tga = readFile(args.at(1), &tgaRead);
        const QByteArray rects = readFile(args.at(2), &rectsRead);
        // 4096 is the table's 1,024 integers at 4 bytes.
        if (!tgaRead || !rectsRead || rects.size() != 4096) {
            err << "reliefont: cannot read " << args.at(1) << " or " << args.at(2) << Qt::endl;
            return 1;
        }
        if (!writeFile(args.at(3), ReliefFontPicture::embed(tga, rects))) {
            err << "reliefont: cannot write " << args.at(3) << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (args.size() != 2) {
        err << "usage: reliefont OUT.tga OUT.rects | reliefont --embed IN.tga IN.rects OUT.cpp" << Qt::endl;
        return 2;
    }
    ReliefFontPicture font;
    QString error;
    if (!font.draw(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), &error)) {
        err << "reliefont: " << error << Qt::endl;
        return 1;
    }
    // The table is written after the picture has succeeded, so a failed picture leaves the table
    // file untouched.
    if (!writeFile(args.at(0), font.tga()) || !writeFile(args.at(1), font.rectTable())) {
        err << "reliefont: cannot write " << args.at(0) << " or " << args.at(1) << Qt::endl;
        return 1;
    }
    return 0;
}
