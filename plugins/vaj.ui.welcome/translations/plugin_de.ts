<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="ContinueButton">
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message id="Continue">
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message id="CreateAccountWithEmail">
        <source>Create account with email</source>
        <translation>Konto mit E-Mail erstellen</translation>
    </message>
    <message id="Back">
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message id="Skip">
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message id="WelcomeWizardSignIn">
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message id="WelcomeWizardTitle">
        <source>Access all your documents with one app</source>
        <translation>Alle Ihre Dokumente in einer App</translation>
    </message>
    <message id="WelcomeWizardCloudStorageSync">
        <source>Connect all your cloud storages, local folders and e-mail accounts and stay in sync - on all your devices</source>
        <translation>Verbinden Sie alle Ihre Cloud-Speicher, lokalen Ordner und E-Mail-Konten und bleiben Sie synchron - auf all Ihren Geräten</translation>
    </message>
    <message id="WelcomeWizardCrossPlatform">
        <source>On your PC, Mac, Android and iOS</source>
        <translation>Auf Ihrem PC, Mac, Android und iOS</translation>
    </message>
    <message id="WelcomeWizardAndSymbol">
        <source> </source>
        <translation>&amp;</translation>
    </message>
    <message id="WelcomeWizardServicesDevices">
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message id="WelcomeWizardCreateFreeAccount">
        <source>Sign in with your vaj account. Or simply create a new account with your email address.</source>
        <translation>Melden Sie sich mit Ihrem vaj-Konto an. Oder erstellen Sie einfach ein neues Konto mit Ihrer E-Mail-Adresse.</translation>
    </message>
    <message id="WelcomeWizardCreateAccountContinue">
        <source>Create Account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="WelcomeWizardCreateAccountTitle">
        <source>Create Account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="WelcomeWizardCreateAccountSubtitle">
        <source>Create a free vaj account to keep your documents in sync on all of your devices.</source>
        <translation>Erstellen Sie ein kostenloses vaj-Konto, um Ihre Dokumente auf all Ihren Geräten synchron zu halten.</translation>
    </message>
    <message id="WelcomeWizardGettingStartedContinue">
        <source>Start vaj</source>
        <translation>vaj starten</translation>
    </message>
    <message id="WelcomeWizardGettingStartedTitle">
        <source>Try it now...</source>
        <translation>Probieren Sie es jetzt aus...</translation>
    </message>
    <message id="WelcomeWizardGettingStartedSubtitle">
        <source>Searching through your specified document folders is already in process.&lt;br&gt;Your documents will show up in vaj once you close this window.&lt;br&gt;You also can press &lt;b&gt;Super + Shift + D&lt;/b&gt; to get quick access to your documents in vaj.</source>
        <translation>Die Suche in Ihren gewählten Dokumentordnern läuft bereits.&lt;br&gt;Ihre Dokumente erscheinen in vaj, sobald Sie dieses Fenster schließen.&lt;br&gt;Mit &lt;b&gt;Super + Umschalt + D&lt;/b&gt; erreichen Sie Ihre Dokumente in vaj jederzeit schnell.</translation>
    </message>
    <message id="WelcomeWizardLoginPageContinue">
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message id="WelcomeWizardLoginPageTitle">
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message id="WelcomeWizardLoginWithExisting">
        <source>Login with your existing account</source>
        <translation>Mit Ihrem bestehenden Konto anmelden</translation>
    </message>
    <message id="RequestNewPassword">
        <source>Request New Password</source>
        <translation>Neues Passwort anfordern</translation>
    </message>
    <message id="ActivationPending">
        <source>Your vaj account has been created. You need to &lt;b&gt;activate&lt;/b&gt; it by clicking the link in the EMail we just sent you to&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Ihr vaj-Konto wurde erstellt. Sie müssen es &lt;b&gt;aktivieren&lt;/b&gt;, indem Sie auf den Link in der E-Mail klicken, die wir Ihnen gerade geschickt haben an&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message id="WelcomeWizardAccountServiceUnavailable">
        <source>Accounts are not available right now because the account service is not loaded.</source>
        <translation>Konten sind gerade nicht verfügbar, weil der Kontodienst nicht geladen ist.</translation>
    </message>
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Wo sind Ihre Dokumente?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, connect all the locations on your computer where you have documents.</source>
        <translation>Für das beste Ergebnis verbinden Sie alle Orte auf Ihrem Computer, an denen Sie Dokumente haben.</translation>
    </message>
    <message id="FolderConnectContinueHint">
        <source>vaj needs a folder with your documents to work with. You can choose any folder with documents in it.</source>
        <translation>vaj braucht einen Ordner mit Ihren Dokumenten. Sie können jeden Ordner wählen, in dem Dokumente liegen.</translation>
    </message>
    <message id="FolderConnectAddFolder">
        <source>Add more folders...</source>
        <translation>Weitere Ordner hinzufügen...</translation>
    </message>
    <message id="Connect">
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message id="Disconnect">
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
</context>
</TS>
