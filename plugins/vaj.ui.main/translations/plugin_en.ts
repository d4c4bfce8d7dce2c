<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="exitOrRunInBackground">
        <source>Exit vaj or continue to run in background?</source>
        <translation>Exit vaj or continue to run in background?</translation>
    </message>
    <message id="Exit">
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message id="RunInBackground">
        <source>Run in Background</source>
        <translation>Run in Background</translation>
    </message>
    <message id="AlwaysDoThat">
        <source>Always do that</source>
        <translation>Always do that</translation>
    </message>
    <message id="SortBy">
        <source>Sort By:</source>
        <translation>Sort By:</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="View">
        <source>View</source>
        <translation>View</translation>
    </message>
    <message id="Sidebar">
        <source>Sidebar</source>
        <translation>Sidebar</translation>
    </message>
    <message id="Help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="TypeToSearch">
        <source>Type to search</source>
        <translation>Type to search</translation>
    </message>
    <message id="StorageLocations">
        <source>Storage Locations</source>
        <translation>Storage Locations</translation>
    </message>
    <message id="Open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
</TS>
