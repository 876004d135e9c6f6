/*
 * Saves what the views show as XML scene files (.vl), loads them back and keeps the list of known
 * scene files, which saveData and restoreData carry over in the settings. A save first fixes path,
 * title and description in members, then writes at once or, when a preview is wanted, after a
 * short single-shot timer. A load parses the file and checks its map ids before the view control
 * receives the scene element; signals follow. Other methods only read titles, previews or map ids
 * and leave the views alone. Saving and reading details share one record, so each overwrites title
 * and description left by the other.
 */
#include "Szene.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "MapAction.h"
#include "MessageWidget.h"
#include "ProduktFileStructure.h"
#include "SceneFileWriter.h"
#include "Settings.h"
#include "SnapShot.h"
#include "VLSzeneInputWidget.h"
#include "VLViewControl.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A path containing this text is treated quietly: szeneSpeichern replaces the file without asking,
// and checkSzene drops a missing one from the list without a message.
const QString kSceneLastScene = QStringLiteral("letzte Szene");
const QString kSceneOwnFolder = QStringLiteral("Szenen");
const QString kSceneSuppliedFolder = QStringLiteral("ReduzurUvevev");

enum MessageKind { Information, Question, Warning, Critical };

// The map ids of the "map" managers' views in document order; an empty id ends the
// search with an empty list and `emptyId` set.
QStringList mapIdsOf(const QDomElement &scene, bool *emptyId = nullptr)
{
    // Cleared up front, so the caller can tell a scene without map views (empty list, false) from
    // one with a view lacking its id (empty list, true).
    if (emptyId)
        *emptyId = false;
    QStringList ids;
    for (QDomElement manager = scene.firstChildElement(QStringLiteral("manager")); !manager.isNull();
         manager = manager.nextSiblingElement(QStringLiteral("manager"))) {
        if (manager.attribute(QStringLiteral("id")) != QLatin1String("map"))
            continue;
        for (QDomElement view = manager.firstChildElement(QStringLiteral("view")); !view.isNull();
             view = view.nextSiblingElement(QStringLiteral("view"))) {
            // The id sits on the view's first child element, whatever its tag. A view without
            // children yields a null element and so an empty id, which discards the ids collected
            // so far as well.
            const QString id = view.firstChildElement().attribute(QStringLiteral("mapId"));
            if (id.isEmpty()) {
                if (emptyId)
                    *emptyId = true;
                return QStringList();
            }
            ids << id;
        }
    }
    return ids;
}

} // namespace

Szene::Szene(QWidget *, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("szene"));
    m_saveTimer.setSingleShot(true);
    // The snapshot tool renders the preview within the event loop's next passes.
    m_saveTimer.setInterval(250);
    connect(&m_saveTimer, &QTimer::timeout, this, &Szene::slotSave);
}

Szene::~Szene() = default;

// Either pointer may be null. Without files the folders come back empty, so saving under a bare
// name fails; without a view control a scene is written with no views and a load applies nothing
// to the screen.
void Szene::setProdukt(const ProduktFileStructure *files, VLViewControl *viewControl)
{
    m_files = files;
    m_viewControl = viewControl;
}

void Szene::setSnapShot(SnapShot *snapShot)
{
    m_snapShot = snapShot;
}

VLSzeneInputWidget *Szene::szeneInput() const
{
    return m_input;
}

void Szene::initialize()
{
    restoreData();
}

void Szene::restoreData()
{
    Settings settings(QStringLiteral("szene"));
    m_knownSceneFiles.clear();
    // Entries whose file has vanished since the last saveData are dropped by setSzenenFilelist.
    // With no stored list both arguments are empty and the call does nothing.
    setSzenenFilelist(0, QString(), settings.value(QStringLiteral("dirs"), QStringList()).toStringList());
}

void Szene::saveData()
{
    Settings settings(QStringLiteral("szene"));
    settings.setValue(QStringLiteral("dirs"), m_knownSceneFiles);
}

int Szene::message(int kind, const QString &title, const QString &text, int buttons)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    // Without a way to ask, nothing is decided for the user.
    if (!box)
        return QMessageBox::No;
    // Information has no case of its own and takes the default branch. The result is the button
    // pressed, which the asking callers compare with Yes, so the No returned above counts as a
    // refusal.
    QWidget *parent = services->parentWidget();
    const auto standard = QMessageBox::StandardButtons(buttons);
    switch (kind) {
    case Question:
        return box->question(parent, title, text, standard);
    case Warning:
        return box->warning(parent, title, text, standard);
    case Critical:
        return box->critical(parent, title, text, standard);
    default:
        return box->plainInformation(parent, title, text, standard);
    }
}

