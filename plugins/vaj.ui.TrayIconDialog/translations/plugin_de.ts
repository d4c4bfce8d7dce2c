<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="TypeToSearch">
        <source>Type to search...</source>
        <translation>Tippe hier um zu suchen...</translation>
    </message>
</context>
</TS>
