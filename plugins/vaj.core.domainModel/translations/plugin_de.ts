<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="SortBy/Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SortBy/DateCreated">
        <source>Date Created</source>
        <translation>Erstellt</translation>
    </message>
    <message id="SortBy/DateModified">
        <source>Date Modified</source>
        <translation>Geändert</translation>
    </message>
    <message id="SortBy/Size">
        <source>Size</source>
        <translation>Grösse</translation>
    </message>
    <message id="SortBy/RecentDocuments">
        <source>Recent Documents</source>
        <translation>Kürzlich benutzt</translation>
    </message>
    <message id="SortBy/BestMatchQuery">
        <source>Best Match</source>
        <translation>Übereinstimmung</translation>
    </message>
</context>
</TS>
