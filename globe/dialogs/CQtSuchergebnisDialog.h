#pragma once

#include "CQTDialogHelper.h"
#include "CQtStandardDialog.h"
#include "DialogTitleStrip.h"

#include <QString>

#include <memory>

class CG3D_Engine;
class CLabelSearchSource;
class CQGL_HRZ_Network;
class CSimpleTableWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The place-search result window: sends the text to the globe server, lists the places
// of the answer (name, size class, country) followed by the globe's own labels that match,
// sorts the list and moves the camera to the clicked place or label.
class CQtSuchergebnisDialog : public CQtStandardDialog, public CQTDialogHelper
{
    Q_OBJECT

public:
    // Bit 24 of a row's index marks a label row; the label's id lies below it.
    static constexpr int kLabelIndexBit = 0x1000000;
    static constexpr int kLastLabelRow = 999;
    static constexpr double kTownDistance = 40.0;
    enum ESortMode { SORT_NAME = 1, SORT_SIZE = 2, SORT_COUNTRY = 3 };

    explicit CQtSuchergebnisDialog(QWidget *parent);
    ~CQtSuchergebnisDialog() override;

    // The labels come from the engine's label search unless another source is given.
    void Init(CQGL_HRZ_Network *network, CG3D_Engine *engine, CLabelSearchSource *labels = nullptr);
    void SetLanguage(ELanguage language) override;
    // Appends the found labels from `row` on, never beyond row 999.
    void ShowSuchErgebnisPlatz(int row);
    void LoescheErgebnis();
    // The interface text of a population's size class (128 largest to 134 smallest).
    static unsigned SizeClassText(unsigned population);
    // The text as it goes to the server: the first byte upper case, the others lower case by
    // the ASCII rules; bytes from 128 on pass unchanged.
    static QByteArray SearchBytes(const QString &text);

    DialogTitleStrip mTitle;
    QGroupBox *groupBoxSort = nullptr;
    QRadioButton *sortName = nullptr;
    QRadioButton *sortSize = nullptr;
    QRadioButton *sortCountry = nullptr;
    QTableWidget *SuchErgTableWidget = nullptr;
    // Says above the list why the server's places are missing; hidden while a search works.
    QLabel *MessageLabel = nullptr;
    QPushButton *BeendenButton = nullptr;

    QString mSuchText;
    int mSortMode = SORT_SIZE;

signals:
    void SignalSuchergebnisClicked();
    void SignalCloseWhiteboardControl();
    void SignalRedraw();

public slots:
    void SlotSucheButton(bool, const QString &text);
    // Takes the answer over (frees it).
    void SlotTownSearchData(QByteArray *answer);
    // The server gave no answer (`status` 0: no connection): the window says so and still
    // lists the globe's own labels that match.
    void SlotTownSearchFailed(int status);
    void SlotTableCellClicked(int row, int column);
    void SlotSortName(bool);
    void SlotSortSize(bool);
    void SlotSortCountry(bool);
    void SlotBeendenButton(bool) { close(); }
    void SlotItemSelectionChanged() {}

protected:
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    // Sorts once by the column unless the mode is already in force.
    void Sort(ESortMode mode, int column, Qt::SortOrder order);
    void ShowMessage(const QString &text);
    void EmptyList();
    void SetCaptions();

    std::unique_ptr<CSimpleTableWidget> mTable;
    CQGL_HRZ_Network *mNetwork = nullptr;
    CG3D_Engine *mEngine = nullptr;
    CLabelSearchSource *mLabels = nullptr;
    std::unique_ptr<CLabelSearchSource> mEngineLabels;
};
