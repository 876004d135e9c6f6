#include "Szene.h"

#include "BasisApplication.h"
#include "ProduktFileStructure.h"
#include "Settings.h"
#include "VLViewControl.h"

#include <QDir>
#include <QDomDocument>
#include <QSaveFile>

Szene::Szene(QWidget *, QObject *parent)
    : QObject(parent)
{
}

void Szene::setProdukt(const ProduktFileStructure *files, const VLViewControl *viewControl)
{
    m_files = files;
    m_viewControl = viewControl;
}

void Szene::initialize()
{
    Settings settings(QStringLiteral("szene"));
    m_dirs = settings.value(QStringLiteral("dirs"), QStringList()).toStringList();
}

QString Szene::saveFile(const QString &name) const
{
    if (!m_files)
        return QString();
    QString file = name;
    if (!file.endsWith(QLatin1String(".vl")))
        file += QStringLiteral(".vl");
    return QDir::toNativeSeparators(QDir(m_files->path(QStringLiteral("Szenen"))).filePath(file));
}

bool Szene::szeneSpeichern(const QString &name)
{
    m_preview = false;
    const QString path = saveFile(name);
    return !path.isEmpty() && write(path);
}

bool Szene::saveStarterSzene(const QString &mapId)
{
    if (!m_files || !MapFileStructure::isSafeId(mapId))
        return false;
    const QString folder = m_files->path(QStringLiteral("ReduzurUvevev"));
    return write(QDir(folder).filePath(QStringLiteral("S_") + mapId + QStringLiteral(".vl")));
}

void Szene::saveData()
{
    Settings settings(QStringLiteral("szene"));
    settings.setValue(QStringLiteral("dirs"), m_dirs);
}

void Szene::retranslateUi()
{
}

bool Szene::write(const QString &path) const
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" ")));
    QDomElement root = document.createElement(QStringLiteral("vl"));
    root.setAttribute(QStringLiteral("version"), BasisApplication::version());
    root.setAttribute(QStringLiteral("produkt"), m_files ? m_files->atlasId() : QString());
    QDomElement scene = document.createElement(QStringLiteral("scene"));
    if (m_viewControl)
        scene.appendChild(m_viewControl->toXml(document));
    root.appendChild(scene);
    document.appendChild(root);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(document.toByteArray(2));
    return file.commit();
}
