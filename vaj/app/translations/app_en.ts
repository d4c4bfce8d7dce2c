<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="ConfirmResetTitle">
        <source>Confirm Application Reset</source>
        <translation>Confirm Application Reset</translation>
    </message>
    <message id="ConfirmResetText">
        <source>Do you really want to reset vaj and delete all settings and the database.</source>
        <translation>Do you really want to reset vaj and delete all settings and the database.</translation>
    </message>
</context>
</TS>
