#pragma once

#include "VLWidget.h"

// The search window ("suchergebniswidget") of the main window. This is its frame: the
// search line, the result table and the search itself come with the window's own work.
class VLResultWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit VLResultWidget(QWidget *parent = nullptr);

    void retranslateUi() {}
};
