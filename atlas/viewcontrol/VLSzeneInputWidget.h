#pragma once

#include "VLWidget.h"

// The scene input dialog ("szeneneingabewidget") in which the user names and saves a
// scene. This is its frame: the form comes with the scene files' own work.
class VLSzeneInputWidget : public VLWidget
{
    Q_OBJECT

public:
    explicit VLSzeneInputWidget(QWidget *parent = nullptr);

    void retranslateUi() {}
};
