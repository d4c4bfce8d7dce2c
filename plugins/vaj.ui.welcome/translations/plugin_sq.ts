<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq_AL">
<context>
    <name></name>
    <message id="ContinueButton">
        <source>Continue</source>
        <translation>Vazhdo</translation>
    </message>
    <message id="Continue">
        <source>Continue</source>
        <translation>Vazhdo</translation>
    </message>
    <message id="CreateAccountWithEmail">
        <source>Create account with email</source>
        <translation>Krijo llogari me email</translation>
    </message>
    <message id="Back">
        <source>Back</source>
        <translation>Prapa</translation>
    </message>
    <message id="Skip">
        <source>Skip</source>
        <translation>Kapërce</translation>
    </message>
    <message id="WelcomeWizardSignIn">
        <source>Sign In</source>
        <translation>Hyr</translation>
    </message>
    <message id="WelcomeWizardTitle">
        <source>Access all your documents with one app</source>
        <translation>Të gjitha dokumentet tuaja në një aplikacion</translation>
    </message>
    <message id="WelcomeWizardCloudStorageSync">
        <source>Connect all your cloud storages, local folders and e-mail accounts and stay in sync - on all your devices</source>
        <translation>Lidhni të gjitha hapësirat në re, dosjet lokale dhe llogaritë e email-it dhe qëndroni të sinkronizuar - në të gjitha pajisjet tuaja</translation>
    </message>
    <message id="WelcomeWizardCrossPlatform">
        <source>On your PC, Mac, Android and iOS</source>
        <translation>Në PC-në tuaj, Mac, Android dhe iOS</translation>
    </message>
    <message id="WelcomeWizardAndSymbol">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="WelcomeWizardServicesDevices">
        <source>Sign In</source>
        <translation>Hyr</translation>
    </message>
    <message id="WelcomeWizardCreateFreeAccount">
        <source>Sign in with your vaj account. Or simply create a new account with your email address.</source>
        <translation>Hyni me llogarinë tuaj vaj. Ose thjesht krijoni një llogari të re me adresën tuaj të email-it.</translation>
    </message>
    <message id="WelcomeWizardCreateAccountContinue">
        <source>Create Account</source>
        <translation>Krijo llogari</translation>
    </message>
    <message id="WelcomeWizardCreateAccountTitle">
        <source>Create Account</source>
        <translation>Krijo llogari</translation>
    </message>
    <message id="WelcomeWizardCreateAccountSubtitle">
        <source>Create a free vaj account to keep your documents in sync on all of your devices.</source>
        <translation>Krijoni një llogari falas vaj për t'i mbajtur dokumentet tuaja të sinkronizuara në të gjitha pajisjet tuaja.</translation>
    </message>
    <message id="WelcomeWizardGettingStartedContinue">
        <source>Start vaj</source>
        <translation>Nis vaj</translation>
    </message>
    <message id="WelcomeWizardGettingStartedTitle">
        <source>Try it now...</source>
        <translation>Provojeni tani...</translation>
    </message>
    <message id="WelcomeWizardGettingStartedSubtitle">
        <source>Searching through your specified document folders is already in process.&lt;br&gt;Your documents will show up in vaj once you close this window.&lt;br&gt;You also can press &lt;b&gt;Super + Shift + D&lt;/b&gt; to get quick access to your documents in vaj.</source>
        <translation>Kërkimi në dosjet e dokumenteve që zgjodhët është tashmë në proces.&lt;br&gt;Dokumentet tuaja do të shfaqen në vaj sapo ta mbyllni këtë dritare.&lt;br&gt;Mund të shtypni edhe &lt;b&gt;Super + Shift + D&lt;/b&gt; për të arritur shpejt te dokumentet tuaja në vaj.</translation>
    </message>
    <message id="WelcomeWizardLoginPageContinue">
        <source>Login</source>
        <translation>Hyr</translation>
    </message>
    <message id="WelcomeWizardLoginPageTitle">
        <source>Login</source>
        <translation>Hyrje</translation>
    </message>
    <message id="WelcomeWizardLoginWithExisting">
        <source>Login with your existing account</source>
        <translation>Hyni me llogarinë tuaj ekzistuese</translation>
    </message>
    <message id="RequestNewPassword">
        <source>Request New Password</source>
        <translation>Kërko fjalëkalim të ri</translation>
    </message>
    <message id="ActivationPending">
        <source>Your vaj account has been created. You need to &lt;b&gt;activate&lt;/b&gt; it by clicking the link in the EMail we just sent you to&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Llogaria juaj vaj u krijua. Duhet ta &lt;b&gt;aktivizoni&lt;/b&gt; duke klikuar lidhjen në email-in që sapo ju dërguam në&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message id="WelcomeWizardAccountServiceUnavailable">
        <source>Accounts are not available right now because the account service is not loaded.</source>
        <translation>Llogaritë nuk janë të disponueshme tani, sepse shërbimi i llogarive nuk është ngarkuar.</translation>
    </message>
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Ku janë dokumentet tuaja?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, connect all the locations on your computer where you have documents.</source>
        <translation>Për përvojën më të mirë, lidhni të gjitha vendet në kompjuterin tuaj ku keni dokumente.</translation>
    </message>
    <message id="FolderConnectContinueHint">
        <source>vaj needs a folder with your documents to work with. You can choose any folder with documents in it.</source>
        <translation>vaj ka nevojë për një dosje me dokumentet tuaja. Mund të zgjidhni çdo dosje që ka dokumente.</translation>
    </message>
    <message id="FolderConnectAddFolder">
        <source>Add more folders...</source>
        <translation>Shto dosje të tjera...</translation>
    </message>
    <message id="Connect">
        <source>Connect</source>
        <translation>Lidh</translation>
    </message>
    <message id="Disconnect">
        <source>Disconnect</source>
        <translation>Shkëput</translation>
    </message>
</context>
</TS>
