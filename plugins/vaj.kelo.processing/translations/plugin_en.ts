<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="KeloProgressStartup">
        <source>Starting Document Analysis</source>
        <translation>Starting Document Analysis</translation>
    </message>
    <message id="AnalyzingDocuments">
        <source>Analysing your documents</source>
        <translation>Analysing your documents</translation>
    </message>
    <message id="AnalyzingDocProgress">
        <source>Analysing %1 [%2/%3]</source>
        <translation>Analysing %1 [%2/%3]</translation>
    </message>
    <message id="Could not access database">
        <source>Could not access database</source>
        <translation>Could not access database</translation>
    </message>
</context>
</TS>
