#pragma once

#include <QDialog>

namespace Ui {
class LocationDialog;
}

// The small frameless dialog ("Einstellungen") in which the federal state of the
// installation is chosen while none is stored. Only its OK button leaves it with a
// choice: OK commits the state the box shows and accepts the dialog; Escape does
// nothing, and closing it otherwise without a stored state says that one is needed.
class LocationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LocationDialog(QWidget *parent = nullptr);
    ~LocationDialog() override;

    void retranslateUi();
    void initUi();

    Ui::LocationDialog *form() const { return ui; }

public slots:
    // OK: stores the shown state; accepts once a state is stored.
    void slotClose();
    // Stores the state and reports it (signalLocationStored).
    void slotLocationChanged(const QString &name);

signals:
    // The selection announced a state, as the options page's selection does.
    void signalBundeslandChanged(const QString &name);
    // A state was stored; the options page shows it.
    void signalLocationStored(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void askForState();

    Ui::LocationDialog *ui;
};
