<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Po sinkronizohen dokumentet tuaja</translation>
    </message>
</context>
</TS>
