#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The file dialogs the program opens: the platform's own file dialog, kept out of the
// program's style sheets.
//
// Where the desktop offers no native dialog Qt builds its own from widgets, and those
// widgets would take the application sheet and the sheet of the dialog's parent panel
// (white label text, see-through backgrounds, invisible row selection) and become
// unreadable. The dialog therefore gets a sheet of its own that hands its widgets back the
// platform's palette and font; a native dialog ignores it.
class PlatformFileDialog
{
public:
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter);
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &folder,
                                        QFileDialog::Options options);

    // The dialog as the operations above open it, not yet shown; the caller owns it.
    static QFileDialog *create(QWidget *parent, const QString &caption, const QString &folder,
                               const QString &filter);
    // The dialog's own sheet; it restates every colour and font the program's sheets set
    // on the kinds of widget a file dialog is made of.
    static QString styleSheet();
};
