/*
 * Takes an atlas, page and map number with a suffix letter and asks the parent to load that map,
 * in one of two ways. One button packs the numbers into an SAtlasKarte and sends its address; the
 * other builds a name string, first choosing a document slot from the phase buttons. The dialog
 * loads nothing itself, so its buttons do nothing until Init has connected them and passed the
 * three signals on to the parent.
 */
#include "CQtMapTestDialog.h"

#include "DialogWidgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using DialogWidgets::Place;
using DialogWidgets::ConnectToParent;

// A base-10 number; a text that is not one reads as 0.
int Number(const QLineEdit *edit)
{
    // The flag also turns false when the number does not fit an int, so such an entry reads as 0
    // just like an empty field.
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

// The callers choose x and width so that each caption ends at 101, just left of the fields at 110:
// 10 + 91, -10 + 111 and -50 + 151. A negative x only gives a long caption more room to the left.
QLabel *RightLabel(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    QLabel *label = Place<QLabel>(parent, name, x, y, w, h);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

CQtMapTestDialog::CQtMapTestDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtMapTestDialog"));
    // A window of its own, as the other windows over the globe: as a child of the OpenGL
    // view, which paints on screen, it would never paint.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(369, 315);
    label = RightLabel(this, "label", 10, 30, 91, 39);
    lineEditAtlasNummer = Place<QLineEdit>(this, "lineEditAtlasNummer", 110, 40, 81, 20);
    label_2 = RightLabel(this, "label_2", -10, 70, 111, 20);
    lineEditSeitenNummer = Place<QLineEdit>(this, "lineEditSeitenNummer", 110, 70, 81, 20);
    label_3 = RightLabel(this, "label_3", -10, 100, 111, 20);
    lineEditKartenNummer = Place<QLineEdit>(this, "lineEditKartenNummer", 110, 100, 81, 20);
    label_4 = RightLabel(this, "label_4", -50, 130, 151, 20);
    lineEditZusatz = Place<QLineEdit>(this, "lineEditZusatz", 110, 130, 81, 20);
    groupBox = Place<QGroupBox>(this, "groupBox", 30, 180, 211, 51);
    // The radio buttons share the group box as parent, which makes Qt treat them as one exclusive
    // group: checking one clears the others.
    radioButtonPhase1 = Place<QRadioButton>(groupBox, "radioButtonPhase1", 20, 20, 31, 17);
    radioButtonPhase2 = Place<QRadioButton>(groupBox, "radioButtonPhase2", 60, 20, 31, 17);
    radioButtonPhase3 = Place<QRadioButton>(groupBox, "radioButtonPhase3", 100, 20, 82, 17);
    radioButtonPhase4 = Place<QRadioButton>(groupBox, "radioButtonPhase4", 140, 20, 82, 17);
    radioButton_2 = Place<QRadioButton>(groupBox, "radioButton_2", 60, 50, 31, 17);
    pushButtonKarteLaden = Place<QPushButton>(this, "pushButtonKarteLaden", 14, 250, 101, 23);
    pushButtonDirektLaden = Place<QPushButton>(this, "pushButtonDirektLaden", 114, 250, 101, 23);
    pushButtonCancel = Place<QPushButton>(this, "pushButtonCancel", 220, 250, 101, 23);
    // Each call links just one pair, so the second widget of a call must be the first of the next
    // or the chain breaks. Tab runs through the fields, then the push buttons, then the phases.
    setTabOrder(lineEditAtlasNummer, lineEditSeitenNummer);
    setTabOrder(lineEditSeitenNummer, lineEditKartenNummer);
    setTabOrder(lineEditKartenNummer, lineEditZusatz);
    setTabOrder(lineEditZusatz, pushButtonKarteLaden);
    setTabOrder(pushButtonKarteLaden, pushButtonDirektLaden);
    setTabOrder(pushButtonDirektLaden, pushButtonCancel);
    setTabOrder(pushButtonCancel, radioButtonPhase1);
    setTabOrder(radioButtonPhase1, radioButtonPhase2);
    setTabOrder(radioButtonPhase2, radioButtonPhase3);
    setTabOrder(radioButtonPhase3, radioButtonPhase4);
    setTabOrder(radioButtonPhase4, radioButton_2);
    RetranslateUi();
}

void CQtMapTestDialog::RetranslateUi()
{
    setWindowTitle(QStringLiteral("Velmora Karten Test"));
    label->setText(QStringLiteral("Atlasnummer:"));
    label_2->setText(QStringLiteral("Seitennummer:"));
    label_3->setText(QStringLiteral("Kartennummer:"));
    label_4->setText(QStringLiteral("Zusatz (a,b,c):"));
    groupBox->setTitle(QStringLiteral("  Phase  "));
    radioButtonPhase1->setText(QStringLiteral("1"));
    radioButtonPhase2->setText(QStringLiteral("2"));
    radioButtonPhase3->setText(QStringLiteral("3"));
    radioButtonPhase4->setText(QStringLiteral("4"));
    radioButton_2->setText(QStringLiteral("1"));
    pushButtonKarteLaden->setText(QStringLiteral("Karte laden"));
    pushButtonDirektLaden->setText(QStringLiteral("Direkt laden"));
    pushButtonCancel->setText(QStringLiteral("Abbrechen"));
}

// Call once; repeated calls would connect the buttons again and send each request several times.
void CQtMapTestDialog::Init()
{
    connect(pushButtonCancel, SIGNAL(clicked()), this, SLOT(SlotClose()));
    connect(pushButtonKarteLaden, SIGNAL(clicked()), this, SLOT(SlotKarteLaden()));
    connect(pushButtonDirektLaden, SIGNAL(clicked()), this, SLOT(SlotKarteLadenDirekt()));
    ConnectToParent(this, SIGNAL(SignalLoadKarteExtern(const SAtlasKarte *)), mParent,
                    SLOT(SlotLoadKarteExtern(const SAtlasKarte *)), "SlotLoadKarteExtern(const SAtlasKarte*)");
    // The last argument spells the slot in Qt's normalized form, where const QString & is written
    // QString while a pointer to const keeps its const. A changed slot signature has to be changed
    // in both spellings.
    ConnectToParent(this, SIGNAL(SignalGetSeglist(const QString &)), mParent, SLOT(SlotGetSeglist(const QString &)),
                    "SlotGetSeglist(QString)");
    ConnectToParent(this, SIGNAL(SignalSetActDocument(int)), mParent, SLOT(SlotSetActDocument(int)),
                    "SlotSetActDocument(int)");
    // Gives the direct load a phase from the start, so document slot 0 is used unless the user
    // picks another.
    radioButtonPhase1->setChecked(true);
}

void CQtMapTestDialog::SlotClose()
{
    close();
}

// The suffix counts only as one exact lower-case letter: "a" to "e" give variants 1 to 5, so "b"
// gives 2. An empty field, "B" or "ab" leaves the variant at 0.
void CQtMapTestDialog::SlotKarteLaden()
{
    static const char *const kVariants[] = {"a", "b", "c", "d", "e"};
    SAtlasKarte map;
    map.mAtlas = Number(lineEditAtlasNummer);
    map.mTeil = 0;
    map.mSeite = Number(lineEditSeitenNummer);
    map.mKarte = Number(lineEditKartenNummer);
    map.mVariante = 0;
    for (int i = 0; i < 5; ++i) {
        if (lineEditZusatz->text() == QLatin1String(kVariants[i]))
            map.mVariante = i + 1;
    }
    // The address is that of a local variable and is valid only during the emit. A receiver must
    // copy what it needs before returning, and a queued connection would read a dead object.
    emit SignalLoadKarteExtern(&map);
}

// Joins the fields to a name whose page is padded to three digits when typed without leading
// zeros: atlas 12, page 7, map 3 and suffix b give "12_007_3b", page 45 gives "12_045_3b". The
// padding depends on the page's value, the rest is the text as typed.
void CQtMapTestDialog::SlotKarteLadenDirekt()
{
    const int page = Number(lineEditSeitenNummer);
    const char *prefix = page <= 9 ? "00" : page <= 99 ? "0" : "";
    const QString name = lineEditAtlasNummer->text() + QLatin1Char('_') + QLatin1String(prefix)
        + lineEditSeitenNummer->text() + QLatin1Char('_') + lineEditKartenNummer->text() + lineEditZusatz->text();
    // The slot goes out before the name, so with direct connections the parent has switched
    // documents by the time the name arrives. Phases 1 to 4 map to slots 0 to 3.
    if (radioButtonPhase1->isChecked())
        emit SignalSetActDocument(0);
    else if (radioButtonPhase2->isChecked())
        emit SignalSetActDocument(1);
    else if (radioButtonPhase3->isChecked())
        emit SignalSetActDocument(2);
    else if (radioButtonPhase4->isChecked())
        emit SignalSetActDocument(3);
    emit SignalGetSeglist(name);
}

void CQtMapTestDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only captions are rewritten, so typed numbers and the chosen phase survive a language
    // change.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
