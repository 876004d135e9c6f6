#pragma once

#include <QStringList>
#include <QWidget>

namespace Ui {
class LocationSelection;
}

// The labelled choice of the installation's federal state, one of the sixteen German
// states. A choice is stored in the options at once and announced; whoever holds the
// selection passes the announcement on to the main window.
class LocationSelection : public QWidget
{
    Q_OBJECT

public:
    explicit LocationSelection(QWidget *parent = nullptr);
    ~LocationSelection() override;

    // The sixteen names as stored, in the order of the box.
    static QStringList federalStates();

    // Shows the named state; an empty name changes nothing, as does one not in the list.
    void setSelection(const QString &name);

    void retranslateUi();
    void initUi();

    Ui::LocationSelection *form() const { return ui; }

public slots:
    // Stores the state and announces it.
    void slotLocationChanged(const QString &name);

signals:
    void signalBundeslandChanged(const QString &name);

private:
    Ui::LocationSelection *ui;
};
