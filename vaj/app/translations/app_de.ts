<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="ConfirmResetTitle">
        <source>Confirm Application Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message id="ConfirmResetText">
        <source>Do you really want to reset vaj and delete all settings and the database.</source>
        <translation>Möchtest Du wirklich alle Einstellungen zurücksetzen und die Datenbank löschen?</translation>
    </message>
</context>
</TS>
