#pragma once

#include <vector>

class CQtStandardDialog;

// The program's one list of its standing dialogs, in the order they were registered, so
// the main widget can hide them all and bring back those that were shown. Entries are
// never removed: the dialogs are children of the main widget and live as long as it.
class CDialogRegistry
{
public:
    static CDialogRegistry &Instance();

    void Add(CQtStandardDialog *dialog);
    // Hide: each dialog remembers whether it is shown and hides itself. Restore: each one
    // that was shown is shown again.
    void HideDialogs(bool hide);
    const std::vector<CQtStandardDialog *> &Dialogs() const { return mDialogs; }
    // Forgets every entry (the main widget that owned them is gone).
    void Clear() { mDialogs.clear(); }

    // The first of the visible `dialogs` whose frame holds a point (global pixels), with 20
    // pixels of grace above and below; null for none. Missing entries are passed over.
    static CQtStandardDialog *DialogAt(const std::vector<CQtStandardDialog *> &dialogs, int x, int y);

private:
    std::vector<CQtStandardDialog *> mDialogs;
};

// Registers a dialog in the program's list (the network settings window comes this way).
void GlobalAddDialog(CQtStandardDialog *dialog);
