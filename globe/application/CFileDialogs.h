#pragma once

#include <QString>

#include <functional>

class QWidget;

// The save and open file dialogs the main widget asks for a file name. A modal file dialog
// runs an event loop of its own, so tests put a function in its place that answers at once;
// an empty answer means the user cancelled.
class CFileDialogs
{
public:
    using Chooser = std::function<QString(QWidget *parent, const QString &caption,
                                          const QString &folder, const QString &filter)>;

    // The platform's dialogs.
    CFileDialogs();

    QString SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) const;
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter) const;

    void SetSaveChooser(Chooser chooser) { mSave = std::move(chooser); }
    void SetOpenChooser(Chooser chooser) { mOpen = std::move(chooser); }

private:
    Chooser mSave;
    Chooser mOpen;
};
