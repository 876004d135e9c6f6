/*
 * Wires the options form to the running program through two button groups that feed a single slot,
 * slotOptionButtonClicked(), which either turns the page stack or carries out an option. Nothing
 * is cached here about the product: the material folder is looked up through ApplicationServices
 * when it is needed, and the federal state is read from the options manager. A folder can arrive
 * by the chooser or by typing, and both ways store it in the product's file structure before
 * asking for a reload. Texts that depend on the language are filled in again by retranslateUi(),
 * which the constructor also runs once at its end.
 */
#include "VLOptionen.h"
#include "ui_VLOptionen.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "Button.h"
#include "KartenDLWidget3.h"
#include "LanguageSelection.h"
#include "LocationSelection.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProduktFileStructure.h"
#include "ProxySettingWidget.h"
#include "Settings.h"
#include "VLOptionenManager.h"
#include "VLPsdManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace {

// The ids of both button groups share one switch in slotOptionButtonClicked(), so a value may
// occur only once across the two groups.
enum Id {
    ApplyId = 8,
    LastSceneId = 512,
    CheckUpdateId = 513,
    MaterialPathId = 514,
    AboutPage = 516,
    NetworkPage = 517,
    LicencePage = 518,
    SettingsPage = 519,
    PrivacyPage = 520,
};

// Pages of the stack.
enum Page { About = 0, SettingsIndex = 1, Licence = 2, Network = 3 };

// Null when either the services or a running product is absent, so one test at the caller covers
// both cases.
ProduktFileStructure *productFiles()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->productFiles() : nullptr;
}

} // namespace

// The order matters: the form must exist before its widgets are touched, and the page group must
// be connected before the settings button is clicked at the end.
VLOptionen::VLOptionen(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::VLOptionen2)
    , pageButtons(new QButtonGroup)
    , optionButtons(new QButtonGroup(this))
{
    setStyleSheet(MyUI::optionsPageSheet());
    ui->setupUi(this);
    connect(ui->locationSelection, &LocationSelection::signalBundeslandChanged, this,
            &VLOptionen::signalBundeslandChanged);
    ui->verticalLayout_3->setSpacing(15);
    MyUI::adaptLayout({ui->verticalLayout_5, ui->horizontalLayout, ui->verticalLayout, ui->verticalLayout_7,
                       ui->horizontalLayout_6, ui->verticalLayout_10, ui->horizontalLayout_2, ui->verticalLayout_4,
                       ui->verticalLayout_8, ui->verticalLayout_3, ui->verticalLayout_6, ui->gridLayout,
                       ui->horizontalLayout_5, ui->verticalLayout_2, ui->verticalLayout_9});

    // The buttons must be checkable, because an exclusive group can keep only a checkable button
    // marked as the current page.
    for (Button *button : ui->wButtons->findChildren<Button *>()) {
        button->font.setWeight(QFont::Normal);
        button->font.setPointSize(12);
        button->setCheckable(true);
        button->showLine = true;
        button->lineAlignment = Qt::AlignBottom;
        button->textAlignment = Qt::AlignLeft;
    }

    // The icon follows the display scale, cut to whole pixels: a scale of 1.5 gives 48, a scale of
    // 1.3 gives 41.
    const int iconWidth = int(32 * ApplicationServices::currentScale());
    if (VLPsdManager *images = MyUI::productImages())
        ui->lblAppIcon->setPixmap(
            images->pixmapFromName(QStringLiteral("app_icon")).scaledToWidth(iconWidth, Qt::SmoothTransformation));
    ui->lblAppName->setText(QStringLiteral("<h2>") + QCoreApplication::applicationName() + QStringLiteral("</h2>"));
    ui->impressumText->viewport()->setCursor(Qt::ArrowCursor);
    BasisApplication *application = BasisApplication::instance();
    setImpressum(application ? application->impressum : QString());
    setLanguage();

    // A button group is exclusive by default, and ticking one start option would then untick the
    // other.
    optionButtons->setExclusive(false);
    optionButtons->addButton(ui->cbLastSzene, LastSceneId);
    optionButtons->addButton(ui->cbCheckUpdateAtStart, CheckUpdateId);
    optionButtons->addButton(ui->btnMaterialPath, MaterialPathId);
    optionButtons->addButton(ui->btnApply, ApplyId);
    connect(optionButtons, &QButtonGroup::idClicked, this, &VLOptionen::slotOptionButtonClicked);

    // Filling the boxes writes nothing back, since idClicked follows clicks and not setChecked().
    if (VLOptionenManager *options = VLOptionenManager::current()) {
        ui->cbLastSzene->setChecked(options->isLastScene());
        ui->cbCheckUpdateAtStart->setChecked(options->isCheckUpdateOnStartUp());
    }
    // The display reset starts unticked in each new page and is read only by the destructor, so it
    // has to be ticked again for another reset.
    ui->cbDeleteConf->setChecked(false);
    ui->cbDeleteConf->setVisible(true);
    ui->label_10->hide();
    connect(ui->materialPath, &QLineEdit::returnPressed, this, &VLOptionen::slotMaterialPathChanged);

    setText(ui->materialPath, currentMaterialPath());
    setClientModus(ApplicationServices::clientMode());

    pageButtons->setExclusive(true);
    pageButtons->addButton(ui->btnUber, AboutPage);
    pageButtons->addButton(ui->btnStart, SettingsPage);
    pageButtons->addButton(ui->btnLicense, LicencePage);
    pageButtons->addButton(ui->btnProxySetting, NetworkPage);
    pageButtons->addButton(ui->btnDSGVO, PrivacyPage);
    connect(pageButtons, &QButtonGroup::idClicked, this, &VLOptionen::slotOptionButtonClicked);
    // The click runs the slot at once and so fills and shows the settings page. proxySettings is
    // not set yet at this point, which is all right for this id; starting on the network page
    // would need the assignment below to come first.
    ui->btnStart->click();

    proxySettings = ui->proxySettings;
    initUi();
    retranslateUi();
}

