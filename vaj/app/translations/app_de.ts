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
    <message id="UpdateCheckTitle">
        <source>Update Check</source>
        <translation>Aktualisierungs-Prüfung</translation>
    </message>
    <message id="UpdateCheckText">
        <source>A new version of the client is available: %1. Do you want to download now?</source>
        <translation>Eine neue Version der App ist verfügbar: %1. Möchten Sie diese jetzt herunterladen?</translation>
    </message>
    <message id="UpdateCheckFailedText">
        <source>The update server could not be reached. Please try again later.</source>
        <translation>Der Aktualisierungs-Server war nicht erreichbar. Bitte später noch einmal versuchen.</translation>
    </message>
    <message id="VersionUpToDateText">
        <source>You are using the latest version of vaj.</source>
        <translation>Deine vaj Version ist auf dem aktuellen Stand!</translation>
    </message>
    <message id="ResetErrorTitle">
        <source>Error while resetting settings</source>
        <translation>Fehler beim Zurücksetzen der Einstellungen</translation>
    </message>
    <message id="ResetErrorText">
        <source>vaj could not reset its configuration.</source>
        <translation>Die Einstellungen konnten nicht zurückgesetzt werden.</translation>
    </message>
</context>
</TS>
