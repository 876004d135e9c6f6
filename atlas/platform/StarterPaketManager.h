#pragma once

#include <QObject>
#include <QStringList>

// Fetches and installs the starter packages of atlas products whose content is missing,
// and ends every run with signalStarterPaketCode(3); `hasError` and `errorCode` then tell
// how it went.
class StarterPaketManager : public QObject
{
    Q_OBJECT

public:
    explicit StarterPaketManager(QObject *parent = nullptr);

    // Starts a run for the atlas ids.
    void getStarterPaketFromList(const QStringList &atlasIds);
    bool hasError() const { return m_errorCode != 0; }
    // The outcome of the run in hand, 0 for none; the download steps report here.
    void setErrorCode(int code) { m_errorCode = code; }
    int errorCode() const { return m_errorCode; }
    QStringList requestedIds() const { return m_requested; }

signals:
    void signalStarterPaketCode(int code);

private:
    int m_errorCode = 0;
    QStringList m_requested;
};
