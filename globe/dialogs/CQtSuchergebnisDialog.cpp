/*
 * Sends a place search to the globe server and turns the answer into table rows that can be sorted
 * and clicked. SlotSucheButton starts the request, and the network client comes back through
 * SlotTownSearchData or SlotTownSearchFailed; both rebuild the list and append matching labels
 * below. Column 0 carries an index that SlotTableCellClicked turns back into a place or a label,
 * so sorting does not break the link. Init has to run first, since it creates the table wrapper
 * and makes the connections.
 */
#include "CQtSuchergebnisDialog.h"

#include "CEngineLabelSearch.h"
#include "CG3D_Engine.h"
#include "CG3D_TableWidgetItem.h"
#include "CLabelSearchSource.h"
#include "CQGL_HRZ_Network.h"
#include "CSimpleTableWidget.h"
#include "CStr.h"
#include "SOrt.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {
QString Text(unsigned id)
{
    return QString::fromUtf8(CStr::t(id));
}

// In body coordinates: the sort box ends at 5 + 51 = 56, the table runs from 60 to 460, and the
// close button follows at 470.
const QRect kTableArea(0, 60, 396, 400);
constexpr int kMessageHeight = 48;
} // namespace

CQtSuchergebnisDialog::CQtSuchergebnisDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtSuchergebnisDialog"));
    resize(400, 532);
    // No layout is passed here, so the parts of the strip get fixed places below.
    mTitle.Build(this, nullptr);
    mTitle.WindowTitle->setGeometry(10, 0, 141, 20);
    mTitle.hideButton->setGeometry(340, 0, 24, 19);
    mTitle.closeButton->setGeometry(370, 0, 24, 19);
    mTitle.hideButton->setFocusPolicy(Qt::NoFocus);
    mTitle.closeButton->setFocusPolicy(Qt::NoFocus);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    // The body starts under the title strip, so the positions of its children count from there.
    body->setGeometry(0, CQtStandardDialog::kTitleHeight, 400, 532 - CQtStandardDialog::kTitleHeight);
    groupBoxSort = new QGroupBox(body);
    groupBoxSort->setObjectName(QStringLiteral("groupBoxSort"));
    groupBoxSort->setGeometry(8, 5, 381, 51);
    auto *buttons = new QWidget(groupBoxSort);
    buttons->setGeometry(30, 20, 351, 22);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    sortName = new QRadioButton(buttons);
    sortName->setObjectName(QStringLiteral("sortName"));
    sortSize = new QRadioButton(buttons);
    sortSize->setObjectName(QStringLiteral("sortSize"));
    sortCountry = new QRadioButton(buttons);
    sortCountry->setObjectName(QStringLiteral("sortCountry"));
    row->addWidget(sortName);
    row->addWidget(sortSize);
    row->addWidget(sortCountry);
    SuchErgTableWidget = new QTableWidget(body);
    SuchErgTableWidget->setObjectName(QStringLiteral("SuchErgTableWidget"));
    SuchErgTableWidget->setGeometry(kTableArea);
    // Name, size class, country, and the population as digits; the fourth column serves as sort
    // key and gets width 0 in EmptyList.
    SuchErgTableWidget->setColumnCount(4);
    SuchErgTableWidget->setHorizontalHeaderLabels({"A", "B", "C", "D"});
    SuchErgTableWidget->verticalHeader()->setVisible(false);
    // A smallest section size of 0 agrees with the zero width of the sort key column.
    SuchErgTableWidget->horizontalHeader()->setMinimumSectionSize(0);
    MessageLabel = new QLabel(body);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setGeometry(kTableArea.x() + 8, kTableArea.y(), kTableArea.width() - 16, kMessageHeight);
    MessageLabel->setWordWrap(true);
    MessageLabel->hide();
    BeendenButton = new QPushButton(body);
    BeendenButton->setObjectName(QStringLiteral("BeendenButton"));
    BeendenButton->setGeometry(274, 470, 111, 32);
    BeendenButton->setFocusPolicy(Qt::NoFocus);
    RetranslateUi();
}

// Defined here because the header merely declares the classes held by the unique_ptr members, and
// destroying them needs their full definitions.
CQtSuchergebnisDialog::~CQtSuchergebnisDialog() = default;

void CQtSuchergebnisDialog::RetranslateUi()
{
    setWindowTitle(tr("Suchergebnisse"));
    mTitle.WindowTitle->setText(tr("Suchergebnis"));
    groupBoxSort->setTitle(tr("  Sortierung  "));
    sortName->setText(tr("Nach Namen"));
    sortSize->setText(tr("Nach Größe"));
    sortCountry->setText(tr("Nach Ländern"));
    BeendenButton->setText(tr("Schliessen"));
}