QString Szene::fileDirectory(const QString &kind) const
{
    return m_files ? m_files->path(kind) : QString();
}

QString Szene::saveFile(const QString &name) const
{
    // An empty folder must end here, otherwise the path would start at the root of the file
    // system. The extension test ignores case: "Alpen" becomes "Alpen.vl", while "Alpen.VL" stays
    // as it is.
    const QString folder = fileDirectory(kSceneOwnFolder);
    if (folder.isEmpty())
        return QString();
    QString path = folder + QDir::separator() + name;
    if (!path.endsWith(QLatin1String(".vl"), Qt::CaseInsensitive))
        path += QStringLiteral(".vl");
    return QDir::toNativeSeparators(path);
}

// Refused means the name itself is unusable, Declined that the user kept the existing file, Failed
// that there is no folder or the write went wrong, and Pending that slotSave will write later.
// Pending therefore says nothing yet about success. A full path (isPath) skips both the slash
// check and the overwrite question.
Szene::SaveResult Szene::szeneSpeichern(const QString &name, bool isPath)
{
    QString path;
    if (isPath) {
        path = name;
        if (!path.endsWith(QLatin1String(".vl"), Qt::CaseInsensitive))
            path += QStringLiteral(".vl");
        path = QDir::toNativeSeparators(path);
    } else {
        // A typed name is a file name in the scenes folder, never a way out of it.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            message(Information, tr("Information"), tr("Der Szenenname darf keine Schrägstriche enthalten."),
                    QMessageBox::Ok);
            return Refused;
        }
        path = saveFile(name);
        if (path.isEmpty())
            return Failed;
        // Only this branch asks before replacing a file; with isPath set an existing file is
        // overwritten without a question.
        if (!path.contains(kSceneLastScene) && QFile::exists(path)) {
            const QString text = tr("Es existiert bereits eine Datei mit dem Namen \"%1\" im Verzeichnis \"%2\". "
                                    "Möchten Sie diese überschreiben?")
                                     .arg(name, fileDirectory(kSceneOwnFolder));
            if (message(Question, tr("Warnung"), text, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return Declined;
        }
    }

    // Path, title and description are stored before any writing because slotClickedItem closes the
    // panel as soon as this returns, while the delayed slotSave still needs them. With the panel
    // hidden both texts are saved empty.
    m_currentSceneFile = path;
    SzenenDetails *record = szenenDetails();
    VLSzeneInputWidget *panel = szeneInput();
    const bool open = panel && panel->isVisible();
    record->titel = open ? panel->titel() : QString();
    record->description = open ? panel->description() : QString();

    if (m_savePreview) {
        if (m_snapShot) {
            // The flag has to be set before the click: id 19 takes a screenshot, and the flag is
            // what turns it into previewPixmap instead of a file.
            m_snapShot->previewRequested = true;
            // The tool's screenshot button renders the active views into its preview.
            m_snapShot->slotClickedItem(19);
        }
        // Started even without a snapshot tool; the scene is then written without a picture. A
        // second save within the 250 ms restarts the timer, so only the path stored last gets
        // written.
        m_saveTimer.start();
        return Pending;
    }
    if (!save(path))
        return Failed;
    setSzenenFilelist(0, path, QStringList());
    return Saved;
}

void Szene::slotSave()
{
    // A failed write is not a known scene: the list would offer a file that is not there.
    if (save(m_currentSceneFile))
        setSzenenFilelist(0, m_currentSceneFile, QStringList());
}

// Builds the document in two steps: the writer creates the frame from title, version and preview,
// then the view control adds its views to the scene element. Returns false after telling the user
// when the path is empty or the write fails; adding the file to the known list is left to the
// caller.
bool Szene::save(const QString &path)
{
    SzenenDetails *record = szenenDetails();
    SceneFrame frame;
    frame.version = BasisApplication::version();
    frame.produkt = m_files ? m_files->atlasId() : QString();
    frame.titel = record->titel;
    frame.description = record->description;
    frame.withPreview = m_savePreview;
    if (m_savePreview) {
        // The pixmap is fetched only now, at write time, since the snapshot tool fills it after
        // szeneSpeichern has asked for it. A null pixmap leaves previewPng empty.
        record->preview = m_snapShot ? m_snapShot->previewPixmap : QPixmap();
        if (!record->preview.isNull()) {
            QBuffer buffer(&frame.previewPng);
            buffer.open(QIODevice::WriteOnly);
            record->preview.save(&buffer, "PNG");
        }
    }
    QDomElement scene;
    const QDomDocument document = SceneFileWriter::document(frame, &scene);
    // QDomElement is a shared handle, so what toXml appends to `scene` lands in `document`. It
    // must therefore run before the write below.
    if (m_viewControl)
        m_viewControl->toXml(scene, false);
    if (path.isEmpty() || !SceneFileWriter::write(path, document)) {
        message(Warning, tr("Dateifehler"), tr("Fehler beim Speichern der Szenendatei \"%1\"").arg(path),
                QMessageBox::Ok);
        return false;
    }
    return true;
}

