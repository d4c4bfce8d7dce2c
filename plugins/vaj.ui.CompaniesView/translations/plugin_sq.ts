<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="Companies">
        <source>Companies</source>
        <translation>Kompanitë</translation>
    </message>
</context>
</TS>