// Meant to run once: a second call would double the connections, and each click or answer would
// then be handled twice. Without a network the dialog still works, but no request is sent.
void CQtSuchergebnisDialog::Init(CQGL_HRZ_Network *network, CG3D_Engine *engine, CLabelSearchSource *labels)
{
    mNetwork = network;
    mEngine = engine;
    // A search made here belongs to the dialog through mEngineLabels. A source passed in is merely
    // borrowed and must outlive the dialog's use of it.
    if (!labels && engine) {
        mEngineLabels = std::make_unique<CEngineLabelSearch>(*engine);
        labels = mEngineLabels.get();
    }
    mLabels = labels;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    if (mNetwork) {
        connect(mNetwork, SIGNAL(SignalTownSearchData(QByteArray *)), this, SLOT(SlotTownSearchData(QByteArray *)));
        connect(mNetwork, SIGNAL(SignalTownSearchFailed(int)), this, SLOT(SlotTownSearchFailed(int)));
    }
    connect(BeendenButton, SIGNAL(clicked(bool)), this, SLOT(SlotBeendenButton(bool)));
    // The clicked signal comes from the user's click, not from setChecked, so SlotSucheButton can
    // reset the radio buttons without starting a sort.
    connect(sortName, SIGNAL(clicked(bool)), this, SLOT(SlotSortName(bool)));
    connect(sortSize, SIGNAL(clicked(bool)), this, SLOT(SlotSortSize(bool)));
    connect(sortCountry, SIGNAL(clicked(bool)), this, SLOT(SlotSortCountry(bool)));
    ConnectToMainWidget(this, SIGNAL(SignalCloseWhiteboardControl()), mParent, SLOT(SlotCloseWhiteboardControl()));
    ConnectToMainWidget(this, SIGNAL(SignalSuchergebnisClicked()), mParent, SLOT(SlotSuchergebnisClicked()));
    mTable = std::make_unique<CSimpleTableWidget>(this);
    mTable->Init(SuchErgTableWidget);
    // The checked button and mSortMode must agree, because Sort compares against mSortMode and not
    // against the buttons.
    sortSize->setChecked(true);
    mSortMode = SORT_SIZE;
    SuchErgTableWidget->verticalHeader()->setVisible(false);
    InitMainStylesheet();
    connect(mTitle.hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    connect(mTitle.closeButton, SIGNAL(clicked()), this, SLOT(close()));
}

void CQtSuchergebnisDialog::SetLanguage(ELanguage language)
{
    CQtStandardDialog::SetLanguage(language);
    // Another language reaches the base class, but the texts on the form stay as they were.
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    mTitle.WindowTitle->setText(Text(1500));
    groupBoxSort->setTitle(Text(1501));
    sortName->setText(Text(1504));
    sortSize->setText(Text(1505));
    sortCountry->setText(Text(1502));
    BeendenButton->setText(Text(1503));
}

void CQtSuchergebnisDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    CQtStandardDialog::changeEvent(event);
}

QByteArray CQtSuchergebnisDialog::SearchBytes(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // The bytes travel on as a C string, which would end at the first zero byte anyway.
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    for (int i = 0; i < bytes.size(); ++i) {
        // "bERLIN" becomes "Berlin" and "Bad Homburg" becomes "Bad homburg". The bytes of an
        // umlaut lie outside both letter ranges, whether char is signed or not, and so stay as
        // they are.
        const char c = bytes[i];
        if (i == 0 && c >= 'a' && c <= 'z')
            bytes[i] = char(c - 'a' + 'A');
        else if (i > 0 && c >= 'A' && c <= 'Z')
            bytes[i] = char(c - 'A' + 'a');
    }
    return bytes;
}

void CQtSuchergebnisDialog::SlotSucheButton(bool, const QString &text)
{
    // Kept because the answer arrives later, and the label search then needs the text as it was
    // typed.
    mSuchText = text;
    sortSize->setChecked(true);
    sortCountry->setChecked(false);
    sortName->setChecked(false);
    // Set directly, since there is nothing to sort yet. The rows of the answer are entered in the
    // order the engine yields them, and Sort regards that as the size order.
    mSortMode = SORT_SIZE;
    ShowMessage(QString());
    const QByteArray bytes = SearchBytes(text);
    // With an empty text or no network nothing is sent, and the rows of the previous search stay.
    if (bytes.isEmpty() || !mNetwork)
        return;
    mNetwork->ReceiveTownSearchAnswer(bytes.constData());
}