bool Szene::saveStarterSzene(const QString &mapId)
{
    // The id becomes part of a file name, so it is checked before the path is built. An id "abc"
    // gives "S_abc.vl" in the folder of supplied scenes; the file is not added to the known list.
    if (!m_files || !isSafeMapId(mapId))
        return false;
    szenenDetails()->reset();
    m_currentSceneFile = QDir::toNativeSeparators(fileDirectory(kSceneSuppliedFolder) + QDir::separator()
                                                  + QStringLiteral("S_") + mapId + QStringLiteral(".vl"));
    return save(m_currentSceneFile);
}

// 5733 closes the panel and 5732 saves; other ids are ignored. The preview choice must be copied
// into m_savePreview before szeneSpeichern, which branches on it.
void Szene::slotClickedItem(int id)
{
    VLSzeneInputWidget *panel = szeneInput();
    if (!panel)
        return;
    if (id == 5733) {
        panel->schliessen();
        return;
    }
    if (id != 5732)
        return;
    if (!panel->hasFileName()) {
        message(Information, tr("Information"), tr("Bitte geben Sie einen Dateinamen für die Szene ein."),
                QMessageBox::Ok);
        return;
    }
    m_savePreview = panel->isSavePreview();
    // Only a refused name keeps the panel open for correction. Declined and Failed close it just
    // as Saved and Pending do.
    if (szeneSpeichern(panel->fileName(), panel->isFileFromDialog()) == Refused)
        return;
    panel->schliessen();
}

// False means there is nothing to load. A missing file is also taken off the known list, an empty
// path is rejected without a message.
bool Szene::checkSzene(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    if (!path.contains(kSceneLastScene)) {
        message(Information, tr("Achtung"),
                tr("Die zu ladende Szene \"%1\" existiert nicht mehr. Sie wird aus der Szenenliste entfernt.")
                    .arg(QFileInfo(path).completeBaseName()),
                QMessageBox::Ok);
    }
    removeSzenenFile(0, path);
    return false;
}

bool Szene::laden(const QString &path, bool deleteIt)
{
    // read() sets this flag but never clears it, so it is reset here to make the result belong to
    // this call. Deleting a scene leaves it false, so laden returns false even when the file was
    // removed.
    m_sceneLoaded = false;
    if (!checkSzene(path))
        return false;
    szeneLaden(path, deleteIt);
    return m_sceneLoaded;
}

void Szene::szeneLaden(const QString &path, bool deleteIt)
{
    if (!checkSzene(path))
        return;
    if (deleteIt) {
        const QString text = tr("Möchten Sie die ausgewählte Szenen löschen?\n\"%1\"").arg(QFileInfo(path).completeBaseName());
        // Only an explicit Yes deletes: a box closed otherwise keeps the file.
        if (message(Question, tr("Achtung"), text, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        if (QFile::exists(path))
            QFile::remove(path);
        // Runs even if the file had already gone while the question was open, so the list does not
        // keep a dead entry.
        removeSzenenFile(0, path);
        return;
    }
    m_currentSceneFile = path;
    // read() has already emitted signalSzeneLaden by the time signalSceneFileLoaded goes out, so
    // listeners get the two in that order.
    read(path, 0);
    if (m_sceneLoaded)
        emit signalSceneFileLoaded();
}

// Both failures return a null document; `opened` tells an unreadable file (false) from malformed
// XML (true). Only in the second case does `error` receive the parser's text.
QDomDocument Szene::parse(const QString &path, QString *error, bool *opened) const
{
    QDomDocument document;
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return QDomDocument();
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, false, error, &line, &column))
        return QDomDocument();
    return document;
}

// Falls back to the root element for files that hold their managers directly under it, without a
// "scene" element.
QDomElement Szene::contentScene(const QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    const QDomElement scene = root.firstChildElement(QStringLiteral("scene"));
    return scene.isNull() ? root : scene;
}

