<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Deine Dokumente werden synchronisiert</translation>
    </message>
</context>
</TS>
