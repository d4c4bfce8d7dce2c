<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="ConfirmResetTitle">
        <source>Confirm Application Reset</source>
        <translation>Konfirmoni Resetimin e Aplikacionit</translation>
    </message>
    <message id="ConfirmResetText">
        <source>Do you really want to reset vaj and delete all settings and the database.</source>
        <translation>A je i sigurt që dëshiron resetimin e vaj dhe të fshini të gjitha konfigurimet dhe bazën e të dhënave?</translation>
    </message>
    <message id="UpdateCheckTitle">
        <source>Update Check</source>
        <translation>Kontrolluesi i Përditësimeve</translation>
    </message>
    <message id="UpdateCheckText">
        <source>A new version of the client is available: %1. Do you want to download now?</source>
        <translation>Verzion i ri i aplikacionit është në dispozicion: %1. Dëshironi ta shkarkoni tani?</translation>
    </message>
    <message id="UpdateCheckFailedText">
        <source>The update server could not be reached. Please try again later.</source>
        <translation>Serveri i përditësimeve nuk u arrit. Provoni përsëri më vonë.</translation>
    </message>
    <message id="VersionUpToDateText">
        <source>You are using the latest version of vaj.</source>
        <translation>Për besë ti je tu e përdorë verzionin e fundit të vaj aplikacionit për Windows.</translation>
    </message>
    <message id="ResetErrorTitle">
        <source>Error while resetting settings</source>
        <translation>Nuk mund të resetojë konfigurimet</translation>
    </message>
    <message id="ResetErrorText">
        <source>vaj could not reset its configuration.</source>
        <translation>vaj nuk mund të resetojë konfigurimin.</translation>
    </message>
</context>
</TS>
