#pragma once

#include <string>

class CConfig;

// Hosts and built-in secrets of the globe's network clients. One process-wide record, filled
// once at start-up from the optional keys of the configuration file; a key left out keeps
// its built-in value. Tests and the loopback stand-ins read and set the same record, so the
// program's defaults and the stand-ins' checks cannot drift apart.
struct SNetworkSettings
{
    std::string mGlobeServer = "globus.velmora.example";   // "GLOBESERVER"
    std::string mMapXmlServer = "karten.velmora.example";  // "MAPXMLSERVER"
    std::string mSatServer = "satellit.velmora.example";   // "SATSERVER"
    bool mSatHttps = true;                                 // "SATHTTPS"
    std::string mSatAppId = "V3lm0raRav4veGl0be20";        // "SATAPPID"
    std::string mSatAppCode = "Ravave_Sat_Code_2026_x";   // "SATAPPCODE"
    std::string mMapXmlPhrase = "VelmoraKartenSignierung";  // "MAPXMLPHRASE"
    std::string mProxyKey = "K7Q2M9X4R1T8W3Z6B5N0C2V7L4H9J1D6F3G8P5S0Y2E7U4A9";  // "PROXYKEY"
    std::string mCaFile;                                   // "CAFILE": extra trusted CAs (PEM)
    std::string mSchoolSearchHost;                         // "SCHOOLSEARCHHOST": the primary-school site, http(s)
    // The sites a click on a town label opens, each a base address with an http or https
    // scheme; none is built in, so an unset one opens nothing.
    std::string mTownLexiconDe;                            // "TOWNLINK_HOST_1_DE": encyclopaedia, German
    std::string mTownLexiconEn;                            // "TOWNLINK_HOST_1_EN": encyclopaedia, English
    std::string mTownSearchDe;                             // "TOWNLINK_HOST_2_DE": web search, German
    std::string mTownSearchEn;                             // "TOWNLINK_HOST_2_EN": web search, international
    std::string mTownMap;                                  // "TOWNLINK_HOST_3": town map
    std::string mTownWeather;                              // "TOWNLINK_HOST_4": weather
};

// The record of this process.
SNetworkSettings &GlobalNetworkSettings();

// Takes the keys present in `config` into the record; absent keys leave it unchanged.
void ReadNetworkSettings(const CConfig &config);

// Adds the certificates of a PEM file to Qt's default trusted authorities, so servers signed
// by a local authority verify; verification itself is never switched off. An empty path adds
// nothing and answers true; a file without a certificate answers false with a trace.
bool AddCaCertificates(const std::string &path);
