/*
 * Builds the form for one symbol and turns its buttons into signals for the main widget.
 * SetSymbolData fills in picture and name and remembers the symbol, which the insert button later
 * reports by id and type. The dialog borrows that symbol, so it must stay alive as long as it can
 * still be inserted from here. Init makes the connections and is meant to run once.
 */
#include "CQtSymbolEigenschaftenDialog.h"

#include "CG3D_Symbol.h"
#include "CStr.h"
#include "SymbolPicture.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

CQtSymbolEigenschaftenDialog::CQtSymbolEigenschaftenDialog(QWidget *parent)
    : CQtStandardDialog(parent)
{
    setObjectName(QStringLiteral("CQtSymbolEigenschaftenDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(360, 228);
    auto *layout = new QVBoxLayout(this);
    // Folded, the dialog shows only its title strip: the layout must not hold it open.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // With a layout passed in, the title strip becomes its first row, and the body and the hint
    // line follow below.
    mTitle.Build(this, layout);
    const auto button = [](QWidget *owner, const char *name) {
        auto *b = new QPushButton(owner);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto *body = new QGridLayout;
    groupBoxTextSize = new QGroupBox(this);
    groupBoxTextSize->setObjectName(QStringLiteral("groupBoxTextSize"));
    auto *size = new QHBoxLayout(groupBoxTextSize);
    buttonScaleMinus = button(groupBoxTextSize, "buttonScaleMinus");
    buttonScalePlus = button(groupBoxTextSize, "buttonScalePlus");
    size->addWidget(buttonScaleMinus);
    size->addWidget(buttonScalePlus);
    groupBoxTextRotation = new QGroupBox(this);
    groupBoxTextRotation->setObjectName(QStringLiteral("groupBoxTextRotation"));
    auto *rotation = new QHBoxLayout(groupBoxTextRotation);
    buttonRotateLeft = button(groupBoxTextRotation, "buttonRotateLeft");
    buttonRotateRight = button(groupBoxTextRotation, "buttonRotateRight");
    rotation->addWidget(buttonRotateLeft);
    rotation->addWidget(buttonRotateRight);
    labelSymbol = new QLabel(this);
    labelSymbol->setObjectName(QStringLiteral("labelSymbol"));
    labelSymbolText = new QLabel(this);
    labelSymbolText->setObjectName(QStringLiteral("labelSymbolText"));
    QFont nameFont = labelSymbolText->font();
    nameFont.setPointSize(10);
    labelSymbolText->setFont(nameFont);
    labelSymbolText->setWordWrap(true);
    pushButtonEinsetzen = button(this, "pushButtonEinsetzen");
    pushButtonLoeschen = button(this, "pushButtonLoeschen");
    labelSymbolText_2 = new QLabel(this);
    labelSymbolText_2->setObjectName(QStringLiteral("labelSymbolText_2"));
    QFont hintFont = labelSymbolText_2->font();
    hintFont.setPointSize(8);
    labelSymbolText_2->setFont(hintFont);
    labelSymbolText_2->setWordWrap(true);
    // Caps the hint at 21 pixels, so that wrapped text cannot take height from the rows above.
    labelSymbolText_2->setMaximumHeight(21);
    body->addWidget(groupBoxTextSize, 0, 0);
    body->addWidget(groupBoxTextRotation, 1, 0);
    body->addWidget(labelSymbol, 0, 1);
    body->addWidget(labelSymbolText, 1, 1);
    body->addWidget(pushButtonEinsetzen, 2, 0);
    body->addWidget(pushButtonLoeschen, 2, 1);
    layout->addLayout(body);
    layout->addWidget(labelSymbolText_2);
    RetranslateUi();
}

void CQtSymbolEigenschaftenDialog::RetranslateUi()
{
    mTitle.WindowTitle->setText(tr("Symbole"));
    groupBoxTextSize->setTitle(tr("  Symbolgröße  "));
    groupBoxTextRotation->setTitle(tr("  Symbol drehen  "));
    // The placeholders are set just until a symbol has been shown. After that a language change
    // would replace its name, and setText would also remove the picture from the label.
    if (!mSymbolSet) {
        labelSymbol->setText(tr("Bild"));
        labelSymbolText->setText(tr("TextLabel"));
    }
    pushButtonEinsetzen->setText(tr("Einsetzen"));
    pushButtonLoeschen->setText(tr("Löschen"));
    labelSymbolText_2->setText(tr("Objekt verschieben: Maustaste+Shift-Taste"));
}

void CQtSymbolEigenschaftenDialog::Init()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(mTitle.hideButton, SIGNAL(clicked()), this, SLOT(SlotMinimize()));
    connect(mTitle.closeButton, SIGNAL(clicked()), this, SLOT(close()));
    // Connected to pressed, not clicked, so that a change can begin as soon as the button goes
    // down.
    connect(buttonScaleMinus, SIGNAL(pressed()), this, SLOT(SlotButtonScaleMinus()));
    connect(buttonScalePlus, SIGNAL(pressed()), this, SLOT(SlotButtonScalePlus()));
    connect(buttonRotateLeft, SIGNAL(pressed()), this, SLOT(SlotButtonRotateLeft()));
    connect(buttonRotateRight, SIGNAL(pressed()), this, SLOT(SlotButtonRotateRight()));
    // The four buttons report their release to the same slot of the main widget, which makes it
    // the end signal for both sizing and turning.
    for (QPushButton *held : {buttonScaleMinus, buttonScalePlus, buttonRotateLeft, buttonRotateRight})
        ConnectToMainWidget(held, SIGNAL(released()), mParent, SLOT(SlotModifierButtonReleased()));
    // Inserting takes a detour through this dialog, which has to add the symbol's id and type;
    // deleting needs no data and goes straight to the main widget.
    connect(pushButtonEinsetzen, SIGNAL(clicked()), this, SLOT(SlotButtonEinsetzenClicked()));
    ConnectToMainWidget(pushButtonLoeschen, SIGNAL(clicked()), mParent, SLOT(SlotSymbolLoeschenClicked()));
    ConnectToMainWidget(this, SIGNAL(SignalModifySymbol(EModifyMode)), mParent, SLOT(SlotModifyObject(EModifyMode)));
    ConnectToMainWidget(this, SIGNAL(SignalAddSymbol(unsigned int, ESymbolType)), mParent,
                        SLOT(SlotAddSymbol(unsigned int, ESymbolType)));
}

void CQtSymbolEigenschaftenDialog::SetLanguage(ELanguage language)
{
    // For another language the base class is not called either, so the stored language and the
    // texts stay as they were.
    if (language != ELANGUAGE_GERMAN && language != ELANGUAGE_ENGLISH)
        return;
    CQtStandardDialog::SetLanguage(language);
    const auto text = [](unsigned id) { return QString::fromUtf8(CStr::t(id)); };
    // The hint line and the symbol's name are not set here; the name takes its language from the
    // next SetSymbolData call.
    mTitle.WindowTitle->setText(text(2700));
    groupBoxTextSize->setTitle(text(2701));
    groupBoxTextRotation->setTitle(text(2702));
    pushButtonEinsetzen->setText(text(2703));
    pushButtonLoeschen->setText(text(2704));
}

void CQtSymbolEigenschaftenDialog::SetSymbolData(const CG3D_Symbol *symbol, bool deleteEnabled, ELanguage language)
{
    // The unique_ptr frees the CDataRect object itself. The picture is made from it before
    // DeleteData gives up its contents.
    std::unique_ptr<CDataRect> data(symbol ? symbol->GetSymbolData() : nullptr);
    const QImage image = data ? SymbolPictureImage(*data) : QImage();
    if (data)
        data->DeleteData();
    // An image exists only if there was a symbol, so symbol needs no further check inside this
    // block.
    if (!image.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        // A picture 65 pixels wide with icon scale 0.5 is drawn 32 wide, as int cuts off the
        // fraction; the height follows in proportion.
        labelSymbol->setPixmap(pixmap.scaledToWidth(int(float(pixmap.width()) * symbol->mIconScale),
                                                     Qt::SmoothTransformation));
        // Entry 0 is the German name; every other language gets entry 1.
        SetSymbolText(symbol->mNames[language == ELANGUAGE_GERMAN ? 0 : 1].c_str());
        mSymbol = symbol;
        mSymbolSet = true;
    }
    // Stands outside the block, because the button must follow deleteEnabled even when no new
    // picture could be shown.
    EnableLoeschenButton(deleteEnabled);
}

void CQtSymbolEigenschaftenDialog::EnableLoeschenButton(bool enabled)
{
    pushButtonLoeschen->setEnabled(enabled);
}

void CQtSymbolEigenschaftenDialog::SetSymbolText(const char *text)
{
    // A null name is shown as empty text.
    labelSymbolText->setText(QString::fromUtf8(text ? text : ""));
}

void CQtSymbolEigenschaftenDialog::SlotButtonEinsetzenClicked()
{
    // Until a symbol has been shown there is no id to send.
    if (!mSymbol)
        return;
    // Enabled before the signal goes out, so a directly connected receiver that sets the button
    // itself has the last word.
    EnableLoeschenButton(true);
    emit SignalAddSymbol(mSymbol->mId, mSymbol->mType);
}

void CQtSymbolEigenschaftenDialog::changeEvent(QEvent *event)
{
    // Restores the form's own captions; the interface texts return with the next SetLanguage call.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    CQtStandardDialog::changeEvent(event);
}
