#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Catches the links of the given schemes that the program hands to the desktop, while it
// lives; by default web, file and ftp links.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(const QStringList &schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                      QStringLiteral("file"), QStringLiteral("ftp")});
    ~UrlCatcher() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QStringList m_schemes;
};
