#pragma once

#include <QWidget>

struct PsdLayerInfoQt;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;

// One row of a legend page: an optional check box, the entry's picture and its text, with
// a rule above a chapter heading or below the last row of a chapter. The page sets the
// resize factor and the scale percent before it fills the row; the picture shows at
// scalePercent × resizeFactor percent of its own size.
class Legendeansicht : public QWidget
{
    Q_OBJECT

public:
    explicit Legendeansicht(QWidget *parent = nullptr);

    void setInfo(PsdLayerInfoQt *entry);
    PsdLayerInfoQt *info() const { return m_entry; }

    // Marks the row as chosen (colour 140) or not.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Unmarked, check box off and hidden; the row lets go of its entry.
    void reset();
    void showCheckbox(bool show);
    bool isCheckboxChecked() const;
    QString titel() const;
    // The entry is shown under the current layer selection.
    bool isShown() const;

    QLabel *pictureLabel() const { return m_picture; }
    QCheckBox *checkbox() const { return m_checkbox; }
    bool hasTopRule() const;
    bool hasBottomRule() const;

    double resizeFactor = 1.0;
    double scalePercent = 15.0;

signals:
    // A click on the row passes the row itself when the entry has a prepared picture, else
    // null; a toggle of the check box passes null.
    void signalClicked(const PsdLayerInfoQt *entry, QWidget *row);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setBackground(const QColor &colour);

    PsdLayerInfoQt *m_entry = nullptr;
    QFrame *m_ruleTop;
    QFrame *m_ruleBottom;
    QHBoxLayout *m_row;
    QCheckBox *m_checkbox;
    QLabel *m_picture;
    QLabel *m_title;
    bool m_active = false;
};