// The tick box has to be read before the form is deleted. The page group was made without a parent
// and is deleted by hand, while optionButtons goes with this widget.
VLOptionen::~VLOptionen()
{
    if (ui->cbDeleteConf->isChecked()) {
        // The windows have saved their places by now; removing them makes the next start
        // use the default places.
        Settings root;
        for (const QString &group : displaySettingGroups())
            root.remove(group);
    }
    delete pageButtons;
    delete ui;
}

QUrl VLOptionen::privacyUrl()
{
    return QUrl(QStringLiteral("https://www.velmora-atlas.de/datenschutz"));
}

// A window whose settings group is missing from this list keeps its stored place through a reset.
QStringList VLOptionen::displaySettingGroups()
{
    return {QStringLiteral("homewidget"),        QStringLiteral("produktauswahlwidget"),
            QStringLiteral("suchergebniswidget"), QStringLiteral("szeneneingabewidget"),
            QStringLiteral("kartenbrowserwidget"), QStringLiteral("kartenbrowserwidget2"),
            QStringLiteral("hauptwidget"),        QStringLiteral("legendewidget"),
            QStringLiteral("ebenenwidget"),       QStringLiteral("toolbar"),
            QStringLiteral("werkzeugewidget"),    QStringLiteral("fensterauswahlwidget"),
            QStringLiteral("stempelwidget"),      QStringLiteral("zoomwidget"),
            QStringLiteral("navigatorwidget"),    QStringLiteral("netzwerkwidget"),
            QStringLiteral("lektionwidget"),      QStringLiteral("lektionenwidget"),
            QStringLiteral("zeitleistewidget"),   QStringLiteral("palettewidget")};
}

QString VLOptionen::licenceFile(const QString &language)
{
    return language == QLatin1String("de") ? QStringLiteral(":/lizenz_utf8.txt") : QStringLiteral(":/lizenz-en.txt");
}

