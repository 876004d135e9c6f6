#pragma once

#include "Application.h"
#include "TestServices.h"
#include "VelmoraResources.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

class VLMapManager;
class VLPsdManager;
class VLViewControl;

// Application services for the browser's tests; the built-in images and translations are
// there, and the interface speaks German.
class CategoryServices : public TestServices
{
public:
    explicit CategoryServices(double scale = 1.0)
        : TestServices(scale)
    {
        static const bool registered = (initVelmoraResources(), true);
        Q_UNUSED(registered)
        Application::setLanguage(QStringLiteral("de"));
    }
    QString productFilePath(int id) const override { return productFiles.value(id); }
    VLPsdManager *productImages() override { return m_images; }
    void setProductImages(VLPsdManager *images) { m_images = images; }

    // The test product's catalogue (with its category tables) and view control, which a
    // test hands to what it builds, as the map browser hands them to its pages.
    VLMapManager *maps = nullptr;
    VLViewControl *views = nullptr;
    QMap<int, QString> productFiles;

private:
    VLPsdManager *m_images = nullptr;
};

// A temporary theme folder to write category tables and their icons into.
class ThemeFolder
{
public:
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // Writes the lines joined by `end` (and one at the end), as UTF-8.
    QString writeTable(const QString &name, const QStringList &lines, const QByteArray &end = "\n") const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        for (const QString &line : lines)
            file.write(line.toUtf8() + end);
        return file.fileName();
    }

    // An opaque icon of that size and colour, written as PNG.
    void writeIcon(const QString &name, int width, int height, const QColor &colour = Qt::red) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(path(name + QStringLiteral(".png")), "PNG");
    }

private:
    QTemporaryDir m_dir;
};
