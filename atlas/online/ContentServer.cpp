/*
 * Reads the server address and an optional certificate file from the settings, and adds the file's
 * certificates to the process-wide TLS defaults. Both settings are fetched through one helper that
 * supplies their defaults first.
 */
#include "ContentServer.h"

#include "Settings.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// Read each time: a request made after the settings changed goes to the new address.
QString setting(const QString &key)
{
    Settings group(QStringLiteral("contentserver"));
    group.setDefault(QStringLiteral("baseurl"), ContentServer::defaultBaseUrl());
    group.setDefault(QStringLiteral("cafile"), QString());
    return group.value(key).toString();
}

} // namespace

QString ContentServer::baseUrl()
{
    return setting(QStringLiteral("baseurl"));
}

QString ContentServer::caFile()
{
    return setting(QStringLiteral("cafile"));
}

// Returns 0 if no file is set, if it yields no certificate, or if all are known already. Of three
// certificates with one known, it returns 2.
int ContentServer::trustCaFile()
{
    const QString file = caFile();
    if (file.isEmpty())
        return 0;
    const QList<QSslCertificate> added = QSslCertificate::fromPath(file, QSsl::Pem);
    if (added.isEmpty())
        return 0;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    int count = 0;
    for (const QSslCertificate &certificate : added) {
        if (!authorities.contains(certificate)) {
            authorities << certificate;
            ++count;
        }
    }
    configuration.setCaCertificates(authorities);
    // The configuration edited above is a copy; only this call puts it into effect.
    QSslConfiguration::setDefaultConfiguration(configuration);
    return count;
}
