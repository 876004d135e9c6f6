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
    <name>ClearButton</name>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ExtLineEdit</name>
    <message>
        <source>Löschen</source>
        <translation>Remove</translation>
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
        <translation>Exit</translation>
    </message>
    <message>
        <source>Maximieren</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Maximize</translation>
    </message>
</context>
<context>
    <name>LanguageSelection</name>
    <message>
        <source>Sprachauswahl:</source>
        <translation>Language:</translation>
    </message>
</context>
<context>
    <name>HeaderWidgetV</name>
    <message>
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximieren</source>
        <translation>Maximize</translation>
    </message>
</context>
<context>
    <name>Massstab2</name>
    <message>
        <source>Kartenprojektion</source>
        <translation>Map projection</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>VelmoraAtlas</source>
        <translation>VelmoraAtlas</translation>
    </message>
    <message>
        <source>Symbol-Messwerkzeug</source>
        <translation>Symbol measurement tool</translation>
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
    <message>
        <source>Es wurde kein gültiger Datenordner angegeben. Bitte starten Sie das Programm neu.</source>
        <translation>No valid data folder was given. Please start the program again.</translation>
    </message>
    <message>
        <source>Die Initialisierung des Themen Design ist fehlgeschlagen: "%1"</source>
        <translation>The theme design could not be initialised: "%1"</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Grau</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Hellblau</source>
        <translation>Light Blue</translation>
    </message>
    <message>
        <source>Mittelblau</source>
        <translation>Medium blue</translation>
    </message>
    <message>
        <source>Dunkelblau</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
</context>
<context>
    <name>SearchLineExtEdit</name>
    <message>
        <source>Suche</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>VLApplication</name>
    <message>
        <source>Für diese Anwendung ist ihre Grafikkartenkonfiguration nicht ausreichend!
Bitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.</source>
        <translation>Your graphics card configuration is not sufficient for this application!
Please check on the website of your graphics card maker (e.g. Nvidia, AMD or ATI, or Intel) whether a newer driver with OpenGL 2.1 support or later is available.</translation>
    </message>
    <message>
        <source>Für diese Anwendung ist ihre Grafikkartenkonfiguration mit der OpenGL Version %1 nicht ausreichend!
Bitte überprüfen Sie auf der Internetseite Ihres Grafikkartenherstellers (z.B. Nvidia, AMD bzw. ATI oder Intel), ob eine aktuellere Treiberversion mit einer OpenGL Unterstützung ab Version 2.1 zur Verfügung steht.</source>
        <translation>Your graphics card configuration with OpenGL version %1 is not sufficient for this application!
Please check on the website of your graphics card maker (e.g. Nvidia, AMD or ATI, or Intel) whether a newer driver with OpenGL 2.1 support or later is available.</translation>
    </message>
    <message>
        <source>Fehler beim Starten der Software!</source>
        <translation>Error while starting the software!</translation>
    </message>
    <message>
        <source>%1 : Ungültiges Argument</source>
        <translation>%1 : Invalid argument</translation>
    </message>
    <message>
        <source>%1 wird bereits ausgeführt</source>
        <translation>%1 is already running</translation>
    </message>
    <message>
        <source>Diese Anwendung läuft möglicherweise bereits. Möchten Sie dennoch fortfahren?</source>
        <translation>This application may already be running. Do you want to continue anyway?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Das Programm wurde möglicherweise nicht korrekt beendet. Es werden nun die Standardeinstellungen geladen.</source>
        <translation>The program may not have ended correctly. The default settings are loaded now.</translation>
    </message>
    <message>
        <source>4.3 oder höher</source>
        <translation>4.3 or higher</translation>
    </message>
</context>
<context>
    <name>VLPlattform2</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Client Modus</source>
        <translation>Client mode</translation>
    </message>
    <message>
        <source>Bitte warten ... Das Programm wird für den Start vorbereitet.</source>
        <translation>Please wait ... The program is being prepared for the start.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Quit the program?</translation>
    </message>
</context>
<context>
    <name>VLProdukt</name>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Quit the program?</translation>
    </message>
</context>
<context>
    <name>WidgetSelection</name>
    <message>
        <source>Palettenauswahl</source>
        <translation>Palettes selection</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Additional functions</translation>
    </message>
    <message>
        <source>Kartenwerkzeuge</source>
        <translation>Map tools</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Ebenen/Legende/Grafiken</source>
        <translation>Layers/Legend/Graphics</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Alle ausblenden</source>
        <translation>Hide All</translation>
    </message>
    <message>
        <source>Alle einblenden</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Alle zurücksetzen</source>
        <translation>Reset all</translation>
    </message>
</context>
<context>
    <name>LocationSelection</name>
    <message>
        <source>Bitte wählen Sie das Bundesland für diese Installation:</source>
        <translation>Please enter your federal state for this installation:</translation>
    </message>
