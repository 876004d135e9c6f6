#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

#include <QByteArray>
#include <QPixmap>

#include <memory>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The legend of the draped atlas map as one picture at 100, 50 or 25 %, in a window that sizes
// itself to the picture and the main window and scrolls larger legends.
class CQtLegendeDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtLegendeDialog(QWidget *parent);
    ~CQtLegendeDialog() override;

    void Init();
    void InitStyleSheets() {}
    void SetLanguage(ELanguage language) override;
    // Empties the view until the next picture and shows the window (placed the first time only).
    void ShowDialog(const SPos &pos);
    // A new legend: only bytes that decode as JPEG replace the picture; the file is written
    // beside, and a failure to write it is reported.
    void SetBitmap(const QByteArray &bytes, const char *path);

    void SetScaledView(int divisor);
    void GetViewSize(int *width, int *height) const;
    void SetViewSize(const QPixmap &picture, int *width, int *height) const;
    void SetDialogSizes(int viewWidth, int viewHeight);
    void SetBitmapScaled();
    void SetGraphicsViewSize();

    QWidget *headline = nullptr;
    QLabel *WindowTitle = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QTabWidget *tabWidgetLegende = nullptr;
    QWidget *tab = nullptr;
    QLabel *labelLegendeGroesse = nullptr;
    QRadioButton *scale100p = nullptr;
    QRadioButton *scale50p = nullptr;
    QRadioButton *scale25p = nullptr;
    QGraphicsView *graphicsView = nullptr;
    QWidget *widget_2 = nullptr;

    std::unique_ptr<QPixmap> mPicture;
    QGraphicsScene *mScene = nullptr;
    QGraphicsPixmapItem *mItem = nullptr;
    int mDivisor = 2;

signals:
    void SignalLegendeDialogClosed();

public slots:
    void SlotClicked100p(bool) { SetScaledView(1); }
    void SlotClicked50p(bool) { SetScaledView(2); }
    void SlotClicked25p(bool) { SetScaledView(4); }
    void SlotThisMinimize() { SlotMinimize(); }
    void SlotClose(bool);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    QPixmap Scaled() const;
};
