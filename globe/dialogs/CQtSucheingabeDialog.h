#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"

class QLineEditFocus;

// The one-line search box of the primary-school surface, kept at a fixed offset from the
// main window's top-left corner; Return starts the search in the main widget.
class CQtSucheingabeDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtSucheingabeDialog(QWidget *parent);

    // The main window's position (x, y) and the box's offset from it.
    void Init(int x, int y, int dx, int dy);
    void SetRelativePosition(int x, int y) { move(x + mDx, y + mDy); }
    // Another offset from the main window's corner (the panel's own search field moved).
    void SetOffset(int dx, int dy)
    {
        mDx = dx;
        mDy = dy;
    }
    QString GetSuchText() const;
    void SetLanguage(ELanguage language) override;

    QLineEditFocus *lineEditSuche = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    int mDx = 0;
    int mDy = 0;
};
