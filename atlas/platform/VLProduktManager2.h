#pragma once

#include "ProduktFileStructure.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <memory>

class ProductDetailInfo;
class ProduktWidget2;
class Settings;
class VLProduktSelectWidget;

// Knows the atlas products of the installation and which of them is current. At start
// it reads the product list and reports `signalProduktCode(2)` when the list is ready or
// `signalProduktCode(1)` when there is no usable list. Its second base gives the platform
// the file and folder names of a product, above all the material folder, before any
// product runs.
//
// The settings group "produktmanager" keeps the current product's id under "id".
class VLProduktManager2 : public QObject, public ProduktFileStructure
{
    Q_OBJECT

public:
    explicit VLProduktManager2(QObject *parent = nullptr);
    ~VLProduktManager2() override;

    // Starts the list check; the code follows from the event loop.
    void initialize();
    // Stops the list workers.
    void deinitialize();
    void restoreData();
    // Keeps the current product's id, or "" when the list has no such product.
    void saveData();
    // Keeps the material folder of that atlas.
    void saveData(const QString &atlasId) { ProduktFileStructure::saveData(atlasId); }
    void retranslateUi();

    QMap<QString, ProductDetailInfo *> &pdiMap() { return m_produktMap; }
    ProductDetailInfo *pdi(const QString &id) const;
    bool has(const QString &id) const { return pdi(id) != nullptr; }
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
    // Starts the product of the card with that id; false when there is no such card.
    bool start(const QString &id);
    void apply(const QString &id);
    void reset(const QString &id);

    // Reads a product list document ("produkte" root, one "produkt" per product) into
    // the map; false when the bytes are not such a document.
    bool readProduktList(const QByteArray &bytes);

signals:
    void signalStart();
    void signalProduktCode(int code);

public slots:
    // kind 3 makes the product current, kind 4 also starts it.
    void slotButtonClicked(const QString &id, int kind);

private:
    std::unique_ptr<Settings> m_settings;
    QMap<QString, ProductDetailInfo *> m_produktMap;
    QString m_currentProdukt;
    // Owned by the window that shows it: the chooser or, once a product runs, the home
    // panel.
    QPointer<ProduktWidget2> m_produktWidget;
    VLProduktSelectWidget *m_selectWidget = nullptr;
};
