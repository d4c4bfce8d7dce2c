<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq_AL">
<context>
    <name></name>
    <message id="WatchedFolderLocationType">
        <source>Watched Folder</source>
        <translation>Dosje e vëzhguar</translation>
    </message>
    <message id="WatchedFolderLocationDescription">
        <source>A folder on your hard disk that will be monitored for changes.</source>
        <translation>Një dosje në diskun tuaj që do të vëzhgohet për ndryshime.</translation>
    </message>
    <message id="SelectDocumentsDirectory">
        <source>Select Documents Directory</source>
        <translation>Zgjidhni dosjen e dokumenteve</translation>
    </message>
    <message id="InvalidPath">
        <source>Invalid Path</source>
        <translation>Shteg i pavlefshëm</translation>
    </message>
    <message id="NetworkPathUnsupported">
        <source>We are sorry, "%1" is a network path and not supported at the moment.</source>
        <translation>Na vjen keq, "%1" është shteg rrjeti dhe për momentin nuk mbështetet.</translation>
    </message>
    <message id="FolderKnown">
        <source>Hmmmm... vaj already knows about your documents in "%1"</source>
        <translation>Hmmmm... vaj i njeh tashmë dokumentet tuaja në "%1"</translation>
    </message>
    <message id="ParentFolderError">
        <source>We are sorry, vaj already knows "%1" in "%2".
Adding a parent folder to an already known folder is currently not supported.</source>
        <translation>Na vjen keq, vaj e njeh tashmë "%1" në "%2".
Shtimi i një dosjeje mëmë të një dosjeje të njohur nuk mbështetet për momentin.</translation>
    </message>
    <message id="FolderPartOfDropbox">
        <source>It seems the folder "%1" is part of your Dropbox. Dropbox support is coming soon!</source>
        <translation>Duket se dosja "%1" është pjesë e Dropbox-it tuaj. Mbështetja për Dropbox vjen së shpejti!</translation>
    </message>
    <message id="FolderContainsDropbox">
        <source>The folder "%1" contains your Dropbox folder. That is currently not supported. We are sorry.</source>
        <translation>Dosja "%1" përmban dosjen tuaj të Dropbox-it. Kjo nuk mbështetet për momentin. Na vjen keq.</translation>
    </message>
    <message id="NoProgramForDocument">
        <source>No program on this computer opens &quot;%1&quot;. Install one for files of this kind, or open the file from its folder.</source>
        <translation>Asnjë program në këtë kompjuter nuk hap &quot;%1&quot;. Instaloni një për skedarë të këtij lloji, ose hapeni skedarin nga dosja e tij.</translation>
    </message>
    <message id="DocumentFileMissing">
        <source>&quot;%1&quot; is no longer in its folder.</source>
        <translation>&quot;%1&quot; nuk është më në dosjen e tij.</translation>
    </message>
    <message id="OpenDocumentFailed">
        <source>Could not open the document</source>
        <translation>Dokumenti nuk mund të hapej</translation>
    </message>
</context>
</TS>
