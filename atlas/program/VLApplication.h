#pragma once

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "PlattformFileStructure.h"

#include <QGLFormat>
#include <QMessageBox>
#include <QString>

class ConnectedNetwork;
class Copier;
class QNetworkAccessManager;
class ThumbnailLoader;
class UpdateManager;
class VLNetworkManager;
class VLOptionenManager;
class VLPlattform2;
class VLProdukt;

// The one application object of the atlas program. It prepares the data folders, the
// options, the colours and the skin, runs the start checks, guards the run with the
// process-id file and runs the event loop, whose first turn hands over to the platform
// object. It owns the program-wide services and makes each on first use, and it is the
// application services every library asks for the scale, the message box and the log.
class VLApplication : public BasisApplication, public PlattformFileStructure, public ApplicationServices
{
    Q_OBJECT

public:
    VLApplication(const QStringList &arguments, int &argc, char **argv);
    ~VLApplication() override;

    static VLApplication *instance();

    // The command line as it is parsed: a scene file as first entry becomes "loadfile",
    // "-tutor" and "-autor" add their mode, "-logvl" a debug log in "logfile.txt".
    static QStringList rewriteArguments(const QStringList &arguments);

    // Prepares the data folders, the options, the colours, the skin and the style sheet.
    // 1 when no usable data folder was found, else 0.
    int initialize() override;
    // The start checks and the event loop; the process's exit code.
    int runApp();
    // -1 when the arguments are valid; otherwise shows why and gives 1.
    int validateArguments();
    // True when another instance runs and the user does not want a second one.
    bool checkAppRunning();
    // A portable installation keeps "<application name>.conf" beside the program.
    bool hasLocalConfFile() const;
    // Applies the installation code file: client mode and the material folder.
    void checkCodeFile();

    // The highest OpenGL version the flags name; empty for none.
    static QString openGLVersion(QGLFormat::OpenGLVersionFlags flags);
    // The plain Qt box of the start checks (no data folder, no theme design), readable under
    // the application's style sheet; the caller runs and deletes it.
    static QMessageBox *plainStartBox(QWidget *parent, const QString &title, const QString &text,
                                      QMessageBox::StandardButtons buttons);
    QString openGLVersion() const;
    bool isOpenGLVersion() const;
    // Only macOS before 10.10 is too old; this platform never is.
    bool isMacVersion() const { return true; }

    QString pidFile() const;
    bool isDataFolderValid() const { return dataFolderValid; }
    bool isPortable() const { return m_portable; }

    bool eventFilter(QObject *object, QEvent *event) override;

    VLPlattform2 *plattform() const { return m_plattform; }
    VLProdukt *produkt();
    VLOptionenManager *optionenManager() override;
    // The network hub and the update service, made on first use; the platform and, through
    // it, the product and its windows get them handed in at the start.
    VLNetworkManager *networkManager();
    UpdateManager *updateManager();
    Unzip2 *unzip() override;
    QNetworkAccessManager *nam();
    Copier *copier();
    ThumbnailLoader *thumbnailLoader();
    bool isConnectedToNetwork();

    void retranslateUi();
    void deinitialize() override;
    void repaintRequest(bool on) override;
    void setDpiScale(double scale);

    // ApplicationServices
    double scale() const override { return m_scale; }
    double halfScale() const override { return m_halfScale; }
    QWidget *parentWidget() const override;
    MessageWidget *messageWidget() override;
    Log &log() override { return programLog(); }
    TitleBar *createTitleBar(QWidget *parent) override;
    bool isStandalone() const override;
    QString settingFile() const override;
    bool isClientMode() const override { return BasisApplication::isClientMode(); }
    QString productAtlasId() const override;
    QString productFilePath(int id) const override;
    ProduktFileStructure *productFiles() override;
    void reinitializeProduct() override;
    void retranslateApplication() override { retranslateUi(); }
    void connectProxyAuthentication(QNetworkAccessManager *manager) override;
    VLPsdManager *productImages() override;
    bool handleProduktSwitch(const QString &atlasId, const QString &sceneFile) override;
    QString titelFromAId(const QString &atlasId) const override;
    VLPsdManager *platformImages() override;


protected:
    enum class StartBox { PlainInformation, Information, Critical };
    // Every box of the start: the plain Qt box of the data-folder and theme checks, the
    // program's boxes otherwise. Returns the button pressed.
    virtual int showStartBox(StartBox kind, const QString &title, const QString &text,
                             QMessageBox::StandardButtons buttons);
    // What the graphics driver offers.
    virtual QGLFormat::OpenGLVersionFlags openGLVersionFlags() const;

private:
    void migrateDataFolders();

    double m_scale = 1.0;
    double m_halfScale = 0.5;
    VLPlattform2 *m_plattform = nullptr;
    QNetworkAccessManager *m_nam = nullptr;
    VLOptionenManager *m_optionenManager = nullptr;
    VLNetworkManager *m_networkManager = nullptr;
    UpdateManager *m_updateManager = nullptr;
    Unzip2 *m_unzip = nullptr;
    Copier *m_copier = nullptr;
    ThumbnailLoader *m_thumbnailLoader = nullptr;
    QString pidFilePath;
    bool dataFolderValid = true;
    ConnectedNetwork *m_connectedNetwork = nullptr;
    bool m_portable = false;
    mutable QString m_standalone;
};
