#include "SnapShot.h"

#include "ApplicationServices.h"
#include "HelperFunction.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProduktFileStructure.h"
#include "VLPsdManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kBarWidth = 6;

// Scene item types (QGraphicsItem::UserType + n) that pictures leave out.
constexpr int kScaleBar = QGraphicsItem::UserType + 23;
constexpr int kTimeslider = QGraphicsItem::UserType + 27;
constexpr int kTitle = QGraphicsItem::UserType + 32;
constexpr int kLogo = QGraphicsItem::UserType + 35;
constexpr int kRect = QGraphicsItem::UserType + 36;
constexpr int kScaleBarText = QGraphicsItem::UserType + 37;
constexpr int kCutOut = QGraphicsItem::UserType + 14;
constexpr int kMeasuring = QGraphicsItem::UserType + 24;

QList<QGraphicsItem *> hideVisible(QGraphicsScene *scene, std::initializer_list<int> types)
{
    QList<QGraphicsItem *> hidden;
    if (!scene)
        return hidden;
    for (QGraphicsItem *item : scene->items()) {
        if (item->isVisible() && std::find(types.begin(), types.end(), item->type()) != types.end()) {
            item->hide();
            hidden << item;
        }
    }
    return hidden;
}
constexpr int kPreviewSide = 256;

QFont noticeFont()
{
    static const QString family = QFontDatabase().families().contains(QStringLiteral("Verdana"))
        ? QStringLiteral("Verdana")
        : QStringLiteral("DejaVu Sans");
    return QFont(family, 12);
}

QWidget *messageParent()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->parentWidget() : nullptr;
}

int ask(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    return box ? box->question(messageParent(), title, text, QMessageBox::Yes | QMessageBox::No) : QMessageBox::No;
}

void tellError(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->critical(messageParent(), title, text, QMessageBox::Ok);
}

} // namespace

SnapShot::SnapShot(QWidget *, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("snapshot"));
    if (owner && owner->metaObject()->indexOfSlot("slotClickedItem(int)") >= 0)
        connect(this, SIGNAL(signalClickedItem(int)), owner, SLOT(slotClickedItem(int)));
}

void SnapShot::getOpenGLContext(QOpenGLWidget *viewport, QGraphicsScene *scene, QImage *image)
{
    if (!viewport || !scene || !image)
        return;
    const QList<QGraphicsView *> views = scene->views();
    const qreal ratio = views.isEmpty() ? 1.0 : views.first()->devicePixelRatioF();
    const QSize size(int(scene->width() * ratio), int(scene->height() * ratio));
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(size, format);
    fbo.bind();
    QOpenGLPaintDevice device(size);
    {
        QPainter painter(&device);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene->sceneRect(), Qt::KeepAspectRatio);
    }
    *image = fbo.toImage();
    fbo.release();
}

QList<QGraphicsItem *> SnapShot::hideDecoItems(QGraphicsScene *scene)
{
    return hideVisible(scene, { kTimeslider, kTitle, kLogo, kRect });
}

QList<QGraphicsItem *> SnapShot::hideSceneItems(QGraphicsScene *scene)
{
    return hideVisible(scene,
                       { kTimeslider, kTitle, kLogo, kRect, kScaleBar, kScaleBarText, kCutOut, kMeasuring });
}

void SnapShot::showItems(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items)
        item->show();
}

QImage SnapShot::cutOut(const QImage &rendering, const QRectF &rect, qreal ratio)
{
    return rendering.copy(QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toRect());
}

void SnapShot::drawLegende(QImage *image, const QImage *legend, bool right)
{
    if (!image || !legend || image->isNull() || legend->isNull())
        return;
    QImage shown = *legend;
    if (shown.height() > image->height())
        shown = shown.scaledToHeight(image->height(), Qt::SmoothTransformation);
    const int oldWidth = image->width();
    HelperFunction::resizeImage(image, QSize(oldWidth + shown.width(), image->height()),
                                QPoint(right ? 0 : shown.width(), 0), Qt::white);
    QPainter painter(image);
    painter.drawImage(QPoint(right ? oldWidth : 0, 0), shown);
}

void SnapShot::drawLogo(QImage *image, const QPoint &offset)
{
    if (!image || image->isNull())
        return;
    VLPsdManager *images = MyUI::productImages();
    const QPixmap logo = images ? images->icon(0) : QPixmap();
    if (logo.isNull())
        return;
    QPainter painter(image);
    painter.drawPixmap(image->width() - offset.x() - logo.width(), image->height() - offset.y() - logo.height(), logo);
}

