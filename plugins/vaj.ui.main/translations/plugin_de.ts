<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="exitOrRunInBackground">
        <source>Exit vaj or continue to run in background?</source>
        <translation>vaj beenden oder im Hintergrund weiterlaufen lassen?</translation>
    </message>
    <message id="Exit">
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message id="RunInBackground">
        <source>Run in Background</source>
        <translation>Im Hintergrund weiterlaufen</translation>
    </message>
    <message id="AlwaysDoThat">
        <source>Always do that</source>
        <translation>Immer so verfahren</translation>
    </message>
    <message id="SortBy">
        <source>Sort By:</source>
        <translation>Sortieren nach:</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="View">
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message id="Sidebar">
        <source>Sidebar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message id="Help">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="TypeToSearch">
        <source>Type to search</source>
        <translation>Tippe hier um zu suchen...</translation>
    </message>
    <message id="StorageLocations">
        <source>Storage Locations</source>
        <translation>Speicherorte</translation>
    </message>
    <message id="Open">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Wo sind Ihre Dokumente?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, let vaj know all the locations on your computer where you have documents stored.</source>
        <translation>Damit vaj am besten funktioniert, nennen Sie alle Orte auf Ihrem Computer, an denen Sie Dokumente aufbewahren.</translation>
    </message>
    <message id="ConnectNew">
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message id="Folder">
        <source>Local Folder</source>
        <translation>Lokaler Ordner</translation>
    </message>
    <message id="Added">
        <source>Known Locations</source>
        <translation>Bekannte Orte</translation>
    </message>
    <message id="Recommended">
        <source>Recommended Locations</source>
        <translation>Empfohlene Orte</translation>
    </message>
    <message id="UseLocation">
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message id="ForgetLocation">
        <source>Don't use anymore</source>
        <translation>Nicht mehr verwenden</translation>
    </message>
    <message id="RepairLocation">
        <source>Fix errors</source>
        <translation>Fehler beheben</translation>
    </message>
    <message id="LocationMissing">
        <source>The folder is missing. It was at %1</source>
        <translation>Der Ordner fehlt. Er war unter %1</translation>
    </message>
    <message id="ReconnectFolderDialogCaption">
        <source>Where is the folder "%1" now?</source>
        <translation>Wo ist der Ordner „%1“ jetzt?</translation>
    </message>
    <message id="InvalidNewFolder">
        <source>Folder cannot be used</source>
        <translation>Ordner kann nicht verwendet werden</translation>
    </message>
    <message id="InvalidNewFolderText">
        <source>This folder belongs to another watched folder or already is one. Please choose the folder that was moved.</source>
        <translation>Dieser Ordner gehört zu einem anderen überwachten Ordner oder ist selbst einer. Bitte wählen Sie den verschobenen Ordner.</translation>
    </message>
    <message id="ConfirmDisconnectText">
        <source>Not using the folder anymore will remove all the documents it contains from vaj. Do you want vaj to forget about this folder?</source>
        <translation>Wenn Sie den Ordner nicht mehr verwenden, entfernt vaj alle Dokumente darin. Soll vaj diesen Ordner vergessen?</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolder">
        <source>Can not add this folder</source>
        <translation>Dieser Ordner kann nicht hinzugefügt werden</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolderText">
        <source>This folder could not be added: %1</source>
        <translation>Dieser Ordner konnte nicht hinzugefügt werden: %1</translation>
    </message>
    <message id="AboutTitle">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="AboutVersion">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="CheckForUpdate">
        <source>Check for update</source>
        <translation>Nach Aktualisierung suchen</translation>
    </message>
    <message id="AboutMemory">
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="ShowLicenses">
        <source>Show Licenses</source>
        <translation>Lizenzen anzeigen</translation>
    </message>
    <message id="ShowPlugins">
        <source>Show Plugins</source>
        <translation>Plug-ins anzeigen</translation>
    </message>
    <message id="AddDocuments">
        <source>Add Documents</source>
        <translation>Dokumente hinzufügen</translation>
    </message>
    <message id="About">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="VisitWebsite">
        <source>Visit Website</source>
        <translation>Website besuchen</translation>
    </message>
    <message id="WriteEmail">
        <source>Write Email</source>
        <translation>E-Mail schreiben</translation>
    </message>
    <message id="CallPhone">
        <source>Call Phone</source>
        <translation>Anrufen</translation>
    </message>
</context>
</TS>
