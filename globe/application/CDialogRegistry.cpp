#include "CDialogRegistry.h"

#include "CQtStandardDialog.h"

#include <algorithm>

CDialogRegistry &CDialogRegistry::Instance()
{
    static CDialogRegistry registry;
    return registry;
}

void CDialogRegistry::Add(CQtStandardDialog *dialog)
{
    if (dialog && std::find(mDialogs.begin(), mDialogs.end(), dialog) == mDialogs.end())
        mDialogs.push_back(dialog);
}

void CDialogRegistry::HideDialogs(bool hide)
{
    for (CQtStandardDialog *dialog : mDialogs) {
        if (hide) {
            dialog->mWasVisible = dialog->isVisible();
            dialog->HideDialog();
        } else if (dialog->mWasVisible) {
            // Once back, a later restore (a maximised window after a normal one) must not
            // bring back a dialog the user has closed since.
            dialog->mWasVisible = false;
            // The window manager minimised the dialogs with the window; shown minimised, a
            // dialog would take the window back down with it.
            dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
            dialog->show();
        }
    }
}

CQtStandardDialog *CDialogRegistry::DialogAt(const std::vector<CQtStandardDialog *> &dialogs, int x, int y)
{
    // The strip above and below a dialog belongs to it too: a press that just misses its
    // title bar should not turn the globe.
    constexpr int kGrace = 20;
    for (CQtStandardDialog *dialog : dialogs) {
        if (!dialog || !dialog->isVisible())
            continue;
        const QRect frame = dialog->frameGeometry();
        if (x >= frame.left() && x <= frame.left() + frame.width() && y >= frame.top() - kGrace &&
            y <= frame.top() + frame.height() + kGrace)
            return dialog;
    }
    return nullptr;
}

void GlobalAddDialog(CQtStandardDialog *dialog)
{
    CDialogRegistry::Instance().Add(dialog);
}
