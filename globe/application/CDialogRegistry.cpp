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
            dialog->show();
        }
    }
}

bool CDialogRegistry::InDialog(const std::vector<QWidget *> &dialogs, int x, int y)
{
    constexpr int kGrace = 20;
    for (QWidget *dialog : dialogs) {
        if (!dialog || !dialog->isVisible())
            continue;
        const QRect frame = dialog->frameGeometry();
        if (x >= frame.left() && x <= frame.left() + frame.width() && y >= frame.top() - kGrace &&
            y <= frame.top() + frame.height() + kGrace)
            return true;
    }
    return false;
}

void GlobalAddDialog(CQtStandardDialog *dialog)
{
    CDialogRegistry::Instance().Add(dialog);
}
