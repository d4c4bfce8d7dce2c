<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="KeloProgressStartup">
        <source>Starting Document Analysis</source>
        <translation>Die Dokumenten-Analyse wird vorbereitet</translation>
    </message>
    <message id="AnalyzingDocuments">
        <source>Analysing your documents</source>
        <translation>Analysiere Dokumente</translation>
    </message>
    <message id="AnalyzingDocProgress">
        <source>Analysing %1 [%2/%3]</source>
        <translation>Analysiere %1 [%2/%3]</translation>
    </message>
    <message id="Could not access database">
        <source>Could not access database</source>
        <translation>Auf die Datenbank kann nicht zugegriffen werden</translation>
    </message>
</context>
</TS>
