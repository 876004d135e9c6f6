// The view as a picture: saved as a PNG file, printed on one page, or copied to the
// clipboard. All three take the same capture: the globe as the user sees it, without the
// in-view controls, with the print logo in its lower right corner.
#include "CQGL_VelmoraRavave.h"

#include "CG3D_Engine.h"
#include "CGraflibPng.h"
#include "GlobalBoxes.h"
#include "GlobalMetrics.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <GL/gl.h>

namespace {
constexpr const char *kPrintLogo = "daten/printlogo.png";
constexpr const char *kDocumentName = "Velmora Ravave Online";

// Owns the pixel buffer of a captured picture (the record itself never frees it).
struct SCapture {
    CGraflibPng mPicture;
    ~SCapture() { mPicture.DeleteData(); }
};
} // namespace

QRect CQGL_VelmoraRavave::PrintTarget(const QRect &printable, const QSize &picture)
{
    if (picture.isEmpty())
        return QRect();
    const int width = printable.width();
    return QRect(0, 0, width, int(double(width) * picture.height() / picture.width()));
}

bool CQGL_VelmoraRavave::CaptureScreen(CDataRect *picture)
{
    if (!picture || !mG3DEngine)
        return false;
    makeCurrent();
    // One frame into the back buffer, never shown: the controls stay out of the picture.
    // The capture ends with them visible, also in a stereo mode that had hidden them.
    mOverlayVisible = false;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Draw();
    mOverlayVisible = true;
    mG3DEngine->GetScreen(0, int(GlobalPanelHeight()), picture);
    if (!picture->mData)
        return false;
    // OpenGL reads the bottom row first and in red-green-blue; the PNG writer wants the top
    // row first and blue-green-red.
    picture->Yflip();
    picture->SwapRedBlue();
    mG3DEngine->InsertLogo(picture, kPrintLogo);
    return true;
}

QImage CQGL_VelmoraRavave::CaptureImage()
{
    SCapture capture;
    if (!CaptureScreen(&capture.mPicture) || !capture.mPicture.InterleaveAlpha(255))
        return QImage();
    // Blue, green, red, alpha in memory is what Qt's ARGB32 holds on a little-endian machine;
    // the copy owns its pixels, the capture's buffer goes with it.
    const CDataRect &p = capture.mPicture;
    return QImage(p.mData, p.mWidth, p.mHeight, p.mWidth * 4, QImage::Format_ARGB32).copy();
}

void CQGL_VelmoraRavave::SlotSaveScreen()
{
    const QString title = mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("Save screen") : tr("Bildschirm speichern");
    const QString name = mFileDialogs.SaveFileName(parentWidget(), title, QDir::homePath(),
                                                   QStringLiteral("*.png"));
    if (name.isEmpty())
        return;
    SCapture capture;
    // The name as the file system spells it, so any letter of the user's name survives;
    // the name is taken as chosen, without an added extension.
    if (CaptureScreen(&capture.mPicture) && capture.mPicture.Write(QFile::encodeName(name).constData(), nullptr))
        return;
    // The dialog has closed already: the user must hear that nothing was written.
    GlobalShowError((mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("The picture could not be saved: ")
                                                    : QStringLiteral("Das Bild konnte nicht gespeichert werden: "))
                    + name);
}

void CQGL_VelmoraRavave::SlotPrintScreen()
{
    QPrinter printer(QPrinter::ScreenResolution);
    if (!mPrintDialogs.Accepted(&printer, this))
        return;
    // The page is painted from the picture in memory; no file is left behind.
    const QImage picture = CaptureImage();
    if (picture.isNull())
        return;
    printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QString::fromLatin1(kDocumentName));
    QPainter painter;
    if (!painter.begin(&printer)) {
        GlobalShowError(mLanguage == ELANGUAGE_ENGLISH ? QStringLiteral("The picture could not be printed.")
                                                       : QStringLiteral("Das Bild konnte nicht gedruckt werden."));
        return;
    }
    // The painter's origin is the printable area's top-left corner.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.drawImage(PrintTarget(printable, picture.size()), picture);
    painter.end();
}

void CQGL_VelmoraRavave::ScreenToClippboard()
{
    const QImage picture = CaptureImage();
    if (picture.isNull())
        return;
    // The clipboard gets an image of its own; nothing here stays tied to it.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}
