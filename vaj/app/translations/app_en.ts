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
    <message id="UpdateCheckTitle">
        <source>Update Check</source>
        <translation>Update Check</translation>
    </message>
    <message id="UpdateCheckText">
        <source>A new version of the client is available: %1. Do you want to download now?</source>
        <translation>A new version of the client is available: %1. Do you want to download now?</translation>
    </message>
    <message id="UpdateCheckFailedText">
        <source>The update server could not be reached. Please try again later.</source>
        <translation>The update server could not be reached. Please try again later.</translation>
    </message>
    <message id="VersionUpToDateText">
        <source>You are using the latest version of vaj.</source>
        <translation>You are using the latest version of vaj.</translation>
    </message>
    <message id="ResetErrorTitle">
        <source>Error while resetting settings</source>
        <translation>Error while resetting settings</translation>
    </message>
    <message id="ResetErrorText">
        <source>vaj could not reset its configuration.</source>
        <translation>vaj could not reset its configuration.</translation>
    </message>
</context>
</TS>
