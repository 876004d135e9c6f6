/*
 * Keeps a labelled scale bar in step with two signals of its scene: a zoom change picks the
 * distance, the bar's length and the label texts, and a change of the scene rectangle moves
 * everything to the new lower edge. The graphics items are made on demand, once there is a scene.
 * The labels exist only after setData, and show must then switch the bar on, because the zoom
 * handler does not lay out a hidden one. Both handlers share placeLabels and resolveOverlaps,
 * which work from the length stored in the bar.
 */
#include "Massstab2.h"

#include "ApplicationServices.h"
#include "ClickItem2.h"
#include "MassstabItem.h"
#include "MessageWidget.h"
#include "MoveZoomScene.h"
#include "SCol.h"
#include "SimpleTextItem.h"
#include "VLPsdManager.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>

namespace {

double displayScale()
{
    return ApplicationServices::currentScale();
}

// Prefers the shared image manager; without one a temporary manager supplies the picture, and the
// returned pixmap outlives it.
QPixmap informationPicture()
{
    ApplicationServices *services = ApplicationServices::instance();
    if (VLPsdManager *images = services ? services->productImages() : nullptr)
        return images->pixmapFromName(QStringLiteral("informationen"));
    return VLPsdManager().pixmapFromName(QStringLiteral("informationen"));
}

// Neither pointer is checked, so callers need filled labels: m_labels.value gives null pointers
// for a missing key.
void setBoth(const QPair<SimpleTextItem *, SimpleTextItem *> &pair, const QString &text)
{
    pair.first->setText(text);
    pair.second->setText(text);
}

void showBoth(const QPair<SimpleTextItem *, SimpleTextItem *> &pair, bool on)
{
    pair.first->setVisible(on);
    pair.second->setVisible(on);
}

} // namespace

Massstab2::Massstab2(MoveZoomScene *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
{
    if (!m_scene)
        return;
    connect(m_scene, &ViewScene2::signalZoomLevel, this, &Massstab2::slotZoomLevel);
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &Massstab2::slotSceneRectChanged);
}

QString Massstab2::getCleanText(const QString &text)
{
    QString clean = text;
    // At most one branch runs: "2.00" gives "2", "0.50" gives "0.5" and "0.25" stays. Without the
    // else, "10.00" would shrink past "10" to "1".
    if (clean.endsWith(QLatin1String(".00")))
        clean.chop(3);
    else if (clean.endsWith(QLatin1Char('0')))
        clean.chop(1);
    return clean;
}

QString Massstab2::getCleanText(double value)
{
    // QString::number never uses the locale: "." in every language.
    return getCleanText(QString::number(value, 'f', 2));
}

void Massstab2::setData(float pixels, float kilometres)
{
    m_referencePixels = pixels;
    m_referenceKm = kilometres;
    // Longest first, because slotZoomLevel takes the first one that fits. For 2 km the list runs
    // from 64 km down to 0.125 km.
    m_candidates.clear();
    for (const float factor : { 32.0f, 16.0f, 8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f })
        m_candidates.append(kilometres * factor);
    if (!m_scene)
        return;
    infoItem();
    if (m_labels.isEmpty()) {
        for (int key = LabelZero; key <= LabelUnit; ++key)
            getTextItem(key);
        setBoth(m_labels.value(LabelZero), QStringLiteral("0"));
        setBoth(m_labels.value(LabelUnit), QStringLiteral("km"));
    }
    // Only the texts change here; the bar's length and the label places follow with the next zoom
    // signal or show.
    setBoth(m_labels.value(LabelHalf), getCleanText(double(kilometres * 0.5f)));
    setBoth(m_labels.value(LabelFull), getCleanText(double(kilometres)));
}

void Massstab2::setProjektionText(const QString &text)
{
    // Stored before infoItem runs, since a button created there takes its enabled state from this
    // text.
    m_projectionText = text;
    if (ClickItem2 *button = infoItem())
        button->setEnabled(!text.isEmpty());
}

void Massstab2::show(bool on)
{
    // Set first, together with the bar's visibility, because slotZoomLevel lays out nothing unless
    // both are on. Switching on also reveals labels that were hidden for overlap; the two slots
    // called below hide them again where needed.
    m_shown = on;
    if (m_bar)
        m_bar->setVisible(on);
    for (const auto &pair : qAsConst(m_labels))
        showBoth(pair, on);
    if (!m_scene)
        return;
    slotZoomLevel(float(m_scene->getZoomLevel()));
    slotSceneRectChanged(m_scene->sceneRect());
}