bool Szene::isSafeMapId(const QString &mapId)
{
    return VLViewControl::isUsableMapId(mapId);
}

bool Szene::read(const QString &path, int index)
{
    if (!QFileInfo::exists(path))
        return false;
    QString error;
    bool opened = false;
    const QDomDocument document = parse(path, &error, &opened);
    if (!opened) {
        message(Critical, tr("Ladefehler"), tr("Fehler beim Laden der Szene \"%1\"").arg(path), QMessageBox::Ok);
        return false;
    }
    if (document.isNull()) {
        message(Critical, tr("Fehler beim Parsen"),
                tr("Es ist nicht möglich die Szenendatei \"%1\" zu laden (%2).").arg(path, error), QMessageBox::Ok);
        return false;
    }
    // Index 0 takes the root's direct child, higher indexes count "scene" elements in document
    // order at any depth. An index past the end gives a null element and falls back to the root.
    QDomElement scene = index == 0 ? document.documentElement().firstChildElement(QStringLiteral("scene"))
                                   : document.elementsByTagName(QStringLiteral("scene")).item(index).toElement();
    if (scene.isNull())
        scene = document.documentElement();
    if (scene.isNull())
        return false;
    // The views' map ids become folder and file names of the material folder.
    for (QDomElement manager = scene.firstChildElement(QStringLiteral("manager")); !manager.isNull();
         manager = manager.nextSiblingElement(QStringLiteral("manager"))) {
        if (manager.attribute(QStringLiteral("id")) != QLatin1String("map"))
            continue;
        for (QDomElement view = manager.firstChildElement(QStringLiteral("view")); !view.isNull();
             view = view.nextSiblingElement(QStringLiteral("view"))) {
            const QString id = view.firstChildElement().attribute(QStringLiteral("mapId"));
            // All ids are checked before anything is applied, so a rejected file leaves the
            // current views untouched. Empty ids pass here.
            if (!id.isEmpty() && !isSafeMapId(id)) {
                message(Critical, tr("Ladefehler"), tr("Fehler beim Laden der Szene \"%1\"").arg(path),
                        QMessageBox::Ok);
                return false;
            }
        }
    }
    m_sceneLoaded = true;
    if (m_viewControl)
        m_viewControl->fromXmlView(scene);
    emit signalSzeneLaden(MapAction::SceneRead);
    return true;
}

void Szene::loadNext()
{
    SzenenDetails *record = szenenDetails();
    // Needs an earlier details() call, which sets file path, scene count and the start index 1.
    // With three scenes the calls read index 1, then 2, then do nothing. The index moves on even
    // if read() fails, so a bad scene is not tried again.
    if (record->sceneCount >= 2 && m_nextSceneIndex < record->sceneCount) {
        const int index = m_nextSceneIndex++;
        read(record->filePath, index);
    }
}

SzenenDetails *Szene::szenenDetails()
{
    if (!m_details)
        m_details = std::make_unique<SzenenDetails>();
    return m_details.get();
}

// Returns the shared record, which stays owned by this object and is refilled by the next call, so
// callers should copy what they want to keep. Null for a missing or unparsable file, with the
// record left as it was.
SzenenDetails *Szene::details(const QString &path, PreviewUse preview)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    QString error;
    bool opened = false;
    const QDomDocument document = parse(path, &error, &opened);
    if (document.isNull())
        return nullptr;
    SzenenDetails *record = szenenDetails();
    // Another file starts again at its second scene.
    if (record->filePath != path)
        m_nextSceneIndex = 1;
    record->reset();
    record->sceneCount = document.elementsByTagName(QStringLiteral("scene")).count();
    record->filePath = path;
    const QDomElement root = document.documentElement();
    const QDomElement scene = root.firstChildElement(QStringLiteral("scene"));
    record->titel = scene.firstChildElement(QStringLiteral("titel")).text();
    record->description = scene.firstChildElement(QStringLiteral("description")).text();
    record->produkt = root.attribute(QStringLiteral("produkt"));
    record->version = root.attribute(QStringLiteral("version"));
    if (preview == WithoutPreview)
        return record;
    // The picture is stored as base64 PNG text in an attribute. Data that cannot be decoded leaves
    // the preview unset but does not fail the call.
    const QString source = scene.firstChildElement(QStringLiteral("preview")).attribute(QStringLiteral("source"));
    if (!source.isEmpty()) {
        QPixmap picture;
        if (picture.loadFromData(QByteArray::fromBase64(source.toLatin1()), "PNG"))
            record->preview = picture;
    }
    return record;
}

