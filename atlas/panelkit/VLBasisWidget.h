#pragma once

#include "VLWidget.h"

// A floating panel that closes on Esc and Ctrl+W, while its window is the active one,
// through one overridable close operation.
class VLBasisWidget : public VLWidget
{
    Q_OBJECT

public:
    VLBasisWidget(const QString &name, QWidget *parent = nullptr);

    // Closes the panel; panels with closing steps of their own override it.
    virtual void schliessen();

public slots:
    void slotClose();
};