unsigned CQtSuchergebnisDialog::SizeClassText(unsigned population)
{
    // Ordered from large to small because the first match wins: 300000 fails the first two limits
    // and gets 130. The limits are exclusive, so 1000000 gives 129 and 1000001 gives 128.
    const struct {
        unsigned above;
        unsigned text;
    } classes[] = {{1000000, 128}, {500000, 129}, {250000, 130}, {100000, 131}, {50000, 132}, {20000, 133}};
    for (const auto &c : classes) {
        if (population > c.above)
            return c.text;
    }
    return 134;
}

void CQtSuchergebnisDialog::SlotTownSearchData(QByteArray *answer)
{
    // The network client hands every answer over to its receiver.
    const std::unique_ptr<QByteArray> owned(answer);
    // Returning here still frees the answer, because the unique_ptr above already holds it.
    if (!mEngine || !mTable)
        return;
    // A null answer skips the processing, and the list is then rebuilt from the result the engine
    // holds at that moment.
    if (answer)
        mEngine->ProcessCacheData(answer->constData(), answer->size(), nullptr);
    ShowMessage(QString());
    EmptyList();
    // The seven class texts are fetched once for the whole list. A population of 60000 gives text
    // 132 and so entry 132 - 128 = 4.
    QString classes[7];
    for (unsigned i = 0; i < 7; ++i)
        classes[i] = Text(128 + i);
    int row = 0;
    COrtSuchErgebnis &result = mEngine->mOrtSuchErgebnis;
    for (const SOrt *place = result.GetFirst(); place; place = result.GetNext(), ++row) {
        // The third argument is the place's number in the result. It moves with the row when the
        // table is sorted, and a click passes it to GetTown.
        mTable->SetItem(row, 0, row, QString::fromLatin1(place->mName.c_str()));
        mTable->SetItem(row, 1, classes[SizeClassText(place->mPopulation) - 128]);
        // The two code characters are copied to get a terminating zero, since GetCountryName
        // receives a C string.
        const char code[3] = {place->mCountry[0], place->mCountry[1], '\0'};
        mTable->SetItem(row, 2, QString::fromUtf8(mEngine->GetCountryName(code)));
        // Ten digits with leading zeros make text order equal number order: 5000 becomes
        // 0000005000 and sorts below 0000020000. Ten digits also hold the largest 32-bit value.
        mTable->SetItem(row, 3, QStringLiteral("%1").arg(place->mPopulation, 10, 10, QLatin1Char('0')));
    }
    if (mLabels)
        mLabels->FindLayoutStrings(mSuchText.toLatin1().constData());
    // After the loop row equals the number of places: with 12 places in rows 0 to 11 the first
    // label goes to row 12.
    ShowSuchErgebnisPlatz(row);
    // EmptyList has cleared the captions too; they are set again before the columns are fitted.
    SetCaptions();
    mTable->FitColumnsToTexts();
}

void CQtSuchergebnisDialog::SlotTownSearchFailed(int status)
{
    if (!mTable)
        return;
    const QString server = mNetwork ? mNetwork->ServerAddress() : QString();
    // A language other than English gets the German message.
    const bool english = mLanguage == ELANGUAGE_ENGLISH;
    QString text;
    if (status == 0)
        text = english ? QStringLiteral("The globe server %1 cannot be reached: places cannot be searched now.")
                       : QStringLiteral("Der Globus-Server %1 ist nicht erreichbar: Orte können jetzt nicht "
                                        "gesucht werden.");
    else
        text = english ? QStringLiteral("The globe server %1 did not answer the search (HTTP %2).")
                       : QStringLiteral("Der Globus-Server %1 hat die Suche nicht beantwortet (HTTP %2).");
    // QString::arg fills the lowest marker left, so the server has to go in before the status,
    // which then takes %2.
    text = text.arg(server);
    // The text for status 0 has no second marker that could take a number.
    if (status != 0)
        text = text.arg(status);
    // Without this the places of an earlier search would stand under the message as if they
    // belonged to this one.
    EmptyList();
    // The globe's own labels need no server: they are still listed below the message.
    if (mLabels && !mSuchText.isEmpty())
        mLabels->FindLayoutStrings(mSuchText.toLatin1().constData());
    ShowSuchErgebnisPlatz(0);
    SetCaptions();
    mTable->FitColumnsToTexts();
    // Counted after the labels were added, so the hint appears just when there is something below.
    // This is also why the message is shown last.
    if (SuchErgTableWidget->rowCount() > 0)
        text += english ? QStringLiteral(" Names on the globe are listed below.")
                        : QStringLiteral(" Namen auf dem Globus stehen darunter.");
    ShowMessage(text);
}

