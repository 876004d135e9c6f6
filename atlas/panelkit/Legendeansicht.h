#pragma once

#include <QWidget>

struct PsdLayerInfoQt;

namespace Ui {
class Legendeansicht;
}

// One row of a legend list: an optional check box, the entry's picture (scaled, with a
// magnifier badge for entries that can be enlarged) and its title, with a line above a
// chapter heading or below the last entry of a chapter. The legend page makes one row per
// entry and sets its size factors before every `setInfo`.
class Legendeansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Legendeansicht(QWidget *parent = nullptr);
    ~Legendeansicht() override;

    void initUi();
    // Shows the entry; the entry stays the caller's.
    void setInfo(PsdLayerInfoQt *info);
    PsdLayerInfoQt *info() const { return m_info; }
    // The marked look of a selected row.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Unmarks the row and hides its check box; the entry stays.
    void reset();
    void showCheckbox(bool show);
    bool isCheckboxChecked() const;
    QString titel() const;
    // The entry's shown flag.
    bool isShown() const;

    Ui::Legendeansicht *form() const { return ui; }

    // The picture is shown at scalePercent × resizeFactor per cent of its size.
    double resizeFactor;
    double scalePercent;

public slots:
    void slotClicked(int id);
    void slotCheckbox(bool checked);

signals:
    // A click on the row or its check box; `row` is this row only for an entry with a
    // second picture, which the page may then mark.
    void signalClicked(const PsdLayerInfoQt *entry, QWidget *row);

private:
    Ui::Legendeansicht *ui;
    PsdLayerInfoQt *m_info = nullptr;
    bool m_active = false;
};
