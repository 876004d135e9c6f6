#include "LektionenManager.h"

#include "ApplicationServices.h"
#include "Categories.h"
#include "DirPrimitives.h"
#include "DragAndDropManager2.h"
#include "ExerciseCodes.h"
#include "LessonFileWriter.h"
#include "Map.h"
#include "MessageWidget.h"
#include "LektionenWidget.h"
#include "MyUI.h"
#include "PsdLayerInfoQt.h"
#include "VLPsdManager.h"

#include <QPainter>

#include <algorithm>

LektionenManager::LektionenManager(QObject *parent)
    : QObject(parent)
    , categories(new Categories)
{
}

LektionenManager::~LektionenManager()
{
    qDeleteAll(categoryEntries);
    delete categories;
}

LektionenWidget *LektionenManager::lektionenWidget()
{
    if (chooser)
        return chooser;
    ApplicationServices *services = ApplicationServices::instance();
    chooser = new LektionenWidget(services ? services->mainWindowController() : nullptr);
    connect(chooser, &LektionenWidget::signalItemClicked, this, &LektionenManager::slotClickedItem);
    VLPsdManager *images = MyUI::productImages();
    const QStringList names = categories->categories();
    for (const QString &name : names) {
        const QString icon = Categories::getCategoryLayername(name);
        categoryIcons.insert(name, images ? images->pixmapFromName(icon, false) : QPixmap());
    }
    categoryEntries = pliList(names);
    chooser->setCategoriesInfo(&categoryEntries);
    return chooser;
}

QStringList LektionenManager::getCategories(const QString &mapId, const QString &prefix, const QString &folder)
{
    QStringList names;
    for (const QString &base : DirPrimitives::findFiles(QStringLiteral("*.xml"), folder, false)) {
        if (base.contains(prefix))
            names << LessonFileWriter::categoryFromBaseName(base, prefix, mapId);
    }
    return names;
}

void LektionenManager::startLessons(const QString &mapId)
{
    lessons.clear();
    categoriesByKind.clear();
    const QString folder = mainMap ? mainMap->lessonPath() : QString();
    bool any = false;
    for (const QString &base : DirPrimitives::findFiles(QStringLiteral("*.xml"), folder, false))
        any = any || base.startsWith(QLatin1String("A_")) || base.startsWith(QLatin1String("G_"));
    if (!any) {
        ApplicationServices *services = ApplicationServices::instance();
        if (services && services->messageWidget())
            services->messageWidget()->information(services->parentWidget(), tr("Information"),
                                                   tr("Für die gewählte Karte stehen leider keine Aufgaben zur Verfügung."),
                                                   QMessageBox::Ok);
        return;
    }
    const QStringList dragAndDrop = getCategories(mapId, QStringLiteral("A_"), folder);
    if (!dragAndDrop.isEmpty()) {
        lessons.insert(0, QStringLiteral("Drag'n'Drop"));
        categoriesByKind.insert(0, dragAndDrop);
    }
    const QStringList geoDart = getCategories(mapId, QStringLiteral("G_"), folder);
    if (!geoDart.isEmpty()) {
        lessons.insert(1, QStringLiteral("GeoDart"));
        categoriesByKind.insert(1, geoDart);
    }
    LektionenWidget *window = lektionenWidget();
    window->setLektionen(&lessons);
    window->setCategories(&categoriesByKind);
    window->show();
    emit signalHeaderBarEnabled(false);
    emit signalShowMapPanels(false);
}

void LektionenManager::slotClickedItem(int code)
{
    switch (code) {
    case ExerciseCode::End:
        if (chooser)
            chooser->close();
        setStarted(false);
        emit signalShowMapPanels(true);
        emit signalHeaderBarEnabled(true);
        break;
    case ExerciseCode::EndLesson:
        lektionenWidget()->show();
        break;
    default:
        break;
    }
}

QList<PsdLayerInfoQt *> LektionenManager::pliList(QStringList names) const
{
    // Plain code-unit order: "Ä" after "b", as the chooser has always listed them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    const QPixmap fallback = categoryIcons.value(QCoreApplication::translate("QObject", "Keine Kategorie"));
    const double s = ApplicationServices::currentScale();
    const int gap = int(6 * s);
    QList<PsdLayerInfoQt *> rows;
    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty())
            continue;
        auto *row = new PsdLayerInfoQt;
        row->text = name;
        row->name = name;
        row->isChapter = true;
        const QPixmap icon = categoryIcons.value(name);
        row->picture = icon.isNull() ? fallback : icon;
        // The icon with a margin above and below, shown as it is.
        QPixmap framed(row->picture.width(), int(row->picture.height() + 2 * 6 * s));
        framed.fill(Qt::transparent);
        if (!row->picture.isNull() && !framed.isNull()) {
            QPainter painter(&framed);
            painter.drawPixmap(0, gap, row->picture);
        }
        row->preparedPicture = framed;
        rows.append(row);
    }
    return rows;
}

DragAndDropManager2 *LektionenManager::dragAndDropManager()
{
    if (!m_dragAndDrop)
        m_dragAndDrop = new DragAndDropManager2(this);
    return m_dragAndDrop;
}

void LektionenManager::closeLessons()
{
    m_lessonRunning = false;
    slotClickedItem(ExerciseCode::End);
}

void LektionenManager::deinitialize()
{
    categories->saveCategories();
}

void LektionenManager::retranslateUi()
{
    if (chooser)
        chooser->retranslateUi();
}
