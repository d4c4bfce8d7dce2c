<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Synchronizing your documents</translation>
    </message>
</context>
</TS>
