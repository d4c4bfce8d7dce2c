<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Companies">
        <source>Companies</source>
        <translation>Firmen</translation>
    </message>
    <message id="Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="website">
        <source>Website</source>
        <translation>Webseite</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="phone">
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message id="fax">
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
</context>
</TS>
