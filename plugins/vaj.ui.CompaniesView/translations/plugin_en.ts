<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Companies">
        <source>Companies</source>
        <translation>Companies</translation>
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
        <translation>Website</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="phone">
        <source>Phone</source>
        <translation>Phone</translation>
    </message>
    <message id="fax">
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
</context>
</TS>
