<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="My Account">
        <source>My Account</source>
        <translation>Mein Konto</translation>
    </message>
    <message id="AccountViewSubtitle">
        <source>vaj allows you to synchronize your documents and everything associated with them to other devices you own.</source>
        <translation>Mit vaj synchronisierst du deine Dokumente und alles, was dazugehört, mit deinen anderen Geräten.</translation>
    </message>
    <message id="CreateAccount">
        <source>Create Account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="AccountViewLoginLabel">
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message id="AccountViewLoginWithAccount">
        <source>Log in with existing account</source>
        <translation>Mit bestehendem Konto anmelden</translation>
    </message>
    <message id="AccountViewLoginButton">
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message id="AccountViewManageButton">
        <source>Manage Account Online</source>
        <translation>Konto online verwalten</translation>
    </message>
    <message id="AccountViewCancelRegistrationButton">
        <source>Cancel registration</source>
        <translation>Registrierung abbrechen</translation>
    </message>
    <message id="AccountViewCreateAccountButton">
        <source>Create Account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="AccountServerUnreachable">
        <source>The account server could not be reached. Check the network connection and try again.</source>
        <translation>Der Kontoserver ist nicht erreichbar. Prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message id="AccountNotActivated">
        <source>The account is not activated yet. Click the link in the e-mail we sent you, then try again.</source>
        <translation>Das Konto ist noch nicht aktiviert. Klicken Sie auf den Link in der E-Mail, die wir Ihnen geschickt haben, und versuchen Sie es dann erneut.</translation>
    </message>
    <message id="AccountViewTryLoginButton">
        <source>I have already activated my account</source>
        <translation>Ich habe mein Konto bereits aktiviert</translation>
    </message>
    <message id="AccountViewActivationPending">
        <source>&lt;p&gt;Thank you for registering with vaj.&lt;/p&gt;&lt;p&gt;Only one more step before you can sync all your documents with your other devices.&lt;/p&gt;&lt;p&gt;Please check &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; for an activation e-mail from vaj.&lt;/p&gt;&lt;p&gt;Once you have clicked the activation link in the email vaj will start to sync your documents.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Danke für deine Registrierung bei vaj.&lt;/p&gt;&lt;p&gt;Nur noch ein Schritt, bis du alle deine Dokumente mit deinen anderen Geräten synchronisieren kannst.&lt;/p&gt;&lt;p&gt;Bitte sieh in &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; nach einer Aktivierungs-E-Mail von vaj.&lt;/p&gt;&lt;p&gt;Sobald du den Aktivierungslink in der E-Mail angeklickt hast, beginnt vaj deine Dokumente zu synchronisieren.&lt;/p&gt;</translation>
    </message>
    <message id="CreateAccountEmail">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="CreateAccountPassword">
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message id="CreateAccountFirstname">
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message id="CreateAccountLastname">
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message id="CreateAccountCountry">
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message id="CreateAccountNewsletter">
        <source>Subscribe to newsletter</source>
        <translation>Newsletter abonnieren</translation>
    </message>
    <message id="LoginFormEMailPlaceholder">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="LoginFormPasswordPlaceholder">
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message id="vaj-core.authentication/identifier-does-not-exist">
        <source>No user with this email address</source>
        <translation>Diese E-Mail ist nicht registriert</translation>
    </message>
    <message id="vaj-core.authentication/identifier-not-available">
        <source>Email address already in use</source>
        <translation>Diese E-Mail ist bereits vergeben</translation>
    </message>
    <message id="vaj-core.registration/invalid-country">
        <source>Invalid country</source>
        <translation>Ungültiges Land</translation>
    </message>
    <message id="vaj-core.registration/invalid-prefix">
        <source>Invalid title</source>
        <translation>Ungültige Anrede</translation>
    </message>
    <message id="vaj-core.registration/legal-chars-violation">
        <source>Invalid character</source>
        <translation>Ungültige Zeichen</translation>
    </message>
    <message id="vaj-core.registration/min-length-violation">
        <source>6 or more characters</source>
        <translation>6 oder mehr Zeichen</translation>
    </message>
    <message id="vaj-core.validation.core/average-password">
        <source>Average password</source>
        <translation>Durchschnittliches Passwort</translation>
    </message>
    <message id="vaj-core.validation.core/check-form">
        <source>Please check your entries</source>
        <translation>Bitte prüfe deine Eingaben</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-dont-match">
        <source>Passwords don't match</source>
        <translation>Passwörter stimmen nicht überein</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-match">
        <source>Passwords match</source>
        <translation>Passwörter stimmen überein</translation>
    </message>
    <message id="vaj-core.validation.core/required">
        <source>Required</source>
        <translation>Dieses Feld ist ein Pflichtfeld</translation>
    </message>
    <message id="vaj-core.validation.core/strong-password">
        <source>Strong password</source>
        <translation>Starkes Passwort</translation>
    </message>
    <message id="vaj-core.validation.core/weak-password">
        <source>Weak password</source>
        <translation>Schwaches Passwort</translation>
    </message>
    <message id="vaj-core.validation.strings/a-name">
        <source>Between 2 and 50 characters</source>
        <translation>Zwischen 2 und 50 Zeichen erlaubt</translation>
    </message>
    <message id="vaj-core.validation.strings/email">
        <source>Invalid email address</source>
        <translation>Bitte gib eine gültige E-Mail ein</translation>
    </message>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Deine Dokumente werden synchronisiert</translation>
    </message>
</context>
</TS>
