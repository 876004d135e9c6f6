#include "LektionenManager.h"

#include "ApplicationServices.h"
#include "Categories.h"
#include "DragAndDropManager2.h"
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
    if (chooser)
        chooser->close();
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
