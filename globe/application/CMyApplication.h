#pragma once

#include "CFileOpenRequest.h"

#include <QApplication>

// The globe program's application object: a QApplication that also takes the desktop's
// requests to open a file.
class CMyApplication : public QApplication
{
    Q_OBJECT
public:
    CMyApplication(int &argc, char **argv);

    bool event(QEvent *event) override;

private:
    CFileOpenRequest mFileOpen;
};