QStringList SnapShot::noticeLines(const QString &titles)
{
    return { tr("Kartenausschnitt aus \"%1\"").arg(titles), tr("Erstellt mit %1").arg(QCoreApplication::applicationName()) };
}

void SnapShot::drawNotice(QImage *image, const QString &titles, const QPoint &position)
{
    if (!image || image->isNull())
        return;
    const QStringList lines = noticeLines(titles);
    QPainter painter(image);
    painter.setFont(noticeFont());
    const QFontMetrics metrics(painter.font(), image);
    const QRect first = metrics.boundingRect(lines.at(0));
    const QRect second = metrics.boundingRect(lines.at(1));
    const int x = position.x();
    painter.setPen(Qt::white);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawRect(QRect(x, 0, std::max(first.width(), second.width()) + 4, first.height() + second.height() + 4));
    painter.setPen(Qt::black);
    painter.drawText(QRect(x + 2, 1, first.width() + 2, first.height()), Qt::AlignLeft, lines.at(0));
    painter.drawText(QRect(x + 2, first.height() + 2, second.width() + 2, second.height()), Qt::AlignLeft, lines.at(1));
}

QImage SnapShot::joinViews(const QImage &first, const QImage &second, int layout)
{
    QImage joined = first;
    const bool stacked = layout == 15;
    const QSize canvas = stacked ? QSize(first.width(), first.height() + second.height() + kBarWidth)
                                 : QSize(first.width() + second.width() + kBarWidth, first.height());
    HelperFunction::resizeImage(&joined, canvas, QPoint(0, 0), Qt::white);
    if (layout != 14 && layout != 15)
        return joined;
    QPainter painter(&joined);
    if (stacked) {
        painter.fillRect(QRect(0, first.height(), canvas.width(), kBarWidth), Qt::gray);
        painter.drawImage(QPoint(0, first.height() + kBarWidth), second);
    } else {
        painter.fillRect(QRect(first.width(), 0, kBarWidth, canvas.height()), Qt::gray);
        painter.drawImage(QPoint(first.width() + kBarWidth, 0), second);
    }
    return joined;
}

QPixmap SnapShot::previewOf(const QImage &image)
{
    return QPixmap::fromImage(
        image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

QString SnapShot::getScreenshotDirectory() const
{
    return m_files ? m_files->path(QStringLiteral("Screenshots")) : QString();
}

bool SnapShot::saveScreenshot(const QString &file, QImage *image)
{
    if (!image || file.isEmpty())
        return false;
    QString path;
    if (file.contains(QLatin1String(".png"))) {
        path = file;
    } else if (QFileInfo(file).isAbsolute()) {
        // A full path from the dialog only lacks its suffix.
        path = file + QStringLiteral(".png");
    } else {
        path = QDir::toNativeSeparators(getScreenshotDirectory() + QLatin1Char('/') + file + QStringLiteral(".png"));
        const QFileInfo info(path);
        if (info.exists()
            && ask(tr("Warnung"),
                   tr("Es existiert bereits eine Datei mit dem Namen \"%1\" im Verzeichnis \"%2\". Möchten Sie diese "
                      "überschreiben?")
                       .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())))
                != QMessageBox::Yes)
            return false;
    }
    if (!image->save(path)) {
        tellError(tr("Fehler"), tr("Fehler beim Speichern des Screenshots: \"%1\"").arg(path));
        return false;
    }
    return true;
}

QString SnapShot::chooseFile(const QString &folder)
{
    const QString caption = tr("Screenshot speichern unter ...");
    const QString filter = tr("Bilder (*.png)");
    ApplicationServices *services = ApplicationServices::instance();
    QWidget *parent = services ? services->mainWindowController() : nullptr;
    if (m_chooser)
        return m_chooser(parent, caption, folder, filter);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

bool SnapShot::askAndSaveScreenshot(QImage *image)
{
    if (m_lastFolder.isEmpty())
        m_lastFolder = getScreenshotDirectory();
    const QString chosen = chooseFile(m_lastFolder);
    // A cancelled dialog opens in the screenshot folder next time.
    m_lastFolder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
    return saveScreenshot(chosen, image);
}
