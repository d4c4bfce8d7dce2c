<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Documents">
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message id="AllDocuments">
        <source>All Documents</source>
        <translation>All Documents</translation>
    </message>
    <message id="RecentDocuments">
        <source>Recent Documents</source>
        <translation>Recent Documents</translation>
    </message>
    <message id="SearchYourDocuments">
        <source>Search Your Documents</source>
        <translation>Search Your Documents</translation>
    </message>
    <message id="SortBy/Name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SortBy/DateCreated">
        <source>Date Created</source>
        <translation>Date Created</translation>
    </message>
    <message id="SortBy/DateModified">
        <source>Date Modified</source>
        <translation>Date Modified</translation>
    </message>
    <message id="SortBy/Size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="SortBy/RecentDocuments">
        <source>Recent Documents</source>
        <translation>Recent Documents</translation>
    </message>
    <message id="SortBy/BestMatchQuery">
        <source>Best Match</source>
        <translation>Best Match</translation>
    </message>
    <message id="document.flag/blue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="document.flag/gray">
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message id="document.flag/green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="document.flag/none">
        <source>Not flagged</source>
        <translation>Not flagged</translation>
    </message>
    <message id="document.flag/orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="document.flag/purple">
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
    <message id="document.flag/red">
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message id="document.flag/yellow">
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message id="document.type/academia">
        <source>Academia</source>
        <translation>Academia</translation>
    </message>
    <message id="document.type/accounting">
        <source>Accounting</source>
        <translation>Accounting</translation>
    </message>
    <message id="document.type/application">
        <source>Job Application</source>
        <translation>Job Application</translation>
    </message>
    <message id="document.type/book">
        <source>Book</source>
        <translation>Book</translation>
    </message>
    <message id="document.type/businesscard">
        <source>Business Card</source>
        <translation>Business Card</translation>
    </message>
    <message id="document.type/casefile">
        <source>Case File</source>
        <translation>Case File</translation>
    </message>
    <message id="document.type/certificate">
        <source>Certificate</source>
        <translation>Certificate</translation>
    </message>
    <message id="document.type/confirmation">
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message id="document.type/consumption">
        <source>Consumption Billing</source>
        <translation>Consumption Billing</translation>
    </message>
    <message id="document.type/contract">
        <source>Contract</source>
        <translation>Contract</translation>
    </message>
    <message id="document.type/cookingrecipe">
        <source>Cooking Recipe</source>
        <translation>Cooking Recipe</translation>
    </message>
    <message id="document.type/cv">
        <source>Curriculum Vitae</source>
        <translation>Curriculum Vitae</translation>
    </message>
    <message id="document.type/deliverynote">
        <source>Delivery Note</source>
        <translation>Delivery Note</translation>
    </message>
    <message id="document.type/discount">
        <source>Discount</source>
        <translation>Discount</translation>
    </message>
    <message id="document.type/form">
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message id="document.type/info">
        <source>Product Info</source>
        <translation>Product Info</translation>
    </message>
    <message id="document.type/invoice">
        <source>Invoice</source>
        <translation>Invoice</translation>
    </message>
    <message id="document.type/jobposting">
        <source>Job Posting</source>
        <translation>Job Posting</translation>
    </message>
    <message id="document.type/legaltext">
        <source>Legal Text</source>
        <translation>Legal Text</translation>
    </message>
    <message id="document.type/letter">
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message id="document.type/manual">
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message id="document.type/note">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="document.type/offer">
        <source>Offer</source>
        <translation>Offer</translation>
    </message>
    <message id="document.type/order">
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message id="document.type/paymentreminder">
        <source>Payment Reminder</source>
        <translation>Payment Reminder</translation>
    </message>
    <message id="document.type/payslip">
        <source>Payslip</source>
        <translation>Payslip</translation>
    </message>
    <message id="document.type/photo">
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message id="document.type/policy">
        <source>Insurance Policy</source>
        <translation>Insurance Policy</translation>
    </message>
    <message id="document.type/powerofattorney">
        <source>Power of Attorney</source>
        <translation>Power of Attorney</translation>
    </message>
    <message id="document.type/pressrelease">
        <source>Press Release</source>
        <translation>Press Release</translation>
    </message>
    <message id="document.type/receipt">
        <source>Receipt</source>
        <translation>Receipt</translation>
    </message>
    <message id="document.type/report">
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message id="document.type/shipping">
        <source>Shipping Confirmation</source>
        <translation>Shipping Confirmation</translation>
    </message>
    <message id="document.type/statement">
        <source>Statement</source>
        <translation>Statement</translation>
    </message>
    <message id="document.type/studies">
        <source>Studies</source>
        <translation>Studies</translation>
    </message>
    <message id="document.type/tac">
        <source>Terms and Conditions</source>
        <translation>Terms and Conditions</translation>
    </message>
    <message id="document.type/tax">
        <source>Tax Document</source>
        <translation>Tax Document</translation>
    </message>
    <message id="document.type/termination">
        <source>Termination</source>
        <translation>Termination</translation>
    </message>
    <message id="document.type/ticket">
        <source>Ticket</source>
        <translation>Ticket</translation>
    </message>
    <message id="document.type/unknown">
        <source>Unknown Document-Type</source>
        <translation>Unknown Document-Type</translation>
    </message>
    <message id="document.type/unprocessed">
        <source>Not yet analyzed</source>
        <translation>Not yet analyzed</translation>
    </message>
    <message id="document.type/will">
        <source>Will</source>
        <translation>Will</translation>
    </message>
    <message id="OpenDocument">
        <source>Open Document</source>
        <translation>Open Document</translation>
    </message>
    <message id="OpenFolder">
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message id="DocumentInfo">
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message id="AddTagButton">
        <source>Add Tag</source>
        <translation>Add Tag</translation>
    </message>
    <message id="FileInfo">
        <source>File Info</source>
        <translation>File Info</translation>
    </message>
    <message id="FileType">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="FileSize">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="DocumentSource">
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message id="Author">
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="PageCount">
        <source># Pages</source>
        <translation># Pages</translation>
    </message>
    <message id="LastModified">
        <source>Last Modified</source>
        <translation>Last Modified</translation>
    </message>
    <message id="CreationDate">
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message id="DocumentDate">
        <source>Document Date</source>
        <translation>Document Date</translation>
    </message>
    <message id="Undetermined">
        <source>Undetermined</source>
        <translation>Undetermined</translation>
    </message>
    <message id="Drive">
        <source>Harddisk</source>
        <translation>Harddisk</translation>
    </message>
    <message id="DocumentCount" numerus="yes">
        <source>%n Documents</source>
        <translation>
            <numerusform>%n Document</numerusform>
            <numerusform>%n Documents</numerusform>
        </translation>
    </message>
    <message id="AddDialogPlaceholder">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="CreateNewTag">
        <source>Create new tag</source>
        <translation>Create new tag</translation>
    </message>
    <message id="CreateNewCompany">
        <source>Create new company</source>
        <translation>Create new company</translation>
    </message>
    <message id="CreateNewPerson">
        <source>Create new person</source>
        <translation>Create new person</translation>
    </message>
    <message id="CreateNewPlace">
        <source>Create new place</source>
        <translation>Create new place</translation>
    </message>
    <message id="CreateNewLabel">
        <source>Create new label</source>
        <translation>Create new label</translation>
    </message>
    <message id="ButtonAddCompany">
        <source>Add Company...</source>
        <translation>Add Company...</translation>
    </message>
    <message id="ButtonAddPerson">
        <source>Add Person...</source>
        <translation>Add Person...</translation>
    </message>
    <message id="ButtonAddPlace">
        <source>Add Place...</source>
        <translation>Add Place...</translation>
    </message>
    <message id="ButtonAddLabel">
        <source>Add Label...</source>
        <translation>Add Label...</translation>
    </message>
    <message id="filterbutton/DocumentTypes">
        <source>Document Types</source>
        <translation>Document Types</translation>
    </message>
    <message id="filterbutton/Companies">
        <source>Companies</source>
        <translation>Companies</translation>
    </message>
    <message id="filterbutton/People">
        <source>People</source>
        <translation>People</translation>
    </message>
    <message id="filterbutton/Flags">
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message id="filterbutton/Labels">
        <source>Labels</source>
        <translation>Labels</translation>
    </message>
    <message id="filterbutton/Places">
        <source>Places</source>
        <translation>Places</translation>
    </message>
    <message id="filterbutton/StorageLocations">
        <source>Storage Locations</source>
        <translation>Storage Locations</translation>
    </message>
    <message id="FilterDialogPlaceholder">
        <source>Type to filter</source>
        <translation>Type to filter</translation>
    </message>
    <message id="OpenFolderFailed">
        <source>The folder &quot;%1&quot; could not be opened: no file manager or program for folders answered.</source>
        <translation>The folder &quot;%1&quot; could not be opened: no file manager or program for folders answered.</translation>
    </message>
    <message id="EmptyLibrary">
        <source>No documents yet. Add the folders that hold your documents under &lt;a href="/storagelocations"&gt;Storage Locations&lt;/a&gt;.</source>
        <translation>No documents yet. Add the folders that hold your documents under &lt;a href="/storagelocations"&gt;Storage Locations&lt;/a&gt;.</translation>
    </message>
</context>
</TS>
