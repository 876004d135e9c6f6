#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "SOsmTile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// A small floating window for the web-map tile layers: on and off, transparency, the tile
// source and a refresh, all passed to the main widget.
class CQtOsmDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    explicit CQtOsmDialog(QWidget *parent);

    void Init();
    // Checks the layer box whatever the argument says.
    void SetActive(bool on);

    QWidget *headline = nullptr;
    QPushButton *hideButton = nullptr;
    QPushButton *closeButton = nullptr;
    QLabel *WindowTitle = nullptr;
    QCheckBox *checkBoxActive = nullptr;
    QLabel *labelTransparenz = nullptr;
    QSlider *TransparenzSlider = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxStyle = nullptr;
    QPushButton *pushButtonAktualisieren = nullptr;

signals:
    void SignalSetOsmServer(EOsmServer server);

public slots:
    // Only the entries that name a base layer choose a tile source.
    void SlotActivateStyle(int index);
    void SlotClose();

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
};
