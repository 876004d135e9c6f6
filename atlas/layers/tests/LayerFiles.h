#pragma once

#include <QString>
#include <QTemporaryDir>

// Layer description files written into a temporary folder, from XML text given inline.
class LayerFiles
{
public:
    LayerFiles();

    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    // Writes `xml` (UTF-8) to the file `name` in the folder and answers its path.
    QString write(const QString &name, const QString &xml) const;
    // The chapters given as text inside a "layers" root.
    QString writeLayers(const QString &name, const QString &chapters) const;

private:
    QTemporaryDir m_dir;
};
