#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

struct PsdLayerInfoQt;
class FlickCharm;
class Legendeansicht;
class QAbstractButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {
class LegendePage;
}

// A scrolling column of legend rows, one per entry of a legend-like list (legend entries
// and elevation bands, graphics, signatures, lesson categories), with a footer that holds
// the button to enlarge the legend. Rows are kept by index and refilled when the next
// list comes, so a list of the same length does not rebuild the page.
class LegendePage : public QWidget
{
    Q_OBJECT

public:
    explicit LegendePage(QWidget *parent = nullptr);
    ~LegendePage() override;

    // Null means an empty list.
    void setContent(const QList<PsdLayerInfoQt *> *list);

    QStringList selectedNames() const;
    bool hasSelection() const;
    // Size-hint heights and widths of the rows of visible entries.
    int contentHeight() const;
    int contentWidth() const;

    double resizeFactor() const { return m_resizeFactor; }
    void setResizeFactor(double factor) { m_resizeFactor = factor; }
    double scalePercent() const { return m_scalePercent; }
    void setScalePercent(double percent) { m_scalePercent = percent; }
    void showCheckbox(bool show) { m_checkboxes = show; }
    void showFooter(bool show);
    void setSelection(bool on) { m_selection = on; }
    bool isSelection() const { return m_selection; }

    QWidget *contentWidget() const;
    QScrollArea *scrollarea() const;
    // The enlarge button, whatever the id.
    QAbstractButton *button(int id) const;
    const QMap<int, Legendeansicht *> &rows() const { return m_rows; }

    void retranslateUi();
    void initUi();
    void initialize() {}

    // One kinetic-scrolling object for every legend page, kept until the program ends.
    static FlickCharm *flickCharm();

    // Rows created by setContent forward their clicks while this is set.
    bool clickable = false;

public slots:
    void slotClicked(const PsdLayerInfoQt *entry, QWidget *row);

signals:
    void signalClicked(const PsdLayerInfoQt *entry);
    // The enlarge button was clicked: the main window controller toggles the legend size
    // of the first map view.
    void signalLegendeResize();

private:
    Ui::LegendePage *ui;
    QVBoxLayout *m_content;
    QSpacerItem *m_spacer;
    double m_resizeFactor = 1.0;
    double m_scalePercent;
    QMap<int, Legendeansicht *> m_rows;
    Legendeansicht *m_activeRow = nullptr;
    bool m_checkboxes = false;
    bool m_selection = true;
};
