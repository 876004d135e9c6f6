#pragma once

#include <QWidget>

class EbenenInfo;
class QCheckBox;
class QLabel;

// One row of the layer page: a check box for the layer's map part (box 0, "chk_K"), the
// layer's title and a check box for its labels (box 1, "chk_T"). The row reports clicks on
// either box and on its title by its index, so the page can apply its rules to the whole
// list; a click on the title switches the layer as a whole.
class Ebenenansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Ebenenansicht(QWidget *parent = nullptr);

    // Shows the row of a layer; the record stays owned by the map record.
    void setInfo(EbenenInfo *info);
    // An empty row "...": no record, index -1, both boxes off, enabled and hidden.
    void reset();

    // Sets box 0 or 1. A box the row does not use stays off: the map box of a label-only
    // row, the label box of a row without labels.
    void setChecked(int box, bool on);
    bool isChecked(int box) const;
    bool isShown() const { return true; }

    EbenenInfo *info() const { return m_info; }
    QString titel() const;
    QCheckBox *box(int box) const;

    // The row's place in the map's layer list; -1 for an empty row.
    int index = -1;

signals:
    // `which`: 0 the map box, 1 the label box, 2 the title.
    void signalButtonClicked(int index, int which);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void titleClicked();
    void setRadioStyle(bool radio);

    EbenenInfo *m_info = nullptr;
    QCheckBox *m_content;
    QLabel *m_title;
    QCheckBox *m_label;
};