</context>
<context>
    <name>LocationDialog</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Bitte geben Sie das Bundesland für diese Installation an.</source>
        <translation>Please enter your federal state for this installation.</translation>
    </message>
</context>
<context>
    <name>VLOptionen2</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Netzwerkeinstellungen</source>
        <translation>Network settings</translation>
    </message>
    <message>
        <source>Lizenzbedingungen</source>
        <translation>Licence agreement</translation>
    </message>
    <message>
        <source>Über</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Datenschutz</source>
        <translation>Data protection</translation>
    </message>
    <message>
        <source>Nach Programmstart letzte Karte anzeigen</source>
        <translation>View last map after application start-up</translation>
    </message>
    <message>
        <source>Automatisch auf Aktualisierungen prüfen</source>
        <translation>Automatically check for updates</translation>
    </message>
    <message>
        <source>Anzeigeeinstellungen zurücksetzen (Neustart erforderlich)</source>
        <translation>Reset display settings (requires restart)</translation>
    </message>
    <message>
        <source>Individuelle Pfad-Angaben:</source>
        <translation>Individual path specifications</translation>
    </message>
    <message>
        <source>Materialverzeichnis</source>
        <translation>Content directory</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>VLOptionen</name>
    <message>
        <source>Bitte geben Sie ein gültiges Materialverzeichnis an.</source>
        <translation>Please enter a valid content directory name</translation>
    </message>
</context>
<context>
    <name>HomeWidget</name>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>KartenDLWidget3</name>
    <message>
        <source>Karten</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Auf Aktualisierungen prüfen</source>
        <translation>Check for updates</translation>
    </message>
</context>
<context>
    <name>ProxySettingWidget</name>
    <message>
        <source>Kein Proxyserver</source>
        <translation>No proxy server</translation>
    </message>
    <message>
        <source>Proxy-Einstellungen des Systems verwenden</source>
        <translation>Use the system proxy settings</translation>
    </message>
    <message>
        <source>Manuelle Proxy-Konfiguration</source>
        <translation>Manual proxy configuration</translation>
    </message>
    <message>
        <source>Typ:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Benutzername:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CfScene</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Für die Karte &quot;%1&quot; steht leider kein Download zur Verfügung.</source>
        <translation>Unfortunately the map &quot;%1&quot; is not available for download.</translation>
    </message>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Möchten Sie diese Karte aus Ihren Favoriten entfernen?</source>
        <translation>Do you want to remove this map from your favourites?</translation>
    </message>
</context>
<context>
    <name>UbersichtenWidget2</name>
    <message>
        <source>Atlanten</source>
        <translation>Atlases</translation>
    </message>
    <message>
        <source>Karten</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Doppelseiten</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Themen</source>
        <translation>Topics</translation>
    </message>
    <message>
        <source>Szenen</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>Favoriten</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Minimize</translation>
    </message>
</context>
<context>
    <name>PageDoppelseiten2</name>
    <message>
        <source>Seitentitel</source>
        <translation>Page title</translation>
    </message>
</context>
<context>
    <name>PreviewScene</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Für die Karte &quot;%1&quot; steht leider kein Download zur Verfügung.</source>
        <translation>Unfortunately the map &quot;%1&quot; is not available for download.</translation>
    </message>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Möchten Sie diese Karte aus Ihren Favoriten entfernen?</source>
        <translation>Do you want to remove this map from your favourites?</translation>
    </message>
</context>
<context>
    <name>PageVerzeichnis2</name>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>PageSzenen2</name>
    <message>
        <source>Eigene Szenen</source>
        <translation>My scenes</translation>
    </message>
    <message>
        <source>Eigene Szenen laden</source>
        <translation>Load my scenes</translation>
    </message>
    <message>
        <source>Velmora-Szenen</source>
        <translation>Velmora scenes</translation>
    </message>
    <message>
        <source>Velmora-Szenen laden</source>
        <translation>Load Velmora scenes</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Ansicht aktualisieren</source>
        <translation>Refresh view</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Szenendateien im Explorer bearbeiten</source>
        <translation>Edit scene files in the file manager</translation>
    </message>
    <message>
        <source>Keine Szenen vorhanden</source>
        <translation>No scenes found</translation>
    </message>
    <message>
        <source>Achtung</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Möchten Sie die ausgewählte Szenen löschen?
"%1"</source>
        <translation>Do you want to delete the selected scenes?
"%1"</translation>
    </message>
    <message>
        <source>Die zu ladene Szene enthält Inhalte eines anderen Atlas. Möchten Sie zu diesem Atlas wechseln?</source>
        <translation>The scene to be loaded contains content of another atlas. Would you like to switch to this atlas?</translation>
    </message>
    <message>
        <source>Die Szene "%1" kann nicht geladen werden (%2).</source>
        <translation>The scene "%1" cannot be loaded (%2).</translation>
    </message>
