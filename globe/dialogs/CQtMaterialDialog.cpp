/*
 * Edits the link, title, text and visible distance range of a material symbol. Init fills the
 * category box and mSymbolVec from the symbol table in step, so a box index, an index into
 * mSymbolVec and mActiveKategorie all mean the same category and must stay in agreement.
 * InitSymbolEntry copies the fields into an entry and InitDialogWithSymbol goes the other way.
 * Inserting, changing and deleting are left to the main widget, which is reached through signals
 * connected in Init.
 */
#include "CQtMaterialDialog.h"

#include "CG3D_SymbolEntry.h"
#include "CG3D_SymbolTable.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QVBoxLayout>

#include <sstream>

namespace {
// Reads the leading number and ignores what follows, so "12.5 km" gives 12.5. An empty field or
// plain words give 0. In the default C locale a decimal comma ends the number: "12,5" gives 12.
float ReadLimit(const QLineEdit *field)
{
    std::istringstream in(field->text().toStdString());
    float value = 0.0f;
    return in >> value ? value : 0.0f;
}

// Uses the stream's default of six significant digits: 12800 is written "12800", but 1234567
// becomes "1.23457e+06", which ReadLimit takes back as 1234570.
QString WriteLimit(float value)
{
    std::ostringstream out;
    out << value;
    return QString::fromStdString(out.str());
}
} // namespace

CQtMaterialDialog::CQtMaterialDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtMaterialDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(400, 502);
    auto *layout = new QVBoxLayout(this);
    // Folded, the dialog shows only its title strip: the layout must not hold it open.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->setSpacing(3);
    // Built first so that the title strip takes the top place in the layout.
    mTitle.Build(this, layout);
    // Sets the parent and object name and returns the widget with its own type, so the result fits
    // the typed member. A null owner means the dialog itself.
    const auto make = [this](auto *widget, const char *name, QWidget *owner) {
        widget->setParent(owner ? owner : this);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    label_4 = make(new QLabel, "label_4", nullptr);
    comboBoxKategorie = make(new QComboBox, "comboBoxKategorie", nullptr);
    layout->addWidget(label_4);
    layout->addWidget(comboBoxKategorie);

    groupBox = make(new QGroupBox, "groupBox", nullptr);
    auto *content = new QVBoxLayout(groupBox);
    content->setSpacing(2);
    label = make(new QLabel, "label", groupBox);
    lineEditLink = make(new QLineEdit, "lineEditLink", groupBox);
    label_2 = make(new QLabel, "label_2", groupBox);
    lineEditTitel = make(new QLineEdit, "lineEditTitel", groupBox);
    label_3 = make(new QLabel, "label_3", groupBox);
    textEditText = make(new QTextEdit, "textEditText", groupBox);
    // Formatting in pasted text is dropped on entry, so the user sees what will be stored:
    // InitSymbolEntry takes the plain text only.
    textEditText->setAcceptRichText(false);
    textEditText->setMinimumHeight(50);
    for (QWidget *w : std::initializer_list<QWidget *>{label, lineEditLink, label_2, lineEditTitel, label_3, textEditText})
        content->addWidget(w);
    // The stretch of 1 gives the spare height to this box, and so to the text field, when the
    // dialog grows.
    layout->addWidget(groupBox, 1);

    groupBoxTextSize = make(new QGroupBox, "groupBoxTextSize", nullptr);
    auto *size = new QHBoxLayout(groupBoxTextSize);
    buttonScaleMinus = make(new QPushButton, "buttonScaleMinus", groupBoxTextSize);
    buttonScalePlus = make(new QPushButton, "buttonScalePlus", groupBoxTextSize);
    size->addWidget(buttonScaleMinus);
    size->addWidget(buttonScalePlus);
    groupBoxTextSize->setMaximumHeight(62);
    layout->addWidget(groupBoxTextSize);

    groupBox_3 = make(new QGroupBox, "groupBox_3", nullptr);
    auto *range = new QGridLayout(groupBox_3);
    range->setVerticalSpacing(2);
    label_5 = make(new QLabel, "label_5", groupBox_3);
    lineEditVonKm = make(new QLineEdit, "lineEditVonKm", groupBox_3);
    label_6 = make(new QLabel, "label_6", groupBox_3);
    label_7 = make(new QLabel, "label_7", groupBox_3);
    lineEditBisKm = make(new QLineEdit, "lineEditBisKm", groupBox_3);
    label_9 = make(new QLabel, "label_9", groupBox_3);
    label_8 = make(new QLabel, "label_8", groupBox_3);
    range->addWidget(label_5, 0, 0);
    range->addWidget(lineEditVonKm, 0, 1);
    range->addWidget(label_6, 0, 2);
    range->addWidget(label_7, 0, 3);
    range->addWidget(lineEditBisKm, 0, 4);
    range->addWidget(label_9, 0, 5);
    // The form's second "ab" label is a leftover that shows nothing of its own.
    label_8->hide();
    groupBox_3->setMaximumHeight(64);
    layout->addWidget(groupBox_3);

    auto *buttons = new QGridLayout;
    pushButtonEinsetzen = make(new QPushButton, "pushButtonEinsetzen", nullptr);
    pushButtonUebernehmen = make(new QPushButton, "pushButtonUebernehmen", nullptr);
    pushButtonLoeschen = make(new QPushButton, "pushButtonLoeschen", nullptr);
    pushButtonHoeheKorrigieren = make(new QPushButton, "pushButtonHoeheKorrigieren", nullptr);
    buttons->addWidget(pushButtonEinsetzen, 0, 0);
    buttons->addWidget(pushButtonUebernehmen, 0, 1);
    buttons->addWidget(pushButtonLoeschen, 1, 0);
    buttons->addWidget(pushButtonHoeheKorrigieren, 1, 1);
    layout->addLayout(buttons);
    RetranslateUi();
}

