<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="WatchedFolderLocationType">
        <source>Watched Folder</source>
        <translation>Überwachter Ordner</translation>
    </message>
    <message id="WatchedFolderLocationDescription">
        <source>A folder on your hard disk that will be monitored for changes.</source>
        <translation>Ein Ordner auf Ihrer Festplatte, der auf Änderungen überwacht wird.</translation>
    </message>
    <message id="SelectDocumentsDirectory">
        <source>Select Documents Directory</source>
        <translation>Dokumentenordner auswählen</translation>
    </message>
    <message id="InvalidPath">
        <source>Invalid Path</source>
        <translation>Ungültiger Pfad</translation>
    </message>
    <message id="NetworkPathUnsupported">
        <source>We are sorry, "%1" is a network path and not supported at the moment.</source>
        <translation>Leider ist „%1“ ein Netzwerkpfad und wird derzeit nicht unterstützt.</translation>
    </message>
    <message id="FolderKnown">
        <source>Hmmmm... vaj already knows about your documents in "%1"</source>
        <translation>Hmmmm... vaj kennt Ihre Dokumente in „%1“ bereits</translation>
    </message>
    <message id="ParentFolderError">
        <source>We are sorry, vaj already knows "%1" in "%2".
Adding a parent folder to an already known folder is currently not supported.</source>
        <translation>Leider kennt vaj „%1“ in „%2“ bereits.
Einen übergeordneten Ordner eines bekannten Ordners hinzuzufügen, wird derzeit nicht unterstützt.</translation>
    </message>
    <message id="FolderPartOfDropbox">
        <source>It seems the folder "%1" is part of your Dropbox. Dropbox support is coming soon!</source>
        <translation>Der Ordner „%1“ scheint Teil Ihrer Dropbox zu sein. Dropbox-Unterstützung kommt bald!</translation>
    </message>
    <message id="FolderContainsDropbox">
        <source>The folder "%1" contains your Dropbox folder. That is currently not supported. We are sorry.</source>
        <translation>Der Ordner „%1“ enthält Ihren Dropbox-Ordner. Das wird derzeit nicht unterstützt. Das tut uns leid.</translation>
    </message>
    <message id="NoProgramForDocument">
        <source>No program on this computer opens &quot;%1&quot;. Install one for files of this kind, or open the file from its folder.</source>
        <translation>Kein Programm auf diesem Computer öffnet „%1“. Installiere eines für Dateien dieser Art oder öffne die Datei in ihrem Ordner.</translation>
    </message>
    <message id="DocumentFileMissing">
        <source>&quot;%1&quot; is no longer in its folder.</source>
        <translation>„%1“ ist nicht mehr in seinem Ordner.</translation>
    </message>
    <message id="OpenDocumentFailed">
        <source>Could not open the document</source>
        <translation>Das Dokument konnte nicht geöffnet werden</translation>
    </message>
</context>
</TS>