QPair<SimpleTextItem *, SimpleTextItem *> Massstab2::label(int key) const
{
    return m_labels.value(key, qMakePair(nullptr, nullptr));
}

// Makes a new pair on each call, so it must run once per key: a second call would replace the map
// entry and leave the earlier items in the scene. The white text lies just above its black shadow,
// and both lie above the bar.
QPair<SimpleTextItem *, SimpleTextItem *> Massstab2::getTextItem(int key)
{
    auto make = [this](const QBrush &brush, qreal z) {
        auto *item = new SimpleTextItem;
        QFont font = item->font();
        font.setPointSize(kLabelPointSize);
        item->setFont(font);
        item->setBrush(brush);
        item->setZValue(z);
        item->setVisible(m_shown);
        m_scene->addItem(item);
        return item;
    };
    const QPair<SimpleTextItem *, SimpleTextItem *> pair(make(QBrush(Qt::white, Qt::SolidPattern), kBarZ + 0.1),
                                                        make(QBrush(Qt::black, Qt::SolidPattern), kBarZ + 0.09));
    m_labels.insert(key, pair);
    return pair;
}

ClickItem2 *Massstab2::infoItem()
{
    if (m_infoButton || !m_scene)
        return m_infoButton;
    if (!m_bar) {
        m_bar = new MassstabItem;
        m_bar->setPen(QPen(Qt::white, int(3 * displayScale())));
        m_bar->setZValue(kBarZ);
        m_bar->setVisible(m_shown);
        m_scene->addItem(m_bar);
    }
    const double s = displayScale();
    m_infoButton = new ClickItem2(0, m_bar);
    m_bar->setInfoItem(m_infoButton);

    const QPixmap picture = informationPicture();
    QPixmap button(int(36 * s), int(30 * s));
    button.fill(Qt::black);
    {
        // The painter ends with this block, so the drawing is finished before the pixmap is handed
        // to the button.
        QPainter painter(&button);
        painter.setPen(Qt::NoPen);
        const double w = button.width();
        const double h = button.height();
        painter.fillRect(QRectF(s, s, w - 2 * s, h - 2 * s), SCol::c(90));
        painter.fillRect(QRectF(2 * s, 2 * s, w - 4 * s, h - 4 * s), SCol::c(80));
        if (!picture.isNull())
            painter.drawPixmap(int((w - picture.width()) * 0.5), int((h - picture.height()) * 0.5), picture);
    }
    m_infoButton->pixmap = button;
    m_infoButton->setEnabled(!m_projectionText.isEmpty());
    connect(m_infoButton, &ClickItem2::signalClicked, this, &Massstab2::slotClickedItem);
    // Relative to the bar, which stands at 53 s, so the button begins at 6 s in the scene.
    m_infoButton->setPos(-47 * s, -20 * s);
    return m_infoButton;
}

void Massstab2::slotZoomLevel(float zoom)
{
    if (!m_bar)
        return;
    if (!m_shown) {
        if (m_bar->isVisible())
            m_bar->hide();
        return;
    }
    // setProjektionText can create the bar before setData has made any labels; the null pairs
    // would then be dereferenced below.
    if (m_labels.isEmpty() || !m_bar->isVisible())
        return;

    const double s = displayScale();
    float length = zoom * m_referencePixels;
    float full = m_referenceKm;
    const float limit = float(53 * s + 0.4 * m_scene->sceneRect().width());
    bool fits = false;
    float smallest = 0;
    for (const float candidate : qAsConst(m_candidates)) {
        // A reference of 0 km makes every candidate 0. Skipping them avoids a division by zero,
        // and the bar keeps the length and distance set before the loop.
        if (candidate <= 0)
            continue;
        // With 100 pixels for 2 km, zoom 1, s = 1 and a scene 800 wide, the limit is 373. 8 km
        // would take 400 pixels, 4 km takes 200 and wins, so the labels read "2" and "4".
        const float ratio = m_referenceKm / candidate;
        const float candidateLength = zoom * m_referencePixels / ratio;
        smallest = candidate;
        if (candidateLength < limit) {
            length = candidateLength;
            full = m_referenceKm / ratio;
            fits = true;
            break;
        }
    }
    // Even the shortest length is too long (a very large zoom on a large-scale map): the
    // bar takes it, with the labels that belong to it.
    if (!fits && smallest > 0) {
        const float ratio = m_referenceKm / smallest;
        length = zoom * m_referencePixels / ratio;
        full = m_referenceKm / ratio;
    }
    setBoth(m_labels.value(LabelHalf), getCleanText(double(full * 0.5f)));
    setBoth(m_labels.value(LabelFull), getCleanText(double(full)));
    // Texts and line must be set before placeLabels, which reads the text widths and the bar's
    // length back. Overlaps can be judged only once the labels are in place.
    m_bar->setLine(0, 0, length, 0);
    placeLabels(m_scene->sceneRect().height(), false);
    resolveOverlaps();
}

