<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="TypeToSearch">
        <source>Type to search...</source>
        <translation>Type to search...</translation>
    </message>
</context>
</TS>
