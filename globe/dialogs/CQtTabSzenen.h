#pragma once

#include "CStr.h"
#include "ENetDataType.h"
#include "SSzeneFile.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CG3D_Engine;
class CSimpleTableWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The scene page of the main menu: the publisher's or the user's own scenes in a table; a
// click activates one, the trash column deletes an own scene after a question, and the
// current state is saved under a typed name.
class CQtTabSzenen : public QWidget
{
    Q_OBJECT

public:
    explicit CQtTabSzenen(QWidget *parent = nullptr);
    ~CQtTabSzenen() override;

    // Wraps the table, binds the buttons, connects the signals to the main widget's slots of
    // the same names and checks the publisher's scenes.
    void InitSceneTable(CG3D_Engine *engine, QObject *mainWidget);
    void SetLanguage(ELanguage language) { mLanguage = language; }
    // True when the user's own scenes are kept on this computer.
    void SetScenesStoredLocally(bool local) { mScenesLocal = local; }
    // Shows the publisher's (3) or the user's (any other) scenes. Without table or engine
    // the program cannot go on: a box, then its end.
    void FillSceneTable(ENetDataType type);
    // Row and column of a click on the table: activates, or asks and deletes an own scene.
    void SceneTableClicked(int row, int column);

    QTableWidget *sceneTable = nullptr;
    QRadioButton *reduzurUvevevButton = nullptr;
    QRadioButton *eigeneSzenenButton = nullptr;
    QLineEdit *sceneNameEdit = nullptr;
    QPushButton *szeneSpeichernButton = nullptr;
    QPushButton *pushButtonSzeneAus = nullptr;

    const std::vector<SSzeneFile> *mSzeneList = nullptr;
    std::unique_ptr<CSimpleTableWidget> mSceneTable;

signals:
    void SignalSzeneSpeichern(const QString &name);
    void SignalEigeneSzenen();
    void SignalReduzurUvevev();
    void SignalSzeneAktivieren(std::string name, ESzeneType type);
    void SignalSzeneLoeschen(std::string name);

public slots:
    void SlotReduzurUvevevButton(bool on);
    void SlotEigeneSzenenButton(bool on);
    void SlotSzeneSpeichernButton(bool);
    void SlotTableCellClicked(int row, int column) { SceneTableClicked(row, column); }
    void SlotItemSelectionChanged() {}

private:
    // Own names from this computer are UTF-8, names from the server Latin-1.
    static QString DisplayName(const SSzeneFile &entry);

    CG3D_Engine *mEngine = nullptr;
    ELanguage mLanguage = ELANGUAGE_GERMAN;
    bool mScenesLocal = false;
};
