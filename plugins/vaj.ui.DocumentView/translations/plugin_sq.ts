<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="Documents">
        <source>Documents</source>
        <translation>Dokumentet</translation>
    </message>
    <message id="AllDocuments">
        <source>All Documents</source>
        <translation>Të gjitha dokumentet</translation>
    </message>
    <message id="RecentDocuments">
        <source>Recent Documents</source>
        <translation>Dokumentet e fundit</translation>
    </message>
    <message id="SearchYourDocuments">
        <source>Search Your Documents</source>
        <translation>Kërko në dokumentet tuaja</translation>
    </message>
    <message id="SortBy/Name">
        <source>Name</source>
        <translation>Emri</translation>
    </message>
    <message id="SortBy/DateCreated">
        <source>Date Created</source>
        <translation>Data e krijimit</translation>
    </message>
    <message id="SortBy/DateModified">
        <source>Date Modified</source>
        <translation>Data e ndryshimit</translation>
    </message>
    <message id="SortBy/Size">
        <source>Size</source>
        <translation>Madhësia</translation>
    </message>
    <message id="SortBy/RecentDocuments">
        <source>Recent Documents</source>
        <translation>Dokumentet e fundit</translation>
    </message>
    <message id="SortBy/BestMatchQuery">
        <source>Best Match</source>
        <translation>Përputhja më e mirë</translation>
    </message>
    <message id="document.flag/blue">
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message id="document.flag/gray">
        <source>Gray</source>
        <translation>Gri</translation>
    </message>
    <message id="document.flag/green">
        <source>Green</source>
        <translation>Jeshile</translation>
    </message>
    <message id="document.flag/none">
        <source>Not flagged</source>
        <translation>Asnjë</translation>
    </message>
    <message id="document.flag/orange">
        <source>Orange</source>
        <translation>Portokalli</translation>
    </message>
    <message id="document.flag/purple">
        <source>Purple</source>
        <translation>Vjollcë</translation>
    </message>
    <message id="document.flag/red">
        <source>Red</source>
        <translation>E kuqe</translation>
    </message>
    <message id="document.flag/yellow">
        <source>Yellow</source>
        <translation>E verdhë</translation>
    </message>
    <message id="document.type/academia">
        <source>Academia</source>
        <translation>Akademi</translation>
    </message>
    <message id="document.type/accounting">
        <source>Accounting</source>
        <translation>Kontabilitet</translation>
    </message>
    <message id="document.type/application">
        <source>Job Application</source>
        <translation>Aplikim për punë</translation>
    </message>
    <message id="document.type/book">
        <source>Book</source>
        <translation>Libër</translation>
    </message>
    <message id="document.type/businesscard">
        <source>Business Card</source>
        <translation>Kartëvizitë</translation>
    </message>
    <message id="document.type/casefile">
        <source>Case File</source>
        <translation>Dosje</translation>
    </message>
    <message id="document.type/certificate">
        <source>Certificate</source>
        <translation>Certifikatë</translation>
    </message>
    <message id="document.type/confirmation">
        <source>Confirmation</source>
        <translation>Konfirmim</translation>
    </message>
    <message id="document.type/consumption">
        <source>Consumption Billing</source>
        <translation>Faturë konsumi</translation>
    </message>
    <message id="document.type/contract">
        <source>Contract</source>
        <translation>Kontratë</translation>
    </message>
    <message id="document.type/cookingrecipe">
        <source>Cooking Recipe</source>
        <translation>Recetë gatimi</translation>
    </message>
    <message id="document.type/cv">
        <source>Curriculum Vitae</source>
        <translation>Jetëshkrim</translation>
    </message>
    <message id="document.type/deliverynote">
        <source>Delivery Note</source>
        <translation>Fletë dorëzimi</translation>
    </message>
    <message id="document.type/discount">
        <source>Discount</source>
        <translation>Zbritje</translation>
    </message>
    <message id="document.type/form">
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message id="document.type/info">
        <source>Product Info</source>
        <translation>Informacion produkti</translation>
    </message>
    <message id="document.type/invoice">
        <source>Invoice</source>
        <translation>Faturë</translation>
    </message>
    <message id="document.type/jobposting">
        <source>Job Posting</source>
        <translation>Njoftim pune</translation>
    </message>
    <message id="document.type/legaltext">
        <source>Legal Text</source>
        <translation>Tekst ligjor</translation>
    </message>
    <message id="document.type/letter">
        <source>Letter</source>
        <translation>Letër</translation>
    </message>
    <message id="document.type/manual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="document.type/note">
        <source>Note</source>
        <translation>Shënim</translation>
    </message>
    <message id="document.type/offer">
        <source>Offer</source>
        <translation>Ofertë</translation>
    </message>
    <message id="document.type/order">
        <source>Order</source>
        <translation>Porosi</translation>
    </message>
    <message id="document.type/paymentreminder">
        <source>Payment Reminder</source>
        <translation>Kujtesë pagese</translation>
    </message>
    <message id="document.type/payslip">
        <source>Payslip</source>
        <translation>Fletëpagesë</translation>
    </message>
    <message id="document.type/photo">
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message id="document.type/policy">
        <source>Insurance Policy</source>
        <translation>Policë sigurimi</translation>
    </message>
    <message id="document.type/powerofattorney">
        <source>Power of Attorney</source>
        <translation>Prokurë</translation>
    </message>
    <message id="document.type/pressrelease">
        <source>Press Release</source>
        <translation>Njoftim për shtyp</translation>
    </message>
    <message id="document.type/receipt">
        <source>Receipt</source>
        <translation>Faturë blerjeje</translation>
    </message>
    <message id="document.type/report">
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message id="document.type/shipping">
        <source>Shipping Confirmation</source>
        <translation>Konfirmim dërgese</translation>
    </message>
    <message id="document.type/statement">
        <source>Statement</source>
        <translation>Pasqyrë</translation>
    </message>
    <message id="document.type/studies">
        <source>Studies</source>
        <translation>Studime</translation>
    </message>
    <message id="document.type/tac">
        <source>Terms and Conditions</source>
        <translation>Kushtet e përgjithshme</translation>
    </message>
    <message id="document.type/tax">
        <source>Tax Document</source>
        <translation>Dokument tatimor</translation>
    </message>
    <message id="document.type/termination">
        <source>Termination</source>
        <translation>Ndërprerje</translation>
    </message>
    <message id="document.type/ticket">
        <source>Ticket</source>
        <translation>Biletë</translation>
    </message>
    <message id="document.type/unknown">
        <source>Unknown Document-Type</source>
        <translation>Lloj i panjohur dokumenti</translation>
    </message>
    <message id="document.type/unprocessed">
        <source>Not yet analyzed</source>
        <translation>E papërpunuar</translation>
    </message>
    <message id="document.type/will">
        <source>Will</source>
        <translation>Testament</translation>
    </message>
    <message id="OpenDocument">
        <source>Open Document</source>
        <translation>Hap dokumentin</translation>
    </message>
    <message id="OpenFolder">
        <source>Open Folder</source>
        <translation>Hap dosjen</translation>
    </message>
    <message id="DocumentInfo">
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message id="AddTagButton">
        <source>Add Tag</source>
        <translation>Shto etiketë</translation>
    </message>
    <message id="FileInfo">
        <source>File Info</source>
        <translation>Të dhënat e skedarit</translation>
    </message>
    <message id="FileType">
        <source>Type</source>
        <translation>Lloji</translation>
    </message>
    <message id="FileSize">
        <source>Size</source>
        <translation>Madhësia</translation>
    </message>
    <message id="DocumentSource">
        <source>Source</source>
        <translation>Burimi</translation>
    </message>
    <message id="Author">
        <source>Author</source>
        <translation>Autori</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Gjuha</translation>
    </message>
    <message id="PageCount">
        <source># Pages</source>
        <translation># Faqe</translation>
    </message>
    <message id="LastModified">
        <source>Last Modified</source>
        <translation>Ndryshuar së fundi</translation>
    </message>
    <message id="CreationDate">
        <source>Created</source>
        <translation>Krijuar</translation>
    </message>
    <message id="DocumentDate">
        <source>Document Date</source>
        <translation>Data e dokumentit</translation>
    </message>
    <message id="Undetermined">
        <source>Undetermined</source>
        <translation>E papërcaktuar</translation>
    </message>
    <message id="Drive">
        <source>Harddisk</source>
        <translation>Disku</translation>
    </message>
    <message id="DocumentCount" numerus="yes">
        <source>%n Documents</source>
        <translation>
            <numerusform>%n dokument</numerusform>
            <numerusform>%n dokumente</numerusform>
        </translation>
    </message>
    <message id="AddDialogPlaceholder">
        <source>Name</source>
        <translation>Emri</translation>
    </message>
    <message id="CreateNewTag">
        <source>Create new tag</source>
        <translation>Krijo etiketë të re</translation>
    </message>
    <message id="CreateNewCompany">
        <source>Create new company</source>
        <translation>Krijo kompani të re</translation>
    </message>
    <message id="CreateNewPerson">
        <source>Create new person</source>
        <translation>Krijo person të ri</translation>
    </message>
    <message id="CreateNewPlace">
        <source>Create new place</source>
        <translation>Krijo vend të ri</translation>
    </message>
    <message id="CreateNewLabel">
        <source>Create new label</source>
        <translation>Krijo emërtim të ri</translation>
    </message>
    <message id="ButtonAddCompany">
        <source>Add Company...</source>
        <translation>Shto kompani...</translation>
    </message>
    <message id="ButtonAddPerson">
        <source>Add Person...</source>
        <translation>Shto person...</translation>
    </message>
    <message id="ButtonAddPlace">
        <source>Add Place...</source>
        <translation>Shto vend...</translation>
    </message>
    <message id="ButtonAddLabel">
        <source>Add Label...</source>
        <translation>Shto emërtim...</translation>
    </message>
    <message id="filterbutton/DocumentTypes">
        <source>Document Types</source>
        <translation>Llojet e dokumenteve</translation>
    </message>
    <message id="filterbutton/Companies">
        <source>Companies</source>
        <translation>Kompanitë</translation>
    </message>
    <message id="filterbutton/People">
        <source>People</source>
        <translation>Personat</translation>
    </message>
    <message id="filterbutton/Flags">
        <source>Flags</source>
        <translation>Shenjat</translation>
    </message>
    <message id="filterbutton/Labels">
        <source>Labels</source>
        <translation>Etiketat</translation>
    </message>
    <message id="filterbutton/Places">
        <source>Places</source>
        <translation>Vendet</translation>
    </message>
    <message id="filterbutton/StorageLocations">
        <source>Storage Locations</source>
        <translation>Vendet e ruajtjes</translation>
    </message>
    <message id="FilterDialogPlaceholder">
        <source>Type to filter</source>
        <translation>Shkruani për të filtruar</translation>
    </message>
    <message id="OpenFolderFailed">
        <source>The folder &quot;%1&quot; could not be opened: no file manager or program for folders answered.</source>
        <translation>Dosja &quot;%1&quot; nuk mund të hapej: asnjë menaxher skedarësh ose program për dosje nuk u përgjigj.</translation>
    </message>
    <message id="EmptyLibrary">
        <source>No documents yet. Add the folders that hold your documents under &lt;a href="/storagelocations"&gt;Storage Locations&lt;/a&gt;.</source>
        <translation>Ende asnjë dokument. Shtoni dosjet që mbajnë dokumentet tuaja te &lt;a href="/storagelocations"&gt;Vendndodhjet e ruajtjes&lt;/a&gt;.</translation>
    </message>
</context>
</TS>