void CQtSuchergebnisDialog::ShowMessage(const QString &text)
{
    // An empty text hides the label and gives the list its full area. Otherwise the top of the
    // list moves down by 48 + 4, from 60 to 112, and its height shrinks from 400 to 348 while the
    // lower edge stays.
    MessageLabel->setText(text);
    MessageLabel->setVisible(!text.isEmpty());
    // The list gives the message its top rows rather than hiding it.
    SuchErgTableWidget->setGeometry(text.isEmpty()
                                         ? kTableArea
                                         : kTableArea.adjusted(0, kMessageHeight + 4, 0, 0));
}

void CQtSuchergebnisDialog::EmptyList()
{
    // mTable is used without a check here and in SetCaptions; their callers test it first.
    mTable->Clear();
    // Width 0 keeps the digits of the sort key out of sight while sortItems can still use them.
    const int widths[4] = {150, 120, 80, 0};
    mTable->SetColumnWidths(widths);
}

void CQtSuchergebnisDialog::SetCaptions()
{
    QStringList headers = {Text(104), Text(108), Text(106), QStringLiteral("D")};
    mTable->SetHeaders(headers);
}

void CQtSuchergebnisDialog::ShowSuchErgebnisPlatz(int row)
{
    if (!mLabels || !mTable)
        return;
    // Ends at id -1 or after the last permitted row; further matches are dropped. Label rows get
    // no country and no population.
    for (int id = mLabels->GetFirstFoundString(); id != -1 && row <= kLastLabelRow;
         id = mLabels->GetNextFoundString(), ++row) {
        // Adding the bit turns label 5 into index 0x1000005. This holds as long as ids stay below
        // 0x1000000.
        mTable->SetItem(row, 0, id + kLabelIndexBit, QString::fromLatin1(mLabels->GetLayoutStringName(id).c_str()));
        std::string category;
        if (mLabels->GetLayoutStringKategorie(id, &category))
            mTable->SetItem(row, 1, QString::fromUtf8(category.c_str()));
    }
}

void CQtSuchergebnisDialog::LoescheErgebnis()
{
    if (!mTable)
        return;
    mTable->Clear();
    // The clear takes the captions too: an empty window still says what its columns list.
    SetCaptions();
}

void CQtSuchergebnisDialog::SlotTableCellClicked(int row, int)
{
    if (!mTable || !mEngine)
        return;
    const int index = mTable->GetIndex(row, 0);
    // A negative index marks a row without a target, so neither the camera nor the main widget is
    // told anything.
    if (index < 0)
        return;
    if (index & kLabelIndexBit) {
        // The mask 0xFFFFFF removes the marker bit: 0x1000005 becomes 5 again.
        const int id = index & (kLabelIndexBit - 1);
        double longitude = 0.0, latitude = 0.0;
        if (mLabels && mLabels->GetLayoutStringPosition(id, &longitude, &latitude)) {
            mEngine->GotoPosition(longitude, latitude);
            mEngine->SetAbstandErde(2.0 * mLabels->GetLayoutStringGrenzeVon(id));
            mLabels->SetLayoutStringVisible(id, true);
        }
    } else if (const SOrt *town = mEngine->mOrtSuchErgebnis.GetTown(index)) {
        mEngine->GotoPosition(town->mLongitude, town->mLatitude);
        mEngine->SetAbstandErde(kTownDistance);
    }
    // Sent for every row with a valid index, even if the label has no position or the town is not
    // found.
    emit SignalSuchergebnisClicked();
    emit SignalCloseWhiteboardControl();
    emit SignalRedraw();
}

void CQtSuchergebnisDialog::Sort(ESortMode mode, int column, Qt::SortOrder order)
{
    // A second click on the same order does nothing; it neither sorts again nor reverses the list.
    if (mSortMode == mode)
        return;
    mSortMode = mode;
    // Names and countries are words: the menu may have left the numeric page order on.
    if (mode != SORT_SIZE)
        CSimpleTableWidget::SetNumSort(false);
    SuchErgTableWidget->sortItems(column, order);
}

void CQtSuchergebnisDialog::SlotSortName(bool)
{
    Sort(SORT_NAME, 0, Qt::AscendingOrder);
}

void CQtSuchergebnisDialog::SlotSortSize(bool)
{
    // Column 3 holds the padded digits, so descending text order puts the largest population
    // first.
    Sort(SORT_SIZE, 3, Qt::DescendingOrder);
}

void CQtSuchergebnisDialog::SlotSortCountry(bool)
{
    Sort(SORT_COUNTRY, 2, Qt::AscendingOrder);
}
