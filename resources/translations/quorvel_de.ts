<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <source>No root element</source>
        <translation>Kein Wurzelelement</translation>
    </message>
    <message>
        <source>No wai definitions found</source>
        <translation>Keine WAI-Definitionen gefunden</translation>
    </message>
</context>
<context>
    <name>CommandFailure</name>
    <message>
        <source><byte value="xd"/>
(%1)</source>
        <translation><byte value="xd"/>
(%1)</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>an unknown failure</source>
        <translation>ein unbekannter Fehler</translation>
    </message>
    <message>
        <source>Command Error</source>
        <translation>Befehlsfehler</translation>
    </message>
    <message>
        <source>The command could not be completed.</source>
        <translation>Der Befehl konnte nicht ausgeführt werden.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>No dcfg found!</source>
        <translation>Keine dcfg-Datei gefunden!</translation>
    </message>
    <message>
        <source>Couldn&apos;t find a dcfg file in the current directory. The program will be terminated.</source>
        <translation>Im aktuellen Verzeichnis wurde keine dcfg-Datei gefunden. Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>No WAI Guidelines</source>
        <translation>Keine WAI-Richtlinien</translation>
    </message>
    <message>
        <source>The WAI Guidelines could not be loaded (%1). The programm will therefore be terminated.</source>
        <translation>Die WAI-Richtlinien konnten nicht geladen werden (%1). Das Programm wird daher beendet.</translation>
    </message>
    <message>
        <source>Close Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Do you want to close the program (all not saved changes will be lost)?</source>
        <translation>Möchten Sie das Programm beenden (alle nicht gespeicherten Änderungen gehen verloren)?</translation>
    </message>
    <message>
        <source>Clear survey</source>
        <translation>Erhebung leeren</translation>
    </message>
    <message>
        <source>Do you want to clear the current survey (all not saved changes will be lost)?</source>
        <translation>Möchten Sie die aktuelle Erhebung leeren (alle nicht gespeicherten Änderungen gehen verloren)?</translation>
    </message>
    <message>
        <source>Document Error</source>
        <translation>Dokumentfehler</translation>
    </message>
    <message>
        <source>The document is not valid or could not be loaded.<byte value="xd"/>
(%1)</source>
        <translation>Das Dokument ist ungültig oder konnte nicht geladen werden.<byte value="xd"/>