void Massstab2::slotSceneRectChanged(const QRectF &rect)
{
    if (!m_bar)
        return;
    const double s = displayScale();
    m_bar->setPos(53 * s, rect.height() - 20 * s);
    placeLabels(rect.height(), true);
    // The "0" gets its place only here: a bar shown short from the start must not
    // leave it under the full-length label.
    if (m_shown && m_bar->isVisible())
        resolveOverlaps();
}

void Massstab2::placeLabels(qreal height, bool withZero)
{
    const auto zero = m_labels.value(LabelZero);
    if (!zero.first)
        return;
    const double s = displayScale();
    // The labels are scene items and not children of the bar, so its offsets of 53 s and 20 s are
    // repeated here and must stay equal to those in slotSceneRectChanged.
    const double left = 53 * s;
    const double length = m_bar->line().length();
    const float yText = float(height - 20 * s - zero.first->boundingRect().height() - 10 * s);
    const float yShadow = float(height - 20 * s - zero.second->boundingRect().height() - 10 * s + s);
    if (withZero) {
        zero.first->setPos(left, yText);
        zero.second->setPos(left + 1, yShadow);
    }
    const auto full = m_labels.value(LabelFull);
    if (full.first) {
        const double w = full.first->boundingRect().width();
        const double wShadow = full.second->boundingRect().width();
        // Centres the number on the bar's end: with left 53, length 200 and w 20 it runs from 243
        // to 263. The shadow lies s lower.
        full.first->setPos(left + float(length - w + w / 2), yText);
        full.second->setPos(left + float(length - wShadow + w / 2), yShadow);
        const auto unit = m_labels.value(LabelUnit);
        if (unit.first) {
            // Takes its place from the number beside it, so the full label must be positioned
            // first.
            unit.first->setPos(full.first->x() + w + 2 * s, full.first->y() + 14 * s);
            unit.second->setPos(full.second->x() + wShadow + 2 * s, full.second->y() + 14 * s);
        }
    }
    const auto half = m_labels.value(LabelHalf);
    if (half.first) {
        half.first->setPos(left + float(length / 2 - half.first->boundingRect().width() / 2), yText);
        half.second->setPos(left + float(length / 2 - half.second->boundingRect().width() / 2), yShadow);
    }
}

void Massstab2::resolveOverlaps()
{
    const auto full = m_labels.value(LabelFull);
    if (!full.first)
        return;
    for (const int key : { int(LabelHalf), int(LabelZero) }) {
        const auto other = m_labels.value(key);
        if (!other.first)
            continue;
        // The full length keeps its place and the other labels give way. The test works on hidden
        // items too, which lets a label come back when the bar grows. It would also bring labels
        // back under a bar that is switched off, so callers check the visibility first.
        const bool overlaps = full.first->collidesWithItem(other.first, Qt::IntersectsItemShape);
        if (overlaps && other.first->isVisible())
            showBoth(other, false);
        else if (!overlaps && !other.first->isVisible())
            showBoth(other, true);
    }
}

void Massstab2::slotClickedItem(int id)
{
    if (id != 0)
        return;
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    if (!box)
        return;
    // The projection text comes with the content: never read as markup.
    // The box opens over the window that shows the map.
    const QList<QGraphicsView *> views = m_scene ? m_scene->views() : QList<QGraphicsView *>();
    QWidget *window = views.isEmpty() ? nullptr : views.first()->window();
    box->plainInformation(window, tr("Kartenprojektion"), m_projectionText,
                          QMessageBox::Ok);
}
