#pragma once

#include "ProduktFileStructure.h"

#include <QObject>

class VLPsdManager;
class VLSkinManager;

// The running atlas product: its files and folders, its main window and its interface
// images. The platform object makes it once and keeps it for the whole run.
class VLProdukt : public QObject, public ProduktFileStructure
{
    Q_OBJECT

public:
    VLProdukt();
    ~VLProdukt() override;

    // True once the product has finished its first start.
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }

    // The main window and its controller, made on first use.
    VLSkinManager *skinManager();
    // The product's interface images, made on first use.
    VLPsdManager *psdManager();
    // Closes a running lesson; there is none until lessons open.
    void checkLessonState();
    // Keeps the product's folders (the material folder among them) in the settings.
    void saveData();

    void retranslateUi();
    // Saves what the product keeps once its start has finished.
    void deinitialize();
    // A request to quit while the product runs.
    void exit();

public slots:
    // The last step of quitting while the product runs.
    void slotShutdown();

private:
    bool m_running = false;
    VLSkinManager *m_skinManager = nullptr;
    VLPsdManager *m_psdManager = nullptr;
};
