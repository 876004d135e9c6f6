#include "VLProduktManager2.h"

#include "PlattformFileStructure.h"
#include "ProductDetailInfo.h"
#include "ProduktWidget2.h"
#include "Settings.h"
#include "VLPlattform2.h"
#include "VLProduktSelectWidget.h"

#include <QDomDocument>
#include <QFile>
#include <QMetaObject>

namespace {

constexpr int kProductListFile = 26;

QString childText(const QDomElement &element, const QString &tag)
{
    return element.firstChildElement(tag).text();
}

} // namespace

VLProduktManager2::VLProduktManager2(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<Settings>(QStringLiteral("produktmanager")))
{
    restoreData();
}

VLProduktManager2::~VLProduktManager2()
{
    qDeleteAll(m_produktMap);
    delete m_selectWidget;
    if (m_produktWidget && !m_produktWidget->parent())
        delete m_produktWidget;
}

void VLProduktManager2::initialize()
{
    // The local list is what the product server's list falls back to; without access to
    // the server it is the list.
    PlattformFileStructure platform;
    platform.init();
    QFile file(platform.filePath(kProductListFile));
    const bool read = file.open(QIODevice::ReadOnly) && readProduktList(file.readAll());
    if (read) {
        if (ProductDetailInfo *current = pdi(m_currentProdukt))
            current->active = true;
    }
    const int code = read ? 2 : 1;
    QMetaObject::invokeMethod(
        this, [this, code] { emit signalProduktCode(code); }, Qt::QueuedConnection);
}

bool VLProduktManager2::readProduktList(const QByteArray &bytes)
{
    QDomDocument document;
    if (bytes.isEmpty() || !document.setContent(bytes))
        return false;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("produkte"))
        return false;
    for (QDomElement element = root.firstChildElement(QStringLiteral("produkt")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("produkt"))) {
        auto *record = new ProductDetailInfo;
        record->atlasId = childText(element, QStringLiteral("atlasid"));
        record->productId = record->atlasId;
        record->title = childText(element, QStringLiteral("title"));
        record->description = childText(element, QStringLiteral("description"));
        record->thumbnail = childText(element, QStringLiteral("thumbnail"));
        record->regionalPart = childText(element, QStringLiteral("regionalteil"));
        const QString language = childText(element, QStringLiteral("sprache"));
        if (!language.isEmpty())
            record->language = language;
        delete m_produktMap.take(record->productId);
        m_produktMap.insert(record->productId, record);
    }
    return true;
}

void VLProduktManager2::deinitialize()
{
}

void VLProduktManager2::restoreData()
{
    m_currentProdukt = m_settings->value(QStringLiteral("id"), QString()).toString();
}

void VLProduktManager2::saveData()
{
    const ProductDetailInfo *current = pdi(m_currentProdukt);
    m_settings->setValue(QStringLiteral("id"), current ? current->productId : QString());
}

void VLProduktManager2::retranslateUi()
{
    if (m_selectWidget)
        m_selectWidget->retranslateUi();
}

ProductDetailInfo *VLProduktManager2::pdi(const QString &id) const
{
    return id.isEmpty() ? nullptr : m_produktMap.value(id);
}

ProductDetailInfo *VLProduktManager2::pdiFromAId(const QString &atlasId) const
{
    if (atlasId.isEmpty())
        return nullptr;
    for (ProductDetailInfo *record : m_produktMap) {
        if (record && record->atlasId == atlasId)
            return record;
    }
    return nullptr;
}

QString VLProduktManager2::pIdFromAId(const QString &atlasId) const
{
    const ProductDetailInfo *record = pdiFromAId(atlasId);
    return record ? record->productId : QString();
}

QString VLProduktManager2::titelFromAId(const QString &atlasId) const
{
    const ProductDetailInfo *record = pdiFromAId(atlasId);
    return record ? record->title : QString();
}

void VLProduktManager2::setActivePdi(const QString &id)
{
    for (ProductDetailInfo *record : qAsConst(m_produktMap)) {
        if (record)
            record->active = record->productId == id;
    }
}

QString VLProduktManager2::getActivePdi() const
{
    for (const ProductDetailInfo *record : m_produktMap) {
        if (record && record->active)
            return record->productId;
    }
    return QString();
}

ProduktWidget2 *VLProduktManager2::produktWidget()
{
    if (!m_produktWidget) {
        m_produktWidget = new ProduktWidget2;
        // The cards report from their own events: queued, so that a start never runs
        // inside the card's click.
        connect(m_produktWidget, &ProduktWidget2::signalButtonClicked, this, &VLProduktManager2::slotButtonClicked,
                Qt::QueuedConnection);
    }
    return m_produktWidget;
}

VLProduktSelectWidget *VLProduktManager2::ps()
{
    if (!m_selectWidget) {
        m_selectWidget = new VLProduktSelectWidget;
        m_selectWidget->setProduktWidget(produktWidget());
        if (auto *platform = qobject_cast<VLPlattform2 *>(parent()))
            connect(m_selectWidget, &VLProduktSelectWidget::signalClose, platform, &VLPlattform2::slotExitApplication);
    }
    return m_selectWidget;
}

bool VLProduktManager2::start(const QString &id)
{
    return produktWidget()->start(id);
}

void VLProduktManager2::apply(const QString &id)
{
    produktWidget()->apply(id);
}

void VLProduktManager2::reset(const QString &id)
{
    if (m_produktWidget)
        m_produktWidget->reset(id);
}

void VLProduktManager2::slotButtonClicked(const QString &id, int kind)
{
    if (kind != 3 && kind != 4)
        return;
    setActivePdi(id);
    m_currentProdukt = id;
    if (kind == 4)
        emit signalStart();
}
