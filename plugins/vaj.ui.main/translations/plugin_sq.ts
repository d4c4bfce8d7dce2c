<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq_AL">
<context>
    <name></name>
    <message id="exitOrRunInBackground">
        <source>Exit vaj or continue to run in background?</source>
        <translation>Të mbyllet vaj apo të vazhdojë në sfond?</translation>
    </message>
    <message id="Exit">
        <source>Exit</source>
        <translation>Dil</translation>
    </message>
    <message id="RunInBackground">
        <source>Run in Background</source>
        <translation>Vazhdo në sfond</translation>
    </message>
    <message id="AlwaysDoThat">
        <source>Always do that</source>
        <translation>Bëje gjithmonë këtë</translation>
    </message>
    <message id="SortBy">
        <source>Sort By:</source>
        <translation>Rendit sipas:</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Mbyll</translation>
    </message>
    <message id="View">
        <source>View</source>
        <translation>Pamja</translation>
    </message>
    <message id="Sidebar">
        <source>Sidebar</source>
        <translation>Shiriti anësor</translation>
    </message>
    <message id="Help">
        <source>Help</source>
        <translation>Ndihmë</translation>
    </message>
    <message id="TypeToSearch">
        <source>Type to search</source>
        <translation>Shkruani për të kërkuar</translation>
    </message>
    <message id="StorageLocations">
        <source>Storage Locations</source>
        <translation>Vendet e ruajtjes</translation>
    </message>
    <message id="Open">
        <source>Open</source>
        <translation>Hap</translation>
    </message>
</context>
</TS>
