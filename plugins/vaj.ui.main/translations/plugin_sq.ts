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
    <message id="AboutTitle">
        <source>About</source>
        <translation>Rreth</translation>
    </message>
    <message id="AboutVersion">
        <source>Version</source>
        <translation>Versioni</translation>
    </message>
    <message id="CheckForUpdate">
        <source>Check for update</source>
        <translation>Kontrollo për përditësim</translation>
    </message>
    <message id="AboutMemory">
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Gjuha</translation>
    </message>
    <message id="ShowLicenses">
        <source>Show Licenses</source>
        <translation>Shfaq licencat</translation>
    </message>
    <message id="ShowPlugins">
        <source>Show Plugins</source>
        <translation>Shfaq shtojcat</translation>
    </message>
    <message id="AddDocuments">
        <source>Add Documents</source>
        <translation>Shto dokumente</translation>
    </message>
    <message id="About">
        <source>About</source>
        <translation>Rreth</translation>
    </message>
    <message id="VisitWebsite">
        <source>Visit Website</source>
        <translation>Vizito faqen e internetit</translation>
    </message>
    <message id="WriteEmail">
        <source>Write Email</source>
        <translation>Shkruaj email</translation>
    </message>
    <message id="CallPhone">
        <source>Call Phone</source>
        <translation>Telefono</translation>
    </message>
</context>
</TS>