(%1)</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>Could not save the document</source>
        <translation>Das Dokument konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Close survey</source>
        <translation>Erhebung schließen</translation>
    </message>
    <message>
        <source>Do you want to close the current survey (all not saved changes will be lost)?</source>
        <translation>Möchten Sie die aktuelle Erhebung schließen (alle nicht gespeicherten Änderungen gehen verloren)?</translation>
    </message>
    <message>
        <source>Site Name</source>
        <translation>Name der Website</translation>
    </message>
    <message>
        <source>Please enter a a name for the new site:</source>
        <translation>Bitte geben Sie einen Namen für die neue Website ein:</translation>
    </message>
    <message>
        <source>Incorrect site-name</source>
        <translation>Ungültiger Website-Name</translation>
    </message>
    <message>
        <source>The used site-name is not correct. Please provide a non-empty unique site-name.</source>
        <translation>Der angegebene Website-Name ist ungültig. Bitte geben Sie einen nicht leeren, eindeutigen Namen an.</translation>
    </message>
    <message>
        <source>Delete Site</source>
        <translation>Website löschen</translation>
    </message>
    <message>
        <source>Do you want to delete the selected site?</source>
        <translation>Möchten Sie die ausgewählte Website löschen?</translation>
    </message>
    <message>
        <source>Page URL</source>
        <translation>Seiten-URL</translation>
    </message>
    <message>
        <source>Please enter the URL of the page:</source>
        <translation>Bitte geben Sie die URL der Seite ein:</translation>
    </message>
    <message>
        <source>Incorrect url</source>
        <translation>Ungültige URL</translation>
    </message>
    <message>
        <source>The used url is not correct. Please provide a non-empty unique url.</source>
        <translation>Die angegebene URL ist ungültig. Bitte geben Sie eine nicht leere, eindeutige URL an.</translation>
    </message>
    <message>
        <source>Delete Page</source>
        <translation>Seite löschen</translation>
    </message>
    <message>
        <source>Do you want to delete the selected page?</source>
        <translation>Möchten Sie die ausgewählte Seite löschen?</translation>
    </message>
    <message>
        <source>Folder not found</source>
        <translation>Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Please choose an existing folder.</source>
        <translation>Der Ordner „%1“ existiert nicht. Bitte wählen Sie einen vorhandenen Ordner.</translation>
    </message>
    <message>
        <source>File is read-only</source>
        <translation>Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written. Please choose another name.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Select a site first</source>
        <translation>Zuerst eine Website auswählen</translation>
    </message>
    <message>
        <source>A WCAG-EM evaluation describes one site. Please select the site in the list of sites and export again.</source>
        <translation>Eine WCAG-EM-Evaluation beschreibt eine einzelne Website. Bitte wählen Sie die Website in der Liste der Websites aus und exportieren Sie erneut.</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Fehler beim Exportieren</translation>
    </message>
    <message>
        <source>Could not export the report</source>
        <translation>Der Bericht konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>Writing the report...</source>
        <translation>Der Bericht wird geschrieben...</translation>
    </message>
    <message>
        <source>Stopping the report...</source>
        <translation>Der Bericht wird abgebrochen...</translation>
    </message>
    <message>
        <source>Survey merged</source>
        <translation>Erhebung zusammengeführt</translation>
    </message>
    <message>
        <source>From &quot;%1&quot;, %2 pages and %3 answers came in; %4 conflicts. A conflicting answer has no verdict and holds both answers in its comment: Ctrl+Enter finds it.</source>
        <translation>Aus &quot;%1&quot; kamen %2 Seiten und %3 Antworten hinzu; %4 Konflikte. Eine Antwort im Konflikt hat kein Urteil und enthält beide Antworten in ihrem Kommentar: Strg+Eingabe findet sie.</translation>
    </message>
    <message>
        <source>Comparing the surveys...</source>
        <translation>Die Erhebungen werden verglichen...</translation>
    </message>
    <message>
        <source>Stopping the comparison...</source>
        <translation>Der Vergleich wird abgebrochen...</translation>
    </message>
    <message>
        <source>Compare Error</source>
        <translation>Fehler beim Vergleichen</translation>
    </message>
    <message>
        <source>Could not compare the surveys</source>
        <translation>Die Erhebungen konnten nicht verglichen werden</translation>
    </message>
    <message>
        <source>Survey imported</source>
        <translation>Erhebung importiert</translation>
    </message>
    <message>
        <source>From &quot;%1&quot;, %2 answers were carried over from catalogue version %3 to version %4. The imported survey is not saved yet: Save asks for a file name.</source>
        <translation>Aus „%1“ wurden %2 Antworten von Katalogversion %3 auf Version %4 übertragen. Die importierte Erhebung ist noch nicht gespeichert: Speichern fragt nach einem Dateinamen.</translation>
    </message>
    <message>
        <source>%1 answers for criteria this catalogue does not know are kept unchanged in the survey: %2</source>
        <translation>%1 Antworten zu Kriterien, die dieser Katalog nicht kennt, bleiben unverändert in der Erhebung: %2</translation>
    </message>
    <message>
        <source>This catalogue knows every criterion the survey answers.</source>
        <translation>Dieser Katalog kennt jedes Kriterium, das die Erhebung beantwortet.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Screenshot (*.jpg *.bmp *.png)</source>
        <translation>Bildschirmfoto (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Data File (xml) (*.xml)</source>
        <translation>Datendatei (xml) (*.xml)</translation>
    </message>
    <message>
        <source>HTML report (*.html)</source>
        <translation>HTML-Bericht (*.html)</translation>
    </message>
    <message>
        <source>Spreadsheet (CSV) (*.csv)</source>
        <translation>Tabelle (CSV) (*.csv)</translation>
    </message>
    <message>
        <source>WCAG-EM evaluation (*.json)</source>
        <translation>WCAG-EM-Evaluation (*.json)</translation>
    </message>
    <message>
        <source>HTML comparison (*.html)</source>
        <translation>HTML-Vergleich (*.html)</translation>
    </message>
    <message>
        <source>Comparison as spreadsheet (CSV) (*.csv)</source>
        <translation>Vergleich als Tabelle (CSV) (*.csv)</translation>
    </message>
    <message>
        <source>Comparison for scripts (JSON) (*.json)</source>
        <translation>Vergleich für Skripte (JSON) (*.json)</translation>
    </message>
    <message>
        <source>%1-comparison</source>
        <translation>%1-Vergleich</translation>
    </message>
</context>
<context>
    <name>FileLayer</name>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: it is a folder</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: Sie ist ein Ordner</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: another program is writing it</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: Ein anderes Programm schreibt gerade hinein</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: it is not a regular file</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: Sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: it is larger than 1 GiB, the most the program reads</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: Sie ist größer als 1 GiB, das Höchstmaß, das das Programm liest</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: no new file can be made in its folder (%2). The file was left as it was</source>
        <translation>„%1“ kann nicht gespeichert werden: In ihrem Ordner kann keine neue Datei angelegt werden (%2). Die Datei blieb unverändert</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: it is not a regular file, and only a regular file is replaced (a folder, FIFO, device or socket never is)</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: Sie ist keine gewöhnliche Datei, und nur eine gewöhnliche Datei wird ersetzt (ein Ordner, eine FIFO, ein Gerät oder ein Socket nie)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sites</source>
        <translation>Websites</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Page Details</source>
        <translation>Seitendetails</translation>
    </message>
    <message>
        <source>FileName of the page screenshot:</source>
        <translation>Dateiname des Bildschirmfotos der Seite:</translation>
    </message>
    <message>
        <source>&lt;please specify the screenshot-file&gt;</source>
        <translation>&lt;bitte die Bildschirmfoto-Datei angeben&gt;</translation>
    </message>
    <message>
        <source>Browse for the screenshot file</source>
        <translation>Bildschirmfoto-Datei suchen</translation>
    </message>
    <message>
        <source>Comment for the page:</source>
        <translation>Kommentar zur Seite:</translation>
    </message>
    <message>
        <source>&lt;optional&gt;</source>
        <translation>&lt;optional&gt;</translation>
    </message>
    <message>
        <source> CheckPoint </source>
        <translation> Prüfpunkt </translation>
    </message>
    <message>
        <source> CheckPoint %1/%2 </source>
        <translation> Prüfpunkt %1/%2 </translation>
    </message>
    <message>
        <source>&amp;Yes, fulfilled</source>
        <translation>&amp;Ja, erfüllt</translation>
    </message>
    <message>
        <source>N&amp;o, not fulfilled</source>
        <translation>&amp;Nein, nicht erfüllt</translation>
    </message>
    <message>
        <source>No&amp;t applicable</source>
        <translation>Nicht an&amp;wendbar</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Comment for the checkpoint:</source>
        <translation>Kommentar zum Prüfpunkt:</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>&amp;Erster</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriger</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Nä&amp;chster</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Letzter</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Current time</source>
        <translation>Aktuelle Uhrzeit</translation>
    </message>
    <message>
        <source>Current time %1</source>
        <translation>Aktuelle Uhrzeit %1</translation>
    </message>
    <message>
        <source>Report written to %1</source>
        <translation>Bericht gespeichert unter %1</translation>
    </message>
    <message>
        <source>complete</source>
        <translation>vollständig</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; (priority %2):&lt;br&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; (Priorität %2):&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;br/&gt;&lt;br/&gt;&lt;a href=&quot;%1&quot;&gt;More infos on the WAI Webpage...&lt;/a&gt;</source>
        <translation>&lt;br/&gt;&lt;br/&gt;&lt;a href=&quot;%1&quot;&gt;Weitere Informationen auf der WAI-Webseite...&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Checkpoint description</source>
        <translation>Beschreibung des Prüfpunkts</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Page %2 of site %1</source>
        <translation>Seite %2 der Website %1</translation>
    </message>
    <message>
        <source>Page: %1 of %2 checkpoints answered</source>
        <translation>Seite: %1 von %2 Prüfpunkten beantwortet</translation>
    </message>
    <message>
        <source>Page: %1 of %2 checkpoints answered, screenshot missing</source>
        <translation>Seite: %1 von %2 Prüfpunkten beantwortet, Bildschirmfoto fehlt</translation>
    </message>
    <message>
        <source>Site: %1 of %2 pages complete</source>
        <translation>Website: %1 von %2 Seiten vollständig</translation>
    </message>
    <message>
        <source>%1. %2.</source>
        <translation>%1. %2.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Comparison written to %1</source>
        <translation>Vergleich gespeichert unter %1</translation>
    </message>
</context>
<context>
    <name>Picker</name>
    <message>
        <source>Please choose a dcfg file</source>
        <translation>Bitte wählen Sie eine dcfg-Datei</translation>
    </message>
    <message>
        <source>Guideline files</source>
        <translation>Richtliniendateien</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>The survey has no site named &quot;%1&quot;.</source>
        <translation>Die Erhebung enthält keine Website namens „%1“.</translation>
    </message>
    <message>
        <source>The survey has several sites named &quot;%1&quot;; give the name exactly as the survey spells it.</source>
        <translation>Die Erhebung enthält mehrere Websites namens „%1“; geben Sie den Namen genau so an, wie die Erhebung ihn schreibt.</translation>
    </message>
    <message>
        <source>Cannot write the report to &quot;%1&quot;: it is the survey the report is made from</source>
        <translation>Der Bericht kann nicht nach „%1“ geschrieben werden: Das ist die Erhebung, aus der der Bericht entsteht</translation>
    </message>
    <message>
        <source>The report would take %1 (%2 bytes), but only %3 are free where &quot;%4&quot; is to be written; nothing was written</source>
        <translation>Der Bericht bräuchte %1 (%2 Bytes), doch wo „%4“ geschrieben werden soll, sind nur %3 frei; es wurde nichts geschrieben</translation>
    </message>
</context>
<context>
    <name>Ribbon</name>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source> - WCAG V%1</source>
        <translation> - WCAG V%1</translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Sites</source>
        <translation>Websites</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Autocheck</source>
        <translation>Autoprüfung</translation>
    </message>
    <message>
        <source>%1 (key tip %2)</source>
        <translation>%1 (Zugriffstaste %2)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Conformance target</source>
        <translation>Konformitätsziel</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
</context>
<context>
    <name>RibbonCommands</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Copyright 2026 The Quorvel developers</source>
        <translation>Copyright 2026 Die Quorvel-Entwickler</translation>
    </message>
</context>
<context>
    <name>SurveyChecks</name>
    <message>
        <source>No valid document</source>
        <translation>Kein gültiges Dokument</translation>
    </message>
    <message>
        <source>The document was written with WAI V%1, currently WAI V%2 is loaded.</source>
        <translation>Das Dokument wurde mit WAI V%1 geschrieben, geladen ist derzeit WAI V%2.</translation>
    </message>
    <message>
        <source>The surveys were made with different versions of the catalogue (WAI V%1 and WAI V%2) and cannot be merged</source>
        <translation>Die Erhebungen wurden mit verschiedenen Versionen des Katalogs erstellt (WAI V%1 und WAI V%2) und können nicht zusammengeführt werden</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>TaskDialog</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>usage: quorvel-tool tree FILE
       quorvel-tool catalogue FILE
       quorvel-tool reformat IN OUT
       quorvel-tool check-survey FILE [--catalogue DNFG]</source>
        <translation>Aufruf: quorvel-tool tree DATEI
        quorvel-tool catalogue DATEI
        quorvel-tool reformat EIN AUS
        quorvel-tool check-survey DATEI [--catalogue DNFG]</translation>
    </message>
    <message>
        <source>accepted: %1 sites, %2 pages</source>
        <translation>akzeptiert: %1 Websites, %2 Seiten</translation>
    </message>
    <message>
        <source>       quorvel-tool status SURVEY --catalogue DNFG [--target TARGET]
       quorvel-tool report SURVEY --catalogue DNFG --format %1 [--site NAME]
                           [--target TARGET] -o OUT
       (--site is required for %2; OUT - writes to standard output)</source>
        <translation>        quorvel-tool status ERHEBUNG --catalogue DNFG [--target ZIEL]
        quorvel-tool report ERHEBUNG --catalogue DNFG --format %1 [--site NAME]
                            [--target ZIEL] -o AUS
        (--site ist für %2 nötig; AUS - schreibt in die Standardausgabe)</translation>
    </message>
    <message>
        <source>       quorvel-tool merge [BASE] OURS THEIRS -o OUT
       (exit status 0: merged, 1: merged with conflicts, 3: not merged)</source>
        <translation>        quorvel-tool merge [BASIS] UNSERE IHRE -o AUS
        (Rückgabewert 0: zusammengeführt, 1: mit Konflikten zusammengeführt, 3: nicht zusammengeführt)</translation>
    </message>
    <message>
        <source>merged: %1 sites and %2 pages came in, %3 answers were taken, %4 sites and %5 pages were removed, %6 conflicts</source>
        <translation>zusammengeführt: %1 Websites und %2 Seiten kamen hinzu, %3 Antworten wurden übernommen, %4 Websites und %5 Seiten wurden entfernt, %6 Konflikte</translation>
    </message>
    <message>
        <source>Cannot write to standard output: %1</source>
        <translation>Die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>       quorvel-tool compare EARLIER LATER --catalogue DNFG [--target TARGET] --format html|csv|json -o OUT</source>
        <translation>        quorvel-tool compare FRÜHER SPÄTER --catalogue DNFG [--target ZIEL] --format html|csv|json -o AUS</translation>
    </message>
    <message>
        <source>Cannot write the comparison to &quot;%1&quot;: it is one of the surveys compared</source>
        <translation>Der Vergleich kann nicht nach „%1“ geschrieben werden: Das ist eine der verglichenen Erhebungen</translation>
    </message>
    <message>
        <source>       quorvel-tool convert IN --catalogue DNFG -o OUT
       (exit status 0: converted, 1: not converted, nothing written)</source>
        <translation>        quorvel-tool convert EIN --catalogue DNFG -o AUS
        (Rückgabewert 0: übertragen, 1: nicht übertragen, nichts geschrieben)</translation>
    </message>
    <message>
        <source>converted: %1 answers carried over from catalogue version %2 to %3, %4 answers kept for criteria the catalogue does not know</source>
        <translation>übertragen: %1 Antworten von Katalogversion %2 auf %3 übertragen, %4 Antworten zu Kriterien behalten, die der Katalog nicht kennt</translation>
    </message>
    <message>
        <source>criteria the catalogue does not know: %1</source>
        <translation>Kriterien, die der Katalog nicht kennt: %1</translation>
    </message>
    <message>
        <source>Cannot write the converted survey to &quot;%1&quot;: it is the survey converted</source>
        <translation>Die übertragene Erhebung kann nicht nach „%1“ geschrieben werden: Das ist die Erhebung, die übertragen wird</translation>
    </message>
    <message>
        <source>       (TARGET is one of %1)</source>
        <translation>        (ZIEL ist eines von %1)</translation>
    </message>
</context>
<context>
    <name>XmlReader</name>
    <message>
        <source>Unsupported string encoding</source>
        <translation>Nicht unterstützte Zeichenkodierung</translation>
    </message>
    <message>
        <source>No root element found in xml</source>
        <translation>Kein Wurzelelement im XML gefunden</translation>
    </message>
    <message>
        <source>Missing element name</source>
        <translation>Elementname fehlt</translation>
    </message>
    <message>
        <source>Missing close tag in element %1</source>
        <translation>Fehlendes schließendes Tag in Element %1</translation>
    </message>
    <message>
        <source>Missing data after &quot;&lt;&quot; in element %1</source>
        <translation>Fehlende Daten nach „&lt;“ in Element %1</translation>
    </message>
    <message>
        <source>Missing &quot;&gt;&quot; in close tag of element %1</source>
        <translation>Fehlendes „&gt;“ im schließenden Tag von Element %1</translation>
    </message>
    <message>
        <source>Incorrect close tag in element %1</source>
        <translation>Falsches schließendes Tag in Element %1</translation>
    </message>
    <message>
        <source>Element %1 is nested deeper than %2 levels</source>
        <translation>Element %1 ist tiefer als %2 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>The file needs more memory than the program allows for a file of its size: its first %1 already take more than %2 (at most %3 for all %4)</source>
        <translation>Die Datei braucht mehr Speicher, als das Programm einer Datei ihrer Größe zugesteht: Schon ihre ersten %1 brauchen mehr als %2 (höchstens %3 für alle %4)</translation>
    </message>
</context>
</TS>
