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
</context>
</TS>
