#pragma once

#include "SzenenContent.h"
#include "SnapShot.h"
#include "SzenenDetails.h"
#include "VLSzeneInputWidget.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class ProduktFileStructure;
class VLViewControl;
class QWidget;

// The scene-file manager of the running product: saves what the main window's map views
// show as ".vl" scene files (under a typed name in "Szenen", at a path chosen in the save
// panel's file dialog, as "letzte Szene" at shutdown, as a starter scene in
// "ReduzurUvevev"), loads, deletes, lists and summarises them, and keeps the user's known
// scene files in the settings (group "szene", key "dirs").
class Szene : public QObject
{
    Q_OBJECT

public:
    // How a save from a name ended. Everything but Refused lets the save panel close.
    enum SaveResult { Saved, Pending, Declined, Refused, Failed };

    // The widget is not used.
    Szene(QWidget *parentWidget, QObject *parent);
    ~Szene() override;

    // The product's folders and its view control, both owned by the product.
    void setProdukt(const ProduktFileStructure *files, VLViewControl *viewControl);
    // The save panel; without one the main window's panel is asked for.
    void setInputWidget(VLSzeneInputWidget *panel) { m_input = panel; }
    VLSzeneInputWidget *szeneInput() const;
    // The snapshot tool that renders the preview; without one previews are null pictures.
    void setSnapShot(SnapShot *snapShot);

    void initialize();
    void retranslateUi() {}
    void restoreData();
    void saveData();

    // Whether the next save writes a "preview" element.
    void setPreview(bool preview) { m_savePreview = preview; }
    bool preview() const { return m_savePreview; }

    // Saves under a typed name (in "Szenen", asking before an existing file is replaced,
    // except for "letzte Szene") or, with `isPath`, at a path chosen in the file dialog
    // (".vl" appended when missing). Typed names with "/" or "\" are refused.
    SaveResult szeneSpeichern(const QString &name, bool isPath = false);
    // Writes the scene file; false, after telling the user, when it cannot be written.
    bool save(const QString &path);
    // The path of a named scene: "Szenen", the name, ".vl" unless it ends so in any case.
    QString saveFile(const QString &name) const;
    QString fileDirectory(const QString &kind) const;
    // "S_<map id>.vl" in "ReduzurUvevev", not kept in the known files.
    bool saveStarterSzene(const QString &mapId);
    // Between a preview request and the write.
    QTimer *saveTimer() { return &m_saveTimer; }

    // Loads (or, with `deleteIt`, deletes after asking) a scene file; true when loaded.
    bool laden(const QString &path, bool deleteIt);
    void szeneLaden(const QString &path, bool deleteIt);
    bool checkSzene(const QString &path);
    // Parses the file and hands scene element `index` (0 the root's first "scene") to
    // the view control; false, after telling the user, for unreadable or broken files
    // and for map ids that could name other files.
    bool read(const QString &path, int index);
    // Loads the next further "scene" element of the file last detailed.
    void loadNext();

    // Whether `details` decodes the preview picture, most of a scene file's bytes; a list
    // of scenes needs only the titles.
    enum PreviewUse { WithPreview, WithoutPreview };
    // Null when the file cannot be read or parsed; valid until the next call.
    SzenenDetails *details(const QString &path, PreviewUse preview = WithPreview);
    SzenenDetails *szenenDetails();
    void getSzenenContent(const QString &path, SzenenContent *content) const;
    bool getMapIds(const QString &path, QStringList *mapIds) const;
    QStringList extractMapIds(const QString &path) const;

    // 0: the user's scene files (the "Szenen" folder merged with the known ones, sorted);
    // 1: the supplied ones in "ReduzurUvevev".
    QStringList szenenFiles(int kind);
    void setSzenenFilelist(int, const QString &file, const QStringList &files);
    bool removeSzenenFile(int, const QString &path);
    QString loadFile(const QString &name, bool *ok) const;
    const QStringList &knownSceneFiles() const { return m_knownSceneFiles; }
    QString currentSceneFile() const { return m_currentSceneFile; }
    bool isSceneLoaded() const { return m_sceneLoaded; }

    // The part of a map id before "#" may name files only when it is made of letters,
    // digits, "_", "." and "-" and is neither "." nor "..".
    static bool isSafeMapId(const QString &mapId);

public slots:
    // The save panel's buttons: 5732 save, 5733 cancel.
    void slotClickedItem(int id);
    void slotSave();
    void slotDroppedFile(const QString &) {}

signals:
    // 5731 once a scene element was handed to the view control.
    void signalSzeneLaden(int id);
    // A scene file chosen by the user was read and handed to the view control.
    void signalSceneFileLoaded();

private:
    int message(int kind, const QString &title, const QString &text, int buttons);
    // Parses the file; null document when it cannot be opened or parsed.
    QDomDocument parse(const QString &path, QString *error, bool *opened) const;
    static QDomElement contentScene(const QDomDocument &document);

    const ProduktFileStructure *m_files = nullptr;
    VLViewControl *m_viewControl = nullptr;
    QPointer<VLSzeneInputWidget> m_input;
    QPointer<SnapShot> m_snapShot;
    QStringList m_knownSceneFiles;
    QString m_currentSceneFile;
    bool m_savePreview = true;
    bool m_sceneLoaded = false;
    std::unique_ptr<SzenenDetails> m_details;
    int m_nextSceneIndex = 1;
    QTimer m_saveTimer;
};
