/*
 * Passes each question for a file name to a replaceable function, which the constructor sets to
 * Qt's static file dialogs.
 */
#include "CFileDialogs.h"

#include <QFileDialog>

CFileDialogs::CFileDialogs()
    : mSave([](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
          // A lambda is needed because Qt's function has further defaulted parameters, which a
          // four-argument std::function cannot supply.
          return QFileDialog::getSaveFileName(parent, caption, folder, filter);
      })
    , mOpen([](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
          return QFileDialog::getOpenFileName(parent, caption, folder, filter);
      })
{
}

QString CFileDialogs::SaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter) const
{
    // An empty chooser counts as a cancelled dialog instead of throwing std::bad_function_call.
    return mSave ? mSave(parent, caption, folder, filter) : QString();
}

QString CFileDialogs::OpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter) const
{
    return mOpen ? mOpen(parent, caption, folder, filter) : QString();
}
