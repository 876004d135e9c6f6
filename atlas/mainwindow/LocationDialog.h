#pragma once

#include <QDialog>

class QComboBox;

// The federal-state dialog ("Einstellungen"): the atlas editions for German schools show
// the maps of the user's federal state. It insists on a choice: it closes only through
// its button, which stores the chosen state in the options.
class LocationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LocationDialog(QWidget *parent = nullptr);

    static QStringList federalStates();

    void accept() override;
    // Escape and the close button do not leave without a choice.
    void reject() override;

private:
    QComboBox *m_states;
};
