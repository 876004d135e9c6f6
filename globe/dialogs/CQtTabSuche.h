#pragma once

#include "CG3D_Position.h"
#include "CStr.h"

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search page of the main menu: a place name for the place search, and a position
// typed in decimal degrees or in degrees, minutes and seconds that the globe flies to.
class CQtTabSuche : public QWidget
{
    Q_OBJECT

public:
    // Every go-to from the menu ends at this distance.
    static constexpr double kGotoDistance = 50.0;

    explicit CQtTabSuche(QWidget *parent = nullptr);

    // Binds the buttons and connects the signals to the main widget's slots of the same names.
    void Init(QObject *mainWidget);
    void SetLanguage(ELanguage language);

    QLineEdit *GetSuchFeld() const { return lineEditOrtSuchen; }
    QPushButton *GetSuchButton() const { return pushButtonOrtSuchen; }
    bool ParseGradeingabe(const QString &text, double *latitude, double *longitude) const;

    QGroupBox *groupBoxSuchen = nullptr;
    QLineEdit *lineEditOrtSuchen = nullptr;
    QPushButton *pushButtonOrtSuchen = nullptr;
    QGroupBox *groupBoxPosition = nullptr;
    QRadioButton *radioButtonDezimal = nullptr;
    QRadioButton *radioButtonGrad = nullptr;
    QLabel *labelPositionText1 = nullptr;
    QLabel *labelPositionText2 = nullptr;
    QLabel *labelPositionText3 = nullptr;
    QLineEdit *lineEditPosition = nullptr;
    QPushButton *pushButtonGotoPosition = nullptr;

signals:
    void SignalSuchDialog(const QString &text);
    void SignalGotoPosition(CG3D_Position<double> position);

public slots:
    void SlotOrtSuchen();
    void SlotGotoPosition();
    // The hints follow the check state of the decimal button, not the argument.
    void SlotLanguageGradEingabeHinweis(bool);
};
