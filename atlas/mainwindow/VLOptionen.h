#pragma once

#include <QUrl>
#include <QWidget>

class ProxySettingWidget;
class VLNetworkManager;
class QButtonGroup;
class QLineEdit;

namespace Ui {
class VLOptionen2;
}

// The options page of the home panel: page buttons on the left ("Einstellungen",
// "Netzwerkeinstellungen", "Lizenzbedingungen", "Über", "Datenschutz") and their pages on
// the right. The start options go straight into the options manager; a new material
// folder is checked for the product's content and then reloads the product; the display
// reset takes effect when the page is destroyed at program end.
class VLOptionen : public QWidget
{
    Q_OBJECT

public:
    explicit VLOptionen(QWidget *parent = nullptr);
    // Removes the settings groups of the floating windows when the display reset is ticked.
    ~VLOptionen() override;

    // The publisher's privacy page, opened in the desktop's browser.
    static QUrl privacyUrl();
    // Tells the user that no browser took the web address, and gives the address.
    static void noBrowser(const QUrl &url);
    // The groups of the floating windows that the display reset removes.
    static QStringList displaySettingGroups();
    // The built-in licence terms of a language: German for exactly "de", else English.
    static QString licenceFile(const QString &language);
    // The whole text of a terms file; empty when it cannot be read.
    static QString readLicence(const QString &path);

    void setImpressum(const QString &text);
    // The licence terms of the interface language.
    void setLanguage();
    // In client mode the material folder can be neither edited nor chosen.
    void setClientModus(bool clientMode);
    // Sets the field's text with the cursor at its start; a null field is left alone.
    static void setText(QLineEdit *field, const QString &text);
    void setMaterialPathText(const QString &text);
    // Shows the stored federal state; the argument is not used.
    void setLocation(const QString &name);
    // The program's network hub, whose proxy settings the network page edits; not owned.
    void setNetworkManager(VLNetworkManager *hub);

    void retranslateUi();
    void initUi();

    Ui::VLOptionen2 *form() const { return ui; }

public slots:
    void slotOptionButtonClicked(int id);
    // Takes the text of the folder field as the new material folder.
    void slotMaterialPathChanged();

signals:
    // The user chose a federal state in the page's selection.
    void signalBundeslandChanged(const QString &name);
    // A new material folder was taken and the product reloaded: the downloads start afresh.
    void signalMaterialPathChosen();

private:
    // The material folder of the running product; empty without one.
    static QString currentMaterialPath();
    // The folder chooser's folder becomes the material folder; the product reloads and the
    // downloads page starts afresh.
    void chooseMaterialPath();
    void invalidMaterialPath();

    Ui::VLOptionen2 *ui;
    QButtonGroup *pageButtons;
    QButtonGroup *optionButtons;
    ProxySettingWidget *proxySettings;
};