void CQtMaterialDialog::RetranslateUi()
{
    mTitle.WindowTitle->setText(tr("Materialverknüpfungen"));
    label_4->setText(tr("Kategorie"));
    groupBox->setTitle(tr("  Inhalt  "));
    label->setText(tr("Dateiname oder Link eingeben"));
    label_2->setText(tr("Titeltext eingeben"));
    label_3->setText(tr("Beschreibungstext eingeben"));
    groupBoxTextSize->setTitle(tr("  Größe ändern  "));
    groupBox_3->setTitle(tr("  Sichtbar bei Entfernung  "));
    label_5->setText(tr("ab"));
    label_6->setText(tr("km"));
    label_7->setText(tr("bis"));
    label_9->setText(tr("km"));
    label_8->setText(tr("ab"));
    pushButtonEinsetzen->setText(tr("Einsetzen"));
    pushButtonUebernehmen->setText(tr("Übernehmen"));
    pushButtonLoeschen->setText(tr("Löschen"));
    pushButtonHoeheKorrigieren->setText(tr("Höhe korrigieren"));
}

// Needs the main widget as parent, since most of the actions end in its slots. Calling it again
// would refill the categories correctly but double the connections.
void CQtMaterialDialog::Init(const CG3D_SymbolTable *table)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(mTitle.hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    connect(mTitle.closeButton, SIGNAL(clicked()), this, SLOT(SlotClose()));
    // activated fires only when the user picks an entry, not on setCurrentIndex. Code that changes
    // the box must therefore set mActiveKategorie itself, as InitDialogWithSymbol does.
    connect(comboBoxKategorie, SIGNAL(activated(int)), this, SLOT(SlotKategorieActivated(int)));
    // Press and release are connected apart: the press goes to this dialog, the release straight
    // to the main widget, which so learns when the button is let go.
    connect(buttonScaleMinus, SIGNAL(pressed()), this, SLOT(SlotButtonScaleMinus()));
    connect(buttonScalePlus, SIGNAL(pressed()), this, SLOT(SlotButtonScalePlus()));
    ConnectToMainWidget(buttonScaleMinus, SIGNAL(released()), mParent, SLOT(SlotModifierButtonReleased()));
    ConnectToMainWidget(buttonScalePlus, SIGNAL(released()), mParent, SLOT(SlotModifierButtonReleased()));
    connect(pushButtonEinsetzen, SIGNAL(clicked()), this, SLOT(SlotEinsetzenClicked()));
    ConnectToMainWidget(pushButtonUebernehmen, SIGNAL(clicked()), mParent, SLOT(SlotChangeSymbol()));
    ConnectToMainWidget(pushButtonLoeschen, SIGNAL(clicked()), mParent, SLOT(SlotSymbolLoeschenClicked()));
    ConnectToMainWidget(pushButtonHoeheKorrigieren, SIGNAL(clicked()), mParent, SLOT(SlotGetSelectedSymbolHeight()));
    ConnectToMainWidget(this, SIGNAL(SignalAddSymbol(unsigned int, ESymbolType)), mParent,
                        SLOT(SlotAddSymbol(unsigned int, ESymbolType)));
    ConnectToMainWidget(this, SIGNAL(SignalModifySymbol(EModifyMode)), mParent, SLOT(SlotModifyObject(EModifyMode)));
    ConnectToMainWidget(this, SIGNAL(SignalSetToolMode(EToolMode)), mParent, SLOT(SlotSetToolMode(EToolMode)));

    // The box and the vector are emptied together and filled in the same loop, which keeps their
    // indices equal. Sorting or filtering only one of them would attach the wrong id to a name.
    comboBoxKategorie->clear();
    mSymbolVec.clear();
    CG3D_Symbol symbol;
    // A null table ends the loop before its first pass and leaves no categories. The step may use
    // the table unchecked, because it runs only after a symbol was found.
    for (bool more = table && table->GetFirstStockSymbol(ESYMBOLTYPE_MATERIAL, &symbol); more;
         more = table->GetNextStockSymbol(ESYMBOLTYPE_MATERIAL, &symbol)) {
        comboBoxKategorie->addItem(QString::fromStdString(symbol.mNames[0]));
        mSymbolVec.push_back(symbol);
    }
    lineEditVonKm->setText(QStringLiteral("0"));
    lineEditBisKm->setText(QStringLiteral("12800"));
    // No symbol is selected yet, so the buttons that need one start disabled.
    SetUebernehmenStatus(false);
}

