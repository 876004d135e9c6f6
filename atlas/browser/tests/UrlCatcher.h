#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches the links the program hands to the desktop (web, file and ftp), while it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
