<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="TypeToSearch">
        <source>Type to search...</source>
        <translation>Shkruaj për të kërkuar...</translation>
    </message>
</context>
</TS>
