#pragma once

#include <QMap>
#include <QString>

class ProduktFileStructure;
class QLockFile;

// The three folders that a download or a starter installation writes to.
enum L_FileIDs {
    L_Download = 123,
    L_Public = 124,
    L_Material = 125,
};

// Keeps a second running instance of the program from writing into the same folders: one
// lock file in each of the download folder, the shared public folder and the product's
// material folder. A folder held elsewhere is named to the user with its holder, and the
// operation does not start. A folder that another operation of this very program holds
// (the downloads page while the starter installation runs in the background) is named as
// such, with that operation's label, not as another application. Used on the GUI thread
// only.
class Lock
{
public:
    // Registers the download and the shared public folder; the material folder stays open.
    Lock();
    ~Lock();

    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    // Registers a slot's folder; another folder than before releases the slot's file at once.
    void setPath(L_FileIDs id, const QString &directory);
    // Registers the material folder of the atlas product with that id.
    void forId(const QString &atlasId);

    // Takes the three lock files; true when one of them is held elsewhere or cannot be
    // made (the user has been told, naming the operation `label`), false when all are held
    // by this object. Slots taken before a refusing one stay held until unlock().
    bool lock(const QString &label);
    void unlock();

private:
    QString filename(L_FileIDs id) const;
    QLockFile *lockfile(L_FileIDs id, bool create);
    bool lockThisFile(L_FileIDs id, const QString &label);
    static QString getMoreLockFileInfo(QLockFile *file);
    void forgetHeld(L_FileIDs id) const;

    QMap<L_FileIDs, QLockFile *> m_lockFiles;
    QMap<L_FileIDs, QString> m_paths;
    ProduktFileStructure *m_produktFiles = nullptr;
};
