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
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Where are your documents?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, let vaj know all the locations on your computer where you have documents stored.</source>
        <translation>For the best experience, let vaj know all the locations on your computer where you have documents stored.</translation>
    </message>
    <message id="ConnectNew">
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message id="Folder">
        <source>Local Folder</source>
        <translation>Local Folder</translation>
    </message>
    <message id="Added">
        <source>Known Locations</source>
        <translation>Known Locations</translation>
    </message>
    <message id="Recommended">
        <source>Recommended Locations</source>
        <translation>Recommended Locations</translation>
    </message>
    <message id="UseLocation">
        <source>Use</source>
        <translation>Use</translation>
    </message>
    <message id="ForgetLocation">
        <source>Don't use anymore</source>
        <translation>Don't use anymore</translation>
    </message>
    <message id="RepairLocation">
        <source>Fix errors</source>
        <translation>Fix errors</translation>
    </message>
    <message id="LocationMissing">
        <source>The folder is missing. It was at %1</source>
        <translation>The folder is missing. It was at %1</translation>
    </message>
    <message id="ReconnectFolderDialogCaption">
        <source>Where is the folder "%1" now?</source>
        <translation>Where is the folder "%1" now?</translation>
    </message>
    <message id="InvalidNewFolder">
        <source>Folder cannot be used</source>
        <translation>Folder cannot be used</translation>
    </message>
    <message id="InvalidNewFolderText">
        <source>This folder belongs to another watched folder or already is one. Please choose the folder that was moved.</source>
        <translation>This folder belongs to another watched folder or already is one. Please choose the folder that was moved.</translation>
    </message>
    <message id="ConfirmDisconnectText">
        <source>Not using the folder anymore will remove all the documents it contains from vaj. Do you want vaj to forget about this folder?</source>
        <translation>Not using the folder anymore will remove all the documents it contains from vaj. Do you want vaj to forget about this folder?</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolder">
        <source>Can not add this folder</source>
        <translation>Can not add this folder</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolderText">
        <source>This folder could not be added: %1</source>
        <translation>This folder could not be added: %1</translation>
    </message>
    <message id="AboutTitle">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="AboutVersion">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="CheckForUpdate">
        <source>Check for update</source>
        <translation>Check for update</translation>
    </message>
    <message id="AboutMemory">
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="ShowLicenses">
        <source>Show Licenses</source>
        <translation>Show Licenses</translation>
    </message>
    <message id="ShowPlugins">
        <source>Show Plugins</source>
        <translation>Show Plugins</translation>
    </message>
    <message id="AddDocuments">
        <source>Add Documents</source>
        <translation>Add Documents</translation>
    </message>
    <message id="About">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="VisitWebsite">
        <source>Visit Website</source>
        <translation>Visit Website</translation>
    </message>
    <message id="WriteEmail">
        <source>Write Email</source>
        <translation>Write Email</translation>
    </message>
    <message id="CallPhone">
        <source>Call Phone</source>
        <translation>Call Phone</translation>
    </message>
</context>
</TS>
