#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QWidget>

class EbenenInfo;
class Ebenenansicht;
class FlickCharm;
class LektionenManager;
class MoveZoomScene;
class PaintItemBasis;
class QAbstractButton;
class QButtonGroup;
class QSpacerItem;
class VLViewObject;

namespace Ui {
class EbenenPage;
}

// The layer page of the layer and legend panel ("pageEbenen"): one row per layer chapter
// of the map in the normal view, with a box for its map part and one for its labels.
// Master boxes switch all map parts, all labels, and the drawings and text items of the
// view's drawing layer; two toggles switch the pairs together. The selection can be saved
// for the map, loaded again, and set back to the map's starter selection.
//
// Every change of map parts or labels turns the rows into a list of chapter titles and
// shows it in the normal view at once ("Alle" when every box is on, "Stumme Karte" when
// none is), or, during an exercise in tutor mode, hands it to the drag-and-drop exercise.
//
// Ids of the master boxes and buttons: 0 map parts, 1 labels, 2 drawings, 3 text items,
// 4 "Alle Inhalte", 5 "Zeichnungen", 7 save, 8 load, 9 starter map; 6 only reloads.
class EbenenPage : public QWidget
{
    Q_OBJECT

public:
    explicit EbenenPage(QWidget *parent = nullptr);
    ~EbenenPage() override;

    void retranslateUi();
    void initUi();
    void initialize() {}

    // Shows the rows of a map (null or empty: one empty row, everything disabled). The
    // rows stay owned by the map record.
    void setContent(QList<EbenenInfo *> *rows);

    // The normal view, whose map shows the selection and whose drawing layer the boxes
    // 2 and 3 switch; the lesson manager, which tells whether an exercise runs.
    void setViewObject(VLViewObject *view);
    void setLessonManager(LektionenManager *lessons);
    LektionenManager *lessonManager() const;

    QAbstractButton *button(int id) const;
    bool allKSelected() const;
    bool allTextSelected() const;

    void checkBoxes();
    void checkStarterKarte();
    void checkPaintBoxes(bool textItems);
    void setButtons(int id);
    void setChecked(int column, bool on);
    void karteNeuLaden();

    int contentHeight() const;
    int contentWidth() const;

    PaintItemBasis *paintManager() const;
    MoveZoomScene *mainScene() const;

    // The row widgets by index, for the panel and for checks.
    const QMap<int, Ebenenansicht *> &rows() const { return m_rows; }
    Ui::EbenenPage *form() const { return ui; }

    // The one kinetic-scrolling object of all layer pages, made on first use and kept
    // until the program ends.
    static FlickCharm *flickCharm();

signals:
    // A selection is about to be shown over the coloured (grey) overlay: whoever keeps the
    // overlay's switch turns it off.
    void signalGreyMapOff();

public slots:
    void slotClickedItem(int id);
    void slotButtonClicked(int index, int which);
    void slotRangeChanged(int min, int max);
    void slotAddPathItem(bool textItem, bool);
    void slotDeletePathItem(bool textItem, bool);

private:
    bool isOn(int id) const;
    void setOn(int id, bool on);
    bool isEnabled(int id) const;
    void setAllEnabled(bool enabled);
    void buildRows(QList<EbenenInfo *> *rows);
    Ebenenansicht *rowWidget(int index);
    bool isDefaultRadioOrPlain(const EbenenInfo *info) const;
    QList<Ebenenansicht *> shownRows() const;
    void saveSelection();
    void loadSelection();
    void showStarterSelection();

    Ui::EbenenPage *ui;
    QButtonGroup *m_group;
    QSpacerItem *m_spacer = nullptr;
    QMap<int, Ebenenansicht *> m_rows;
    QList<int> m_radioRows;
    int m_checkCount = 0;
    bool m_hasStarter = false;
    QMap<int, QPair<bool, bool>> m_savedSelection;
    QPointer<VLViewObject> m_view;
    QPointer<LektionenManager> m_lessons;
};
