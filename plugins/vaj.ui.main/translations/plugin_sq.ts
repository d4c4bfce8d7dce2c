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
        <translation>Shkruaj për të kërkuar...</translation>
    </message>
    <message id="StorageLocations">
        <source>Storage Locations</source>
        <translation>Vendet e ruajtjes</translation>
    </message>
    <message id="Open">
        <source>Open</source>
        <translation>Hap</translation>
    </message>
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Ku janë dokumentet tuaja?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, let vaj know all the locations on your computer where you have documents stored.</source>
        <translation>Për përvojën më të mirë, tregojini vaj të gjitha vendet në kompjuterin tuaj ku ruani dokumente.</translation>
    </message>
    <message id="ConnectNew">
        <source>Add</source>
        <translation>Shto</translation>
    </message>
    <message id="Folder">
        <source>Local Folder</source>
        <translation>Dosje lokale</translation>
    </message>
    <message id="Added">
        <source>Known Locations</source>
        <translation>Vende të njohura</translation>
    </message>
    <message id="Recommended">
        <source>Recommended Locations</source>
        <translation>Vende të rekomanduara</translation>
    </message>
    <message id="UseLocation">
        <source>Use</source>
        <translation>Përdor</translation>
    </message>
    <message id="ForgetLocation">
        <source>Don't use anymore</source>
        <translation>Mos e përdor më</translation>
    </message>
    <message id="RepairLocation">
        <source>Fix errors</source>
        <translation>Rregullo gabimet</translation>
    </message>
    <message id="LocationMissing">
        <source>The folder is missing. It was at %1</source>
        <translation>Dosja mungon. Ishte në %1</translation>
    </message>
    <message id="ReconnectFolderDialogCaption">
        <source>Where is the folder "%1" now?</source>
        <translation>Ku ndodhet tani dosja "%1"?</translation>
    </message>
    <message id="InvalidNewFolder">
        <source>Folder cannot be used</source>
        <translation>Dosja nuk mund të përdoret</translation>
    </message>
    <message id="InvalidNewFolderText">
        <source>This folder belongs to another watched folder or already is one. Please choose the folder that was moved.</source>
        <translation>Kjo dosje i përket një dosjeje tjetër të vëzhguar ose është vetë e tillë. Ju lutemi zgjidhni dosjen që u zhvendos.</translation>
    </message>
    <message id="ConfirmDisconnectText">
        <source>Not using the folder anymore will remove all the documents it contains from vaj. Do you want vaj to forget about this folder?</source>
        <translation>Nëse nuk e përdorni më dosjen, vaj do të heqë të gjitha dokumentet që ajo përmban. Dëshironi që vaj ta harrojë këtë dosje?</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolder">
        <source>Can not add this folder</source>
        <translation>Kjo dosje nuk mund të shtohet</translation>
    </message>
    <message id="ErrorCantCreateWatchedFolderText">
        <source>This folder could not be added: %1</source>
        <translation>Kjo dosje nuk u shtua dot: %1</translation>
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
