<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="SortBy/Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SortBy/DateCreated">
        <source>Date Created</source>
        <translation>Date Created</translation>
    </message>
    <message id="SortBy/DateModified">
        <source>Date Modified</source>
        <translation>Date Modified</translation>
    </message>
    <message id="SortBy/Size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="SortBy/RecentDocuments">
        <source>Recent Documents</source>
        <translation>Recent Documents</translation>
    </message>
    <message id="SortBy/BestMatchQuery">
        <source>Best Match</source>
        <translation>Best Match</translation>
    </message>
</context>
</TS>
