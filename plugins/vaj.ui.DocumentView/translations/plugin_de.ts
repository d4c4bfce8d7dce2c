<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Documents">
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message id="AllDocuments">
        <source>All Documents</source>
        <translation>Alle Dokumente</translation>
    </message>
    <message id="RecentDocuments">
        <source>Recent Documents</source>
        <translation>Zuletzt geänderte Dokumente</translation>
    </message>
    <message id="SearchYourDocuments">
        <source>Search Your Documents</source>
        <translation>Dokumente durchsuchen</translation>
    </message>
    <message id="SortBy/Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SortBy/DateCreated">
        <source>Date Created</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message id="SortBy/DateModified">
        <source>Date Modified</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message id="SortBy/Size">
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message id="SortBy/RecentDocuments">
        <source>Recent Documents</source>
        <translation>Zuletzt geänderte Dokumente</translation>
    </message>
    <message id="SortBy/BestMatchQuery">
        <source>Best Match</source>
        <translation>Beste Übereinstimmung</translation>
    </message>
    <message id="document.flag/blue">
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message id="document.flag/gray">
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message id="document.flag/green">
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message id="document.flag/none">
        <source>Not flagged</source>
        <translation>Keine</translation>
    </message>
    <message id="document.flag/orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="document.flag/purple">
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message id="document.flag/red">
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message id="document.flag/yellow">
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message id="document.type/academia">
        <source>Academia</source>
        <translation>Wissenschaft</translation>
    </message>
    <message id="document.type/accounting">
        <source>Accounting</source>
        <translation>Buchhaltung</translation>
    </message>
    <message id="document.type/application">
        <source>Job Application</source>
        <translation>Bewerbung</translation>
    </message>
    <message id="document.type/book">
        <source>Book</source>
        <translation>Buch</translation>
    </message>
    <message id="document.type/businesscard">
        <source>Business Card</source>
        <translation>Visitenkarte</translation>
    </message>
    <message id="document.type/casefile">
        <source>Case File</source>
        <translation>Gerichtsakte</translation>
    </message>
    <message id="document.type/certificate">
        <source>Certificate</source>
        <translation>Zeugnis</translation>
    </message>
    <message id="document.type/confirmation">
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message id="document.type/consumption">
        <source>Consumption Billing</source>
        <translation>Verbrauchsabrechnung</translation>
    </message>
    <message id="document.type/contract">
        <source>Contract</source>
        <translation>Vertrag</translation>
    </message>
    <message id="document.type/cookingrecipe">
        <source>Cooking Recipe</source>
        <translation>Kochrezept</translation>
    </message>
    <message id="document.type/cv">
        <source>Curriculum Vitae</source>
        <translation>Lebenslauf</translation>
    </message>
    <message id="document.type/deliverynote">
        <source>Delivery Note</source>
        <translation>Lieferschein</translation>
    </message>
    <message id="document.type/discount">
        <source>Discount</source>
        <translation>Vergünstigung</translation>
    </message>
    <message id="document.type/form">
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message id="document.type/info">
        <source>Product Info</source>
        <translation>Produktinfo</translation>
    </message>
    <message id="document.type/invoice">
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message id="document.type/jobposting">
        <source>Job Posting</source>
        <translation>Stellenausschreibung</translation>
    </message>
    <message id="document.type/legaltext">
        <source>Legal Text</source>
        <translation>Gesetzestext</translation>
    </message>
    <message id="document.type/letter">
        <source>Letter</source>
        <translation>Brief</translation>
    </message>
    <message id="document.type/manual">
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message id="document.type/note">
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message id="document.type/offer">
        <source>Offer</source>
        <translation>Angebot</translation>
    </message>
    <message id="document.type/order">
        <source>Order</source>
        <translation>Auftrag</translation>
    </message>
    <message id="document.type/paymentreminder">
        <source>Payment Reminder</source>
        <translation>Mahnung</translation>
    </message>
    <message id="document.type/payslip">
        <source>Payslip</source>
        <translation>Gehaltsabrechnung</translation>
    </message>
    <message id="document.type/photo">
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message id="document.type/policy">
        <source>Insurance Policy</source>
        <translation>Versicherungspolice</translation>
    </message>
    <message id="document.type/powerofattorney">
        <source>Power of Attorney</source>
        <translation>Vollmacht</translation>
    </message>
    <message id="document.type/pressrelease">
        <source>Press Release</source>
        <translation>Pressemitteilung</translation>
    </message>
    <message id="document.type/receipt">
        <source>Receipt</source>
        <translation>Quittung</translation>
    </message>
    <message id="document.type/report">
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message id="document.type/shipping">
        <source>Shipping Confirmation</source>
        <translation>Versandbestätigung</translation>
    </message>
    <message id="document.type/statement">
        <source>Statement</source>
        <translation>Auszug</translation>
    </message>
    <message id="document.type/studies">
        <source>Studies</source>
        <translation>Studium</translation>
    </message>
    <message id="document.type/tac">
        <source>Terms and Conditions</source>
        <translation>AGB</translation>
    </message>
    <message id="document.type/tax">
        <source>Tax Document</source>
        <translation>Steuerdokument</translation>
    </message>
    <message id="document.type/termination">
        <source>Termination</source>
        <translation>Kündigung</translation>
    </message>
    <message id="document.type/ticket">
        <source>Ticket</source>
        <translation>Ticket</translation>
    </message>
    <message id="document.type/unknown">
        <source>Unknown Document-Type</source>
        <translation>Unbekannter Dokumenten-Typ</translation>
    </message>
    <message id="document.type/unprocessed">
        <source>Not yet analyzed</source>
        <translation>Noch nicht analysiert</translation>
    </message>
    <message id="document.type/will">
        <source>Will</source>
        <translation>Testament</translation>
    </message>
    <message id="OpenDocument">
        <source>Open Document</source>
        <translation>Dokument öffnen</translation>
    </message>
    <message id="OpenFolder">
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message id="DocumentInfo">
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message id="AddTagButton">
        <source>Add Tag</source>
        <translation>Tag hinzufügen</translation>
    </message>
    <message id="FileInfo">
        <source>File Info</source>
        <translation>Dateiinfo</translation>
    </message>
    <message id="FileType">
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message id="FileSize">
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message id="DocumentSource">
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message id="Author">
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="PageCount">
        <source># Pages</source>
        <translation># Seiten</translation>
    </message>
    <message id="LastModified">
        <source>Last Modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message id="CreationDate">
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message id="DocumentDate">
        <source>Document Date</source>
        <translation>Dokumentdatum</translation>
    </message>
    <message id="Undetermined">
        <source>Undetermined</source>
        <translation>Unbestimmt</translation>
    </message>
    <message id="Drive">
        <source>Harddisk</source>
        <translation>Festplatte</translation>
    </message>
    <message id="DocumentCount" numerus="yes">
        <source>%n Documents</source>
        <translation>
            <numerusform>%n Dokument</numerusform>
            <numerusform>%n Dokumente</numerusform>
        </translation>
    </message>
    <message id="AddDialogPlaceholder">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="CreateNewTag">
        <source>Create new tag</source>
        <translation>Neues Tag erstellen</translation>
    </message>
    <message id="CreateNewCompany">
        <source>Create new company</source>
        <translation>Neue Firma erstellen</translation>
    </message>
    <message id="CreateNewPerson">
        <source>Create new person</source>
        <translation>Neue Person erstellen</translation>
    </message>
    <message id="CreateNewPlace">
        <source>Create new place</source>
        <translation>Neuen Ort erstellen</translation>
    </message>
    <message id="CreateNewLabel">
        <source>Create new label</source>
        <translation>Neues Label erstellen</translation>
    </message>
    <message id="ButtonAddCompany">
        <source>Add Company...</source>
        <translation>Firma hinzufügen...</translation>
    </message>
    <message id="ButtonAddPerson">
        <source>Add Person...</source>
        <translation>Person hinzufügen...</translation>
    </message>
    <message id="ButtonAddPlace">
        <source>Add Place...</source>
        <translation>Ort hinzufügen...</translation>
    </message>
    <message id="ButtonAddLabel">
        <source>Add Label...</source>
        <translation>Label hinzufügen...</translation>
    </message>
    <message id="filterbutton/DocumentTypes">
        <source>Document Types</source>
        <translation>Dokumenttypen</translation>
    </message>
    <message id="filterbutton/Companies">
        <source>Companies</source>
        <translation>Firmen</translation>
    </message>
    <message id="filterbutton/People">
        <source>People</source>
        <translation>Personen</translation>
    </message>
    <message id="filterbutton/Flags">
        <source>Flags</source>
        <translation>Markierungen</translation>
    </message>
    <message id="filterbutton/Labels">
        <source>Labels</source>
        <translation>Etiketten</translation>
    </message>
    <message id="filterbutton/Places">
        <source>Places</source>
        <translation>Orte</translation>
    </message>
    <message id="filterbutton/StorageLocations">
        <source>Storage Locations</source>
        <translation>Speicherorte</translation>
    </message>
    <message id="FilterDialogPlaceholder">
        <source>Type to filter</source>
        <translation>Zum Filtern tippen</translation>
    </message>
    <message id="OpenFolderFailed">
        <source>The folder &quot;%1&quot; could not be opened: no file manager or program for folders answered.</source>
        <translation>Der Ordner „%1“ konnte nicht geöffnet werden: kein Dateimanager und kein Programm für Ordner hat geantwortet.</translation>
    </message>
    <message id="EmptyLibrary">
        <source>No documents yet. Add the folders that hold your documents under &lt;a href="/storagelocations"&gt;Storage Locations&lt;/a&gt;.</source>
        <translation>Noch keine Dokumente. Füge die Ordner mit deinen Dokumenten unter &lt;a href="/storagelocations"&gt;Speicherorte&lt;/a&gt; hinzu.</translation>
    </message>
</context>
</TS>
