<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="WatchedFolderLocationType">
        <source>Watched Folder</source>
        <translation>Watched Folder</translation>
    </message>
    <message id="WatchedFolderLocationDescription">
        <source>A folder on your hard disk that will be monitored for changes.</source>
        <translation>A folder on your hard disk that will be monitored for changes.</translation>
    </message>
    <message id="SelectDocumentsDirectory">
        <source>Select Documents Directory</source>
        <translation>Select Documents Directory</translation>
    </message>
    <message id="InvalidPath">
        <source>Invalid Path</source>
        <translation>Invalid Path</translation>
    </message>
    <message id="NetworkPathUnsupported">
        <source>We are sorry, "%1" is a network path and not supported at the moment.</source>
        <translation>We are sorry, "%1" is a network path and not supported at the moment.</translation>
    </message>
    <message id="FolderKnown">
        <source>Hmmmm... vaj already knows about your documents in "%1"</source>
        <translation>Hmmmm... vaj already knows about your documents in "%1"</translation>
    </message>
    <message id="ParentFolderError">
        <source>We are sorry, vaj already knows "%1" in "%2".
Adding a parent folder to an already known folder is currently not supported.</source>
        <translation>We are sorry, vaj already knows "%1" in "%2".
Adding a parent folder to an already known folder is currently not supported.</translation>
    </message>
    <message id="FolderPartOfDropbox">
        <source>It seems the folder "%1" is part of your Dropbox. Dropbox support is coming soon!</source>
        <translation>It seems the folder "%1" is part of your Dropbox. Dropbox support is coming soon!</translation>
    </message>
    <message id="FolderContainsDropbox">
        <source>The folder "%1" contains your Dropbox folder. That is currently not supported. We are sorry.</source>
        <translation>The folder "%1" contains your Dropbox folder. That is currently not supported. We are sorry.</translation>
    </message>
    <message id="NoProgramForDocument">
        <source>No program on this computer opens &quot;%1&quot;. Install one for files of this kind, or open the file from its folder.</source>
        <translation>No program on this computer opens &quot;%1&quot;. Install one for files of this kind, or open the file from its folder.</translation>
    </message>
    <message id="DocumentFileMissing">
        <source>&quot;%1&quot; is no longer in its folder.</source>
        <translation>&quot;%1&quot; is no longer in its folder.</translation>
    </message>
    <message id="OpenDocumentFailed">
        <source>Could not open the document</source>
        <translation>Could not open the document</translation>
    </message>
</context>
</TS>
