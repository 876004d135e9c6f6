<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Application</name>
    <message>
        <source>Ungültiger Sprachcode spezifiziert: </source>
        <translation>Invalid language code specified: </translation>
    </message>
    <message>
        <source>Ungültiges Logging level spezifiziert: </source>
        <translation>Invalid logging level specified: </translation>
    </message>
    <message>
        <source>Die Logdatei '%1' kann nicht geöffnet werden: %2</source>
        <translation>The log file '%1' cannot be opened: %2</translation>
    </message>
</context>
<context>
    <name>HeaderWidget</name>
    <message>
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>VelmoraAtlas</source>
        <translation>VelmoraAtlas</translation>
    </message>
    <message>
        <source>Bitte überprüfen Sie Ihre Sicherheitseinstellungen für den Ordner: "%1".Es wird Vollzugriff benötigt.</source>
        <translation>Please check the security settings of the folder "%1". Full access is required.</translation>
    </message>
    <message>
        <source>Materialverzeichnis auswählen</source>
        <translation>Choose the material folder</translation>
    </message>
    <message>
        <source>Bitte geben Sie ein gültiges Materialverzeichnis an.</source>
        <translation>Please give a valid material folder.</translation>
    </message>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Es wurde kein Materialverzeichnis angegeben. Bitte geben Sie ein gültiges Verzeichnis an.</source>
        <translation>No material folder was given. Please give a valid folder.</translation>
    </message>
</context>
</TS>
