/*
 * Loads a picture sheet into mImage and cuts rectangles out of it, as images or as icon pixmaps.
 * LoadTableau comes first: cutting from a null image yields only null pictures.
 */
#include "CQtTableau.h"

#include "GlobalTrace.h"

#include <QPixmap>

#include <sstream>

namespace {

QRect Cut(const CRectT<int> *rect)
{
    // Left 10 and right 42 give a width of 32, columns 10 to 41.
    return QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

void TraceValue(const char *name, int value)
{
    std::stringstream line;
    line << name << value;
    GlobalDebug1(line, 1);
}

} // namespace

bool CQtTableau::LoadTableau(const char *file)
{
    GlobalDebug1("CQtTabDialog LoadTableau START", 1);
    GlobalDebug1("File=", file ? file : "", 1);
    mImage = QImage(QString::fromLatin1(file ? file : ""));
    TraceValue("W=", mImage.width());
    TraceValue("H=", mImage.height());
    GlobalDebug1("CQtTabDialog LoadTableau OK", 1);
    // A file that cannot be read leaves a null image, with width and height traced as 0.
    return !mImage.isNull();
}

QImage *CQtTableau::GetQImage(const CRectT<int> *rect) const
{
    return new QImage(mImage.copy(Cut(rect)));
}

void CQtTableau::AddToIcon(QIcon *icon, const CRectT<int> *rect, QIcon::Mode mode, QIcon::State state) const
{
    GlobalDebug1("CQtTabDialog AddToIcon START", 1);
    TraceValue(" Image W=", mImage.width());
    TraceValue(" Image H=", mImage.height());
    const QPixmap pixmap = QPixmap::fromImage(mImage.copy(Cut(rect)));
    TraceValue(" Pixmap W=", pixmap.width());
    TraceValue(" Pixmap H=", pixmap.height());
    icon->addPixmap(pixmap, mode, state);
    GlobalDebug1("CQtTabDialog AddToIcon OK", 1);
}
