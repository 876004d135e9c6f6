#pragma once

#include <QObject>
#include <QString>

class ProduktFileStructure;
class QWidget;
class VLViewControl;

// The scene-file manager of the running product: where scene files lie, and writing the
// current view state as a scene ("vl" root with the program version and the atlas id,
// one "scene" element with the view control's "manager" element).
class Szene : public QObject
{
    Q_OBJECT

public:
    Szene(QWidget *parentWidget, QObject *parent);

    // The product's folders and its view control, both owned by the product.
    void setProdukt(const ProduktFileStructure *files, const VLViewControl *viewControl);
    // Restores the settings (group "szene").
    void initialize();
    // The full path of a scene file in the scenes folder; ".vl" is appended when missing.
    QString saveFile(const QString &name) const;
    // With the preview flag set a snapshot is taken before the scene is written; scene
    // files are written without a preview until snapshots exist. The flag is cleared
    // after each save.
    void setPreview(bool preview) { m_preview = preview; }
    bool preview() const { return m_preview; }
    // Writes the current state as the scene of that name; false when the file cannot be
    // written.
    bool szeneSpeichern(const QString &name);
    // The publisher's starter scene "S_<map id>.vl" in the folder "ReduzurUvevev".
    bool saveStarterSzene(const QString &mapId);
    // The known scene folders (key "dirs").
    void saveData();
    void retranslateUi();

private:
    bool write(const QString &path) const;

    const ProduktFileStructure *m_files = nullptr;
    const VLViewControl *m_viewControl = nullptr;
    QStringList m_dirs;
    bool m_preview = true;
};
