#pragma once

#include <QObject>

// The catalogue of the running product. `init` loads the catalogue of the product's atlas
// and ends with exactly one `signalMapManagerFinished()`.
class VLMapManager : public QObject
{
    Q_OBJECT

public:
    VLMapManager();
    ~VLMapManager() override;

    // Loads the catalogue; the signal follows from the event loop.
    void init();
    // Stops the catalogue's worker threads.
    void deinitialize();
    // Keeps favourites and history in the settings.
    void saveData();

signals:
    void signalMapManagerFinished();
};