// The codec is set before reading because a Qt 5 text stream otherwise decodes by the system's
// locale, which can garble umlauts in the UTF-8 text.
QString VLOptionen::readLicence(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

// The text is shown literally, so markup in it is not interpreted; the user can select and copy it
// but not edit it.
void VLOptionen::setImpressum(const QString &text)
{
    ui->impressumText->setPlainText(text);
    ui->impressumText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void VLOptionen::setLanguage()
{
    ui->lizenzText->setPlainText(readLicence(licenceFile(Application::language())));
}

void VLOptionen::setClientModus(bool clientMode)
{
    ui->materialPath->setEnabled(!clientMode);
    ui->btnMaterialPath->setEnabled(!clientMode);
}

void VLOptionen::setText(QLineEdit *field, const QString &text)
{
    if (!field)
        return;
    field->setText(text);
    field->setCursorPosition(0);
}

void VLOptionen::setMaterialPathText(const QString &text)
{
    setText(ui->materialPath, text);
}

void VLOptionen::setNetworkManager(VLNetworkManager *hub)
{
    proxySettings->setNetworkManager(hub);
}

// The state comes from the options manager, so a caller must have stored the new one there before
// calling.
void VLOptionen::setLocation(const QString &)
{
    if (VLOptionenManager *options = VLOptionenManager::current())
        ui->locationSelection->setSelection(options->bundesland);
}

void VLOptionen::retranslateUi()
{
    // The form's own texts go first, so that the version line and the licence terms set below are
    // not overwritten by them.
    ui->retranslateUi(this);
    ui->lblAppShortDescription->setText(QStringLiteral("<p>Version: %1").arg(BasisApplication::version()));
    ui->locationSelection->retranslateUi();
    ui->languageSelection->retranslateUi();
    ui->proxySettings->retranslateUi();
    setLanguage();
}

void VLOptionen::initUi()
{
    MyUI::instance()->initUi(ui);
}

QString VLOptionen::currentMaterialPath()
{
    ProduktFileStructure *files = productFiles();
    return files ? files->materialPath() : QString();
}

// Receives clicks from both groups. Without an options manager the two start options change
// nothing, while the page buttons still work.
void VLOptionen::slotOptionButtonClicked(int id)
{
    VLOptionenManager *options = VLOptionenManager::current();
    switch (id) {
    case ApplyId:
        // Override cursors are stacked, so this one needs exactly one matching restore. Return in
        // the folder field calls the same slot directly, without the wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        slotMaterialPathChanged();
        QApplication::restoreOverrideCursor();
        break;
    case LastSceneId:
        if (options)
            options->lastScene = ui->cbLastSzene->isChecked();
        break;
    case CheckUpdateId:
        if (options)
            options->checkUpdate = ui->cbCheckUpdateAtStart->isChecked();
        break;
    case MaterialPathId:
        chooseMaterialPath();
        break;
    case AboutPage:
        ui->stackedWidget->setCurrentIndex(About);
        break;
    case NetworkPage:
        // The proxy fields are loaded at each visit, before the page is turned.
        proxySettings->loadFromSettings();
        ui->stackedWidget->setCurrentIndex(Network);
        break;
    case LicencePage:
        ui->stackedWidget->setCurrentIndex(Licence);
        break;
    case SettingsPage:
        // Refilling the field on each visit drops a folder that was typed but not taken.
        setText(ui->materialPath, currentMaterialPath());
        if (options)
            ui->locationSelection->setSelection(options->bundesland);
        ui->stackedWidget->setCurrentIndex(SettingsIndex);
        break;
    case PrivacyPage: {
        // The page shown stays; only a web address goes to the browser.
        const QUrl url = privacyUrl();
        // The browser is asked only when the scheme matches, and the message appears only when the
        // desktop refuses the address.
        if ((url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            && !QDesktopServices::openUrl(url))
            noBrowser(url);
        break;
    }
    default:
        break;
    }
}

void VLOptionen::chooseMaterialPath()
{
    ProduktFileStructure *files = productFiles();
    if (!files)
        return;
    // An empty result means no folder was picked, and everything stays as it was.
    const QString folder = files->findMaterialPath(false);
    if (folder.isEmpty())
        return;
    files->setMaterialPath(folder);
    setText(ui->materialPath, folder);
    // No null test is needed here: productFiles() returned an object, which it can only get
    // through an existing services instance.
    ApplicationServices::instance()->reinitializeProduct();
    emit signalMaterialPathChosen();
}

void VLOptionen::slotMaterialPathChanged()
{
    const QString folder = ui->materialPath->text();
    // Tested before the comparison below: without a product the current folder is empty too, and
    // an empty field would pass as unchanged instead of bringing up the message.
    if (folder.isEmpty()) {
        invalidMaterialPath();
        return;
    }
    // An unchanged folder causes no reload. The comparison is by plain text, so "D:/Atlas/"
    // differs from "D:/Atlas" and goes on to the checks.
    if (folder == currentMaterialPath())
        return;
    ProduktFileStructure *files = productFiles();
    ApplicationServices *services = ApplicationServices::instance();
    // The folder must hold the description of this very product: for "D:/Atlas" and the id 570310
    // that is D:/Atlas/Ressourcen/vl1_570310.xml, with the platform's separators.
    const QString content = QDir::toNativeSeparators(folder + QStringLiteral("/Ressourcen/vl1_")
                                                     + services->productAtlasId() + QStringLiteral(".xml"));
    // On failure the stored folder stays in force and the typed text remains in the field for
    // correction.
    if (!files || !QFileInfo(folder).isDir() || !QFileInfo::exists(content)) {
        invalidMaterialPath();
        return;
    }
    files->setMaterialPath(folder);
    services->reinitializeProduct();
}

void VLOptionen::noBrowser(const QUrl &url)
{
    // Without a browser the click would do nothing at all; the address lets the user read
    // the page elsewhere.
    ApplicationServices *services = ApplicationServices::instance();
    if (!services || !services->messageWidget())
        return;
    // The German text is the key for the translation lookup, so changing it detaches existing
    // translations. The address is put in after translating, so a translation has to keep the %1.
    services->messageWidget()->information(
        services->parentWidget(), tr("Datenschutz"),
        tr("Die Seite konnte nicht geöffnet werden, weil kein Webbrowser eingerichtet ist. Sie finden die "
           "Datenschutzerklärung unter:\n%1")
            .arg(url.toString()),
        QMessageBox::Ok);
}

void VLOptionen::invalidMaterialPath()
{
    ApplicationServices *services = ApplicationServices::instance();
    if (!services || !services->messageWidget())
        return;
    services->messageWidget()->information(services->parentWidget(), QCoreApplication::applicationName(),
                                           tr("Bitte geben Sie ein gültiges Materialverzeichnis an."),
                                           QMessageBox::Ok);
}