void Szene::getSzenenContent(const QString &path, SzenenContent *content) const
{
    if (!content || path.isEmpty() || !QFileInfo::exists(path))
        return;
    QString error;
    bool opened = false;
    const QDomDocument document = parse(path, &error, &opened);
    if (document.isNull())
        return;
    const QDomElement root = document.documentElement();
    content->produkt = root.attribute(QStringLiteral("produkt"));
    content->version = root.attribute(QStringLiteral("version"));
    bool emptyId = false;
    const QStringList ids = mapIdsOf(contentScene(document), &emptyId);
    // A view without an id empties the whole list, including ids the caller had put there;
    // otherwise the new ids are appended to them.
    if (emptyId)
        content->mapIds.clear();
    else
        content->mapIds << ids;
}

bool Szene::getMapIds(const QString &path, QStringList *mapIds) const
{
    if (!mapIds || !QFileInfo::exists(path))
        return false;
    QString error;
    bool opened = false;
    const QDomDocument document = parse(path, &error, &opened);
    if (document.isNull() || document.documentElement().isNull())
        return false;
    bool emptyId = false;
    const QStringList ids = mapIdsOf(contentScene(document), &emptyId);
    if (emptyId) {
        mapIds->clear();
        return false;
    }
    *mapIds << ids;
    // Ids are appended, so a list that already held entries makes this true even if the file names
    // no map.
    return !mapIds->isEmpty();
}

QStringList Szene::extractMapIds(const QString &path) const
{
    QStringList ids;
    if (!path.isEmpty() && QFileInfo::exists(path))
        getMapIds(path, &ids);
    return ids;
}

void Szene::setSzenenFilelist(int, const QString &file, const QStringList &files)
{
    // With a non-empty list `file` is ignored and the entries are appended without a duplicate
    // check, which is why restoreData clears the list first.
    if (!files.isEmpty()) {
        for (const QString &entry : files) {
            if (QFileInfo::exists(entry))
                m_knownSceneFiles << QDir::toNativeSeparators(entry);
        }
        return;
    }
    // The comparison uses the text as passed, so the path should already have native separators,
    // as szeneSpeichern produces them.
    if (!file.isEmpty() && !m_knownSceneFiles.contains(file))
        m_knownSceneFiles << QDir::toNativeSeparators(file);
}

bool Szene::removeSzenenFile(int, const QString &path)
{
    // Matches the exact text, including case and separators, and removes only the first match.
    const int index = m_knownSceneFiles.indexOf(path);
    if (index < 0)
        return false;
    m_knownSceneFiles.removeAt(index);
    return true;
}

// Kind 1 scans the supplied scenes afresh, kind 0 returns the user's own, and other kinds give an
// empty list. Kind 0 also updates the known list itself: new files from the folder join it,
// vanished ones leave it, and scenes saved elsewhere stay.
QStringList Szene::szenenFiles(int kind)
{
    auto filesIn = [this](const QString &kind) {
        QStringList found;
        const QString folder = fileDirectory(kind);
        if (folder.isEmpty())
            return found;
        QDirIterator it(folder, QStringList { QStringLiteral("*.vl") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir::toNativeSeparators(it.next());
        return found;
    };
    if (kind == 1)
        return filesIn(kSceneSuppliedFolder);
    if (kind != 0)
        return QStringList();
    for (const QString &file : filesIn(kSceneOwnFolder)) {
        if (!m_knownSceneFiles.contains(file))
            m_knownSceneFiles << file;
    }
    // Runs backwards so that removeAt does not shift entries still to be checked.
    for (int i = m_knownSceneFiles.size() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(m_knownSceneFiles.at(i)))
            m_knownSceneFiles.removeAt(i);
    }
    m_knownSceneFiles.sort(Qt::CaseSensitive);
    return m_knownSceneFiles;
}

QString Szene::loadFile(const QString &name, bool *ok) const
{
    const QString path = QDir::toNativeSeparators(fileDirectory(kSceneOwnFolder) + QDir::separator() + name + QStringLiteral(".vl"));
    // The folder test is needed because an empty folder would turn the path into one at the file
    // system's root. The extension is always appended, so `name` is expected without it:
    // "Alpen.vl" would look for "Alpen.vl.vl".
    const bool exists = !fileDirectory(kSceneOwnFolder).isEmpty() && QFileInfo::exists(path);
    if (ok)
        *ok = exists;
    return exists ? path : QString();
}