</context>
<context>
    <name>SzenenDetailsWidget</name>
    <message>
        <source>Atlas:</source>
        <translation>Atlas:</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Beschreibung:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Keine Vorschau vorhanden.</source>
        <translation>No preview available.</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>PageSachgruppen2</name>
    <message>
        <source>Unterthemen</source>
        <translation>Subtopics</translation>
    </message>
</context>
<context>
    <name>MapTitleFlowPage</name>
    <message>
        <source>Karten</source>
        <translation>Maps</translation>
    </message>
</context>
<context>
    <name>ViewsWidgetUi2</name>
    <message>
        <source>Karte %1/%2</source>
        <translation>Map %1/%2</translation>
    </message>
    <message>
        <source>%1 Karte</source>
        <translation>%1 map</translation>
    </message>
    <message>
        <source>%1 Karten</source>
        <translation>%1 maps</translation>
    </message>
</context>
<context>
    <name>ViewSelection</name>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Coverflow</source>
        <translation>Coverflow</translation>
    </message>
    <message>
        <source>Doppelseitenvorschau</source>
        <translation>Page preview</translation>
    </message>
    <message>
        <source>Detaillierte Doppelseitenvorschau</source>
        <translation>Detailed page preview</translation>
    </message>
</context>
<context>
    <name>WirtschaftTabMenu</name>
    <message>
        <source>Signaturen</source>
        <translation>Signatures</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Fein</source>
        <translation>Thin</translation>
    </message>
    <message>
        <source>Halbfett</source>
        <translation>Secondary bold</translation>
    </message>
    <message>
        <source>Fett</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Extrafett</source>
        <translation>Extra bold</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Bisherigen Verlauf aufrufen</source>
        <translation>Show previous history</translation>
    </message>
    <message>
        <source>Aktuelle Szene speichern</source>
        <translation>Save current scene</translation>
    </message>
    <message>
        <source>Aktuelle Karte zu Ihren Favoriten hinzufügen</source>
        <translation>Add current map to favourites</translation>
    </message>
    <message>
        <source>Aktuelle Karte aus Ihren Favoriten entfernen</source>
        <translation>Remove current map from favourites</translation>
    </message>
    <message>
        <source>Geteilte Kartenansicht</source>
        <translation>Split map view</translation>
    </message>
    <message>
        <source>Geteilte Kartenansicht aufheben</source>
        <translation>Cancel the divided map view</translation>
    </message>
    <message>
        <source>Geteilte Kartenansicht synchronisieren</source>
        <translation>Synchronize the divided map view</translation>
    </message>
    <message>
        <source>Kartenansicht vertikal teilen</source>
        <translation>Split map view vertically</translation>
    </message>
    <message>
        <source>Kartenansicht horizontal teilen</source>
        <translation>Split map view horizontally</translation>
    </message>
    <message>
        <source>Aufgaben</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>3D-Relief-Ansicht</source>
        <translation>3D relief view</translation>
    </message>
    <message>
        <source>Aktuelle Karte auf dem Velmora Ravave Online anzeigen</source>
        <translation>View current map on the &quot;Velmora Globe Online&quot;</translation>
    </message>
    <message>
        <source>Velmora-Webseite mit weiteren Informationen zur aktuellen Karte anzeigen</source>
        <translation>Open Velmora website including further information about the current map selection</translation>
    </message>
    <message>
        <source>Velmora Coach für die aktuelle Karte aufrufen</source>
        <translation>Open &quot;Velmora coach&quot; for current map selection</translation>
    </message>
    <message>
        <source>Palettenauswahl einblenden/ausblenden</source>
        <translation>Show/hide palette selection</translation>
    </message>
    <message>
        <source>Auswahl der anzuzeigenden Paletten</source>
        <translation>Selection of the displayed palettes</translation>
    </message>
    <message>
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximieren</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Additional functions</translation>
    </message>
</context>
<context>
    <name>VLMainWidget</name>
    <message>
        <source>Mein Velmora</source>
        <translation>My Velmora</translation>
    </message>
    <message>
        <source>Downloads und Optionen</source>
        <translation>Downloads and options</translation>
    </message>
    <message>
        <source>Kartenbrowser</source>
        <translation>Map browser</translation>
    </message>
    <message>
        <source>Karten, Szenen und Favoriten</source>
        <translation>Maps, scenes and favourites</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Suche im Register oder nach Seitenzahl</source>
        <translation>Search the index or by page number</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>VLSkinManager</name>
    <message>
        <source> - Client Modus</source>
        <translation> - Client mode</translation>
    </message>
</context>
<context>
    <name>ResultLegende</name>
    <message>
        <source>Legende</source>
        <translation>Legend</translation>
    </message>
</context>
</TS>
