#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The print dialog the main widget asks for a printer. A modal print dialog runs an event
// loop of its own, so tests put a function in its place that sets the printer up (a PDF
// file, say) and answers at once; false means the user cancelled.
class CPrintDialogs
{
public:
    using Chooser = std::function<bool(QPrinter *printer, QWidget *parent)>;

    // The platform's dialog.
    CPrintDialogs();

    bool Accepted(QPrinter *printer, QWidget *parent) const;
    void SetChooser(Chooser chooser) { mChooser = std::move(chooser); }

private:
    Chooser mChooser;
};
