#pragma once

#include <QString>

// Where the generated files lie in the data folder (the shared public folder of an
// installation): the platform theme in "Theme/Plattform", the maps in the material folder.
class SampleLayout
{
public:
    explicit SampleLayout(const QString &root) : mRoot(root) {}

    QString platformThemeFolder() const;

private:
    QString mRoot;
};
