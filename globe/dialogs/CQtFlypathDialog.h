#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "DialogTitleStrip.h"
#include "EToolMode.h"
#include "SSzeneFile.h"

#include <memory>
#include <string>
#include <vector>

class CG3D_Engine;
class CSimpleTableWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The window in which the user clicks out a fly path, names and saves it locally or on
// the globe server, picks saved paths from a table and starts, pauses and stops the
// flight. While a flight runs it shrinks to its title and buttons.
class CQtFlypathDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    static constexpr int kMiniHeight = 67;

    explicit CQtFlypathDialog(QWidget *parent);
    ~CQtFlypathDialog() override;

    void Init(CG3D_Engine *engine);
    void SetLanguage(ELanguage language) override;
    void show();
    void hide();
    void InitStyleSheets() {}
    // Refills the list from the engine's current storage (local or server) and the table.
    void FillFlypathTable();
    void SetPausedMode(bool paused);
    void StartFlyMode() { Mini(true); }
    void StopFlyMode() { Mini(false); }
    // Shrinks to kMiniHeight (remembering the height once) or restores the remembered height.
    void Mini(bool small);

    // Shared by every instance: the dialog is shrunk for a flight, and its height before.
    static bool StaticMiniStatus;
    static int StaticOrigHeight;

    // The form, by the names the program uses.
    DialogTitleStrip mTitle;
    QLabel *labelSpeed = nullptr;
    QComboBox *comboBoxSpeed = nullptr;
    QPushButton *pushButtonStart = nullptr;
    QPushButton *pushButtonStop = nullptr;
    QPushButton *pushButtonFlugliste = nullptr;
    QPushButton *pushButtonSave = nullptr;
    QCheckBox *checkBoxShowLine = nullptr;
    QCheckBox *checkBoxEndless = nullptr;
    QPushButton *pushButtonDeletePath = nullptr;
    QFrame *line = nullptr;
    QLineEdit *lineEditName = nullptr;
    QTableWidget *tableWidget = nullptr;

    std::vector<SSzeneFile> mFlypathList;

signals:
    void SignalSetToolMode(EToolMode mode);
    void SignalFlypathLoaded();
    void SignalSetHelicopterMode(bool on);
    void SignalCancelFlugModus();
    void SignalCloseFlypathDialog();
    void SignalLoadserverFlypath(const std::string &file);
    void SignalDeleteServerFlypath(const std::string &file);
    void SignalSaveFlightPath(const std::string &file, const std::string &path);

public slots:
    void SlotDeletePath();
    void SlotSavePath();
    void SlotShowLine();
    void SlotTableCellClicked(int row, int column);
    void SlotSetSpeed(int index);
    void SlotClose();
    void SlotItemSelectionChanged() {}
    void SlotEndless();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void RetranslateUi();
    bool Local() const;

    CG3D_Engine *mEngine = nullptr;
    std::unique_ptr<CSimpleTableWidget> mTable;
};
