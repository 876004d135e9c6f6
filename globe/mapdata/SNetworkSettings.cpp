/*
 * Holds the process-wide network record, fills it from the configuration and extends Qt's default
 * certificate authorities. The record is created with its built-in values on first use, so reading
 * the configuration only overwrites what the file names. Clients that read a setting before
 * ReadNetworkSettings get the built-in value.
 */
#include "SNetworkSettings.h"

#include "CConfig.h"
#include "TraceHooks.h"

#include <QSslCertificate>
#include <QSslConfiguration>

SNetworkSettings &GlobalNetworkSettings()
{
    static SNetworkSettings settings;
    return settings;
}

void ReadNetworkSettings(const CConfig &config)
{
    SNetworkSettings &settings = GlobalNetworkSettings();
    config.Get("GLOBESERVER", &settings.mGlobeServer);
    config.Get("MAPXMLSERVER", &settings.mMapXmlServer);
    config.Get("SATSERVER", &settings.mSatServer);
    int https = 0;
    // The number is converted only when the key is present, so a missing key keeps https on; 0
    // turns it off and any other number turns it on.
    if (config.Get("SATHTTPS", &https))
        settings.mSatHttps = https != 0;
    config.Get("SATAPPID", &settings.mSatAppId);
    config.Get("SATAPPCODE", &settings.mSatAppCode);
    config.Get("MAPXMLPHRASE", &settings.mMapXmlPhrase);
    config.Get("PROXYKEY", &settings.mProxyKey);
    config.Get("CAFILE", &settings.mCaFile);
    config.Get("SCHOOLSEARCHHOST", &settings.mSchoolSearchHost);
    config.Get("TOWNLINK_HOST_1_DE", &settings.mTownLexiconDe);
    config.Get("TOWNLINK_HOST_1_EN", &settings.mTownLexiconEn);
    config.Get("TOWNLINK_HOST_2_DE", &settings.mTownSearchDe);
    config.Get("TOWNLINK_HOST_2_EN", &settings.mTownSearchEn);
    config.Get("TOWNLINK_HOST_3", &settings.mTownMap);
    config.Get("TOWNLINK_HOST_4", &settings.mTownWeather);
}

bool AddCaCertificates(const std::string &path)
{
    if (path.empty())
        return true;
    // FixedString takes the path literally, so characters such as * or [ in a file name are not
    // read as a pattern.
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(QString::fromStdString(path), QSsl::Pem,
                                  QSslCertificate::PatternSyntax::FixedString);
    if (certificates.isEmpty()) {
        GlobalDebug("***** no certificate in CAFILE: ", path.c_str(), 1);
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The new certificates are appended to the existing authorities; setting them alone would make
    // publicly signed servers fail. Connections already open keep their old configuration.
    configuration.setCaCertificates(configuration.caCertificates() + certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}