// These three buttons act on an existing symbol and so share one state; inserting a new one does
// not depend on it.
void CQtMaterialDialog::SetUebernehmenStatus(bool enabled)
{
    pushButtonUebernehmen->setEnabled(enabled);
    pushButtonHoeheKorrigieren->setEnabled(enabled);
    pushButtonLoeschen->setEnabled(enabled);
}

void CQtMaterialDialog::SlotEinsetzenClicked()
{
    if (!CategoryValid())
        return;
    // Done before the emit, so if a directly connected receiver calls InitDialogWithSymbol, the
    // state set there is the one that stays.
    SetUebernehmenStatus(true);
    emit SignalAddSymbol(mSymbolVec[size_t(mActiveKategorie)].mId, ESYMBOLTYPE_MATERIAL);
}

void CQtMaterialDialog::SlotClose()
{
    // Leaves the symbol tool that focusInEvent switched on, so the globe does not stay in that
    // mode once the dialog is gone.
    emit SignalSetToolMode(TOOLMODE_CURSOR);
    close();
}

// Called when the dialog itself receives the focus; focus going to one of its input fields is
// delivered to that field instead.
void CQtMaterialDialog::focusInEvent(QFocusEvent *event)
{
    emit SignalSetToolMode(TOOLMODE_SYMBOL);
    CQtStandardDialog::focusInEvent(event);
}

void CQtMaterialDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    CQtStandardDialog::changeEvent(event);
}

// With a null entry or no valid category nothing is written and the entry keeps its former values.
// Otherwise link and title are stored as UTF-8 and the text as a list of numbers made by
// SetUnicodeText.
void CQtMaterialDialog::InitSymbolEntry(CG3D_SymbolEntry *entry) const
{
    if (!entry || !CategoryValid())
        return;
    entry->mLink = lineEditLink->text().toStdString();
    entry->mTitel = lineEditTitel->text().toStdString();
    entry->mText = SetUnicodeText(textEditText->toPlainText());
    entry->mMinDist = ReadLimit(lineEditVonKm);
    entry->mMaxDist = ReadLimit(lineEditBisKm);
    // The category's own id, not 2000 + index: the icons need not be numbered from 2000.
    entry->mId = mSymbolVec[size_t(mActiveKategorie)].mId;
    // Reset along with the new id, so the entry does not keep a pointer set for its former one.
    entry->mSymbol = nullptr;
}

// A null entry means nothing is selected: the texts are emptied, while the distance limits and the
// category stay for the next symbol. An entry fills the fields, the reverse of InitSymbolEntry.
void CQtMaterialDialog::InitDialogWithSymbol(const CG3D_SymbolEntry *entry)
{
    if (!entry) {
        lineEditTitel->clear();
        lineEditLink->clear();
        textEditText->clear();
    } else if (CategoryValid()) {
        lineEditLink->setText(QString::fromStdString(entry->mLink));
        lineEditTitel->setText(QString::fromStdString(entry->mTitel));
        if (entry->mText.empty())
            textEditText->clear();
        else
            textEditText->setPlainText(GetUnicodeText(entry->mText));
        lineEditVonKm->setText(WriteLimit(entry->mMinDist));
        lineEditBisKm->setText(WriteLimit(entry->mMaxDist));
        // A symbol that is no material icon keeps the current category.
        for (size_t i = 0; i < mSymbolVec.size(); ++i) {
            // Matches by id, as ids need not follow the index; the first match wins.
            if (mSymbolVec[i].mId == entry->mId) {
                mActiveKategorie = int(i);
                comboBoxKategorie->setCurrentIndex(int(i));
                break;
            }
        }
    }
    // Follows the selection alone: enabled for an entry, disabled for null.
    SetUebernehmenStatus(entry != nullptr);
}

// Writes each UTF-16 unit as a decimal number: "Aä" becomes "65,228", and U+1F600 becomes its two
// surrogates "55357,56832". The result is plain ASCII, and a comma or line break in the text turns
// into 44 or 10, so it cannot be confused with the separator.
std::string CQtMaterialDialog::SetUnicodeText(const QString &text)
{
    QStringList units;
    for (const QChar c : text)
        units << QString::number(c.unicode());
    return units.join(QLatin1Char(',')).toStdString();
}

QString CQtMaterialDialog::GetUnicodeText(const std::string &numbers)
{
    QString text;
    // Needed because splitting an empty string yields one empty field, which would come out as a
    // single null character instead of no text.
    if (numbers.empty())
        return text;
    for (const QString &field : QString::fromStdString(numbers).split(QLatin1Char(','))) {
        bool ok = false;
        const uint value = field.toUInt(&ok);
        // A field that is no number or exceeds 65535 becomes U+0000, so each field still gives
        // exactly one unit: "65,x,66" yields three, with a null in the middle.
        text += QChar(ok && value <= 0xFFFF ? ushort(value) : ushort(0));
    }
    return text;
}
