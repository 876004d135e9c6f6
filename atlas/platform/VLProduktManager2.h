#pragma once

#include "ProduktFileStructure.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class ProductDetailInfo;
class ProduktParser;
class ProduktWidget2;
class Produktansicht;
class QUrl;
class Settings;
class SimpleDownloadManager;
class VLProduktSelectWidget;
class VLPsdManager;
class VersionParser;

// Knows the atlas products of the installation and which of them is current. At start
// it reads the saved product list and reports `signalProduktCode(2)` at once when that list
// is usable, so the start never waits for the content server; the server is then asked in
// the background whether its list is newer, and a list that changes anything is taken when
// it comes (covers fetched one after the other when it is newer) and reported through
// `signalProduktListUpdated()`. A failing or silent server ends that check without a word.
// Without a usable saved list the start needs the server's list and waits for it
// (`signalProduktCode(1)` when there is none). Its second base gives the platform the file
// and folder names of a product, above all the material folder, before any product runs.
//
// The list workers fill a product map from their threads: the start's parse fills the
// product map itself, before anyone reads it; the background check fills a map of its own,
// which replaces the product map's records on this thread.
//
// The settings group "produktmanager" keeps the current product's id under "id".
class VLProduktManager2 : public QObject, public ProduktFileStructure
{
    Q_OBJECT

public:
    using OnlineCheck = std::function<bool()>;

    explicit VLProduktManager2(QObject *parent = nullptr);
    ~VLProduktManager2() override;

    // Starts the list check; its code follows from the event loop.
    void initialize();
    void checkForNewProduktlist();
    // The state machine of the list check.
    void checkErrorCode(int code);
    // 5 the server's version, 7 the server's list, 9 a parse of the saved copy; every
    // other kind does nothing.
    void get(int kind, const QString &param = QString());
    VersionParser *versionParser();
    ProduktParser *produktParser();
    // The cover downloader, made on first use.
    SimpleDownloadManager *downloadManager();
    // Stops the list workers.
    void deinitialize();
    void restoreData();
    // Keeps the current product's id, or "" when the list has no such product.
    void saveData();
    // Keeps the material folder of that atlas.
    void saveData(const QString &atlasId) { ProduktFileStructure::saveData(atlasId); }
    Settings *GetSettings() const { return m_settings.get(); }
    void retranslateUi();

    // Whether the computer is online, asked once the server's version was read. The owner
    // hands in the application's check; without one the network interfaces are asked.
    void setOnlineCheck(OnlineCheck check) { m_onlineCheck = std::move(check); }

    QMap<QString, ProductDetailInfo *> &pdiMap() { return m_produktMap; }
    ProductDetailInfo *pdi(const QString &id) const;
    bool has(const QString &id) const { return pdi(id) != nullptr; }
    QString titel(const QString &id) const;
    ProductDetailInfo *pdiFromAId(const QString &atlasId) const;
    QString pIdFromAId(const QString &atlasId) const;
    // The title of the product of that atlas; empty when the list has none.
    QString titelFromAId(const QString &atlasId) const;
    void setActivePdi(const QString &id);
    QString getActivePdi() const;
    QString getCurrentProdukt() const { return m_currentProdukt; }
    void setCurrentProdukt(const QString &id) { m_currentProdukt = id; }

    ProduktWidget2 *produktWidget();
    ProduktWidget2 *pw() { return produktWidget(); }
    // The chooser window.
    VLProduktSelectWidget *ps();
    bool hasPs() const { return m_selectWidget != nullptr; }
    // The card of the active product; null when no card shows one.
    Produktansicht *activPa() const;
    // Starts the product of the card with that id; false when there is no such card.
    bool start(const QString &id);
    void apply(const QString &id);
    void highlight(const QString &id);
    void reset(const QString &id);
    void startAnimation(const QString &id);

    // Reads a product list document ("produkte" root, one "produkt" per product) into
    // the map at once, on this thread; false when the bytes are not such a document.
    bool readProduktList(const QByteArray &bytes);

    // The cover "defaultcover" at a width of 64 units, which a product without a cover of
    // its own shows.
    QPixmap defaultCover();
    // The file a cover URL is saved as: its last path segment, the query ignored; empty
    // unless it is a plain picture name.
    static QString coverFileName(const QUrl &url);
    // Whether the cover at that URL may be fetched: https (http only while the content
    // server is http), and a plain picture name.
    static bool acceptableCoverUrl(const QUrl &url);

    // Whether the server is still being asked in the background after a start from the
    // saved list.
    bool isChecking() const { return m_inBackground; }

    // The saved product list, "produkte.xml" in the platform's public folder.
    static QString productListFile();

    bool lastResort() const { return m_lastResort; }
    int lastCode() const { return m_lastCode; }
    QStringList coverQueue() const { return m_coverQueue; }

signals:
    void signalStart();
    void signalProduktCode(int code);
    // The background check took a list that differs from the one shown (or a newer one):
    // the product map holds its records now.
    void signalProduktListUpdated();
    // The user asked for the network settings in the chooser window.
    void signalNetwork();

public slots:
    void slotWorkerFinished(int code);
    // One cover download ended, successful or not.
    void slotFinished(int index, const QByteArray &hash);
    // kind 3 makes the product current, kind 4 also starts it.
    void slotButtonClicked(const QString &id, int kind);

private:
    void downloadCover(int index);
    void releaseDownloadManager();
    void finish();
    void startBackgroundCheck();
    void checkInBackground(int code);
    void endBackgroundCheck(const QString &reason);
    void takeIncomingList();
    void applyCovers();
    void deleteWorkers();
    bool incomingListDiffers() const;
    // Moves the records out of the map before a worker fills it anew; they stay alive,
    // since the windows may still hold them.
    void retireRecords();
    bool isOnline() const;

    bool m_lastResort = false;
    // A saved list was read and is usable: the start takes it and asks the server after.
    bool m_startFromSavedList = false;
    // The start has its list; the server's answers are being taken in the background.
    bool m_inBackground = false;
    // What the background list parse fills; nobody reads it until its code is handled.
    QMap<QString, ProductDetailInfo *> m_incoming;
    int m_lastCode = 0;
    QMap<QString, ProductDetailInfo *> m_produktMap;
    QString m_listVersion;
    bool m_newList = false;
    std::unique_ptr<Settings> m_settings;
    QString m_currentProdukt;
    // Owned by the window that shows it: the chooser or, once a product runs, the home
    // panel.
    QPointer<ProduktWidget2> m_produktWidget;
    VLProduktSelectWidget *m_selectWidget = nullptr;
    QPointer<SimpleDownloadManager> m_downloadManager;
    QStringList m_coverQueue;
    QByteArray m_listData;
    ProduktParser *m_produktParser = nullptr;
    VersionParser *m_versionParser = nullptr;

    QList<ProductDetailInfo *> m_retired;
    OnlineCheck m_onlineCheck;
    std::unique_ptr<VLPsdManager> m_images;
};
