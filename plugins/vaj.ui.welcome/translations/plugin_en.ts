<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="ContinueButton">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="Continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="CreateAccountWithEmail">
        <source>Create account with email</source>
        <translation>Create account with email</translation>
    </message>
    <message id="Back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="Skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="WelcomeWizardSignIn">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="WelcomeWizardTitle">
        <source>Access all your documents with one app</source>
        <translation>Access all your documents with one app</translation>
    </message>
    <message id="WelcomeWizardCloudStorageSync">
        <source>Connect all your cloud storages, local folders and e-mail accounts and stay in sync - on all your devices</source>
        <translation>Connect all your cloud storages, local folders and e-mail accounts and stay in sync - on all your devices</translation>
    </message>
    <message id="WelcomeWizardCrossPlatform">
        <source>On your PC, Mac, Android and iOS</source>
        <translation>On your PC, Mac, Android and iOS</translation>
    </message>
    <message id="WelcomeWizardAndSymbol">
        <source> </source>
        <translation> </translation>
    </message>
    <message id="WelcomeWizardServicesDevices">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="WelcomeWizardCreateFreeAccount">
        <source>Sign in with your vaj account. Or simply create a new account with your email address.</source>
        <translation>Sign in with your vaj account. Or simply create a new account with your email address.</translation>
    </message>
    <message id="WelcomeWizardCreateAccountContinue">
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message id="WelcomeWizardCreateAccountTitle">
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message id="WelcomeWizardCreateAccountSubtitle">
        <source>Create a free vaj account to keep your documents in sync on all of your devices.</source>
        <translation>Create a free vaj account to keep your documents in sync on all of your devices.</translation>
    </message>
    <message id="WelcomeWizardGettingStartedContinue">
        <source>Start vaj</source>
        <translation>Start vaj</translation>
    </message>
    <message id="WelcomeWizardGettingStartedTitle">
        <source>Try it now...</source>
        <translation>Try it now...</translation>
    </message>
    <message id="WelcomeWizardGettingStartedSubtitle">
        <source>Searching through your specified document folders is already in process.&lt;br&gt;Your documents will show up in vaj once you close this window.&lt;br&gt;You also can press &lt;b&gt;Super + Shift + D&lt;/b&gt; to get quick access to your documents in vaj.</source>
        <translation>Searching through your specified document folders is already in process.&lt;br&gt;Your documents will show up in vaj once you close this window.&lt;br&gt;You also can press &lt;b&gt;Super + Shift + D&lt;/b&gt; to get quick access to your documents in vaj.</translation>
    </message>
    <message id="WelcomeWizardLoginPageContinue">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="WelcomeWizardLoginPageTitle">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="WelcomeWizardLoginWithExisting">
        <source>Login with your existing account</source>
        <translation>Login with your existing account</translation>
    </message>
    <message id="RequestNewPassword">
        <source>Request New Password</source>
        <translation>Request New Password</translation>
    </message>
    <message id="ActivationPending">
        <source>Your vaj account has been created. You need to &lt;b&gt;activate&lt;/b&gt; it by clicking the link in the EMail we just sent you to&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Your vaj account has been created. You need to &lt;b&gt;activate&lt;/b&gt; it by clicking the link in the EMail we just sent you to&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message id="WelcomeWizardAccountServiceUnavailable">
        <source>Accounts are not available right now because the account service is not loaded.</source>
        <translation>Accounts are not available right now because the account service is not loaded.</translation>
    </message>
    <message id="FolderConnectTitle">
        <source>Where are your documents?</source>
        <translation>Where are your documents?</translation>
    </message>
    <message id="FolderConnectSubtitle">
        <source>For the best experience, connect all the locations on your computer where you have documents.</source>
        <translation>For the best experience, connect all the locations on your computer where you have documents.</translation>
    </message>
    <message id="FolderConnectContinueHint">
        <source>vaj needs a folder with your documents to work with. You can choose any folder with documents in it.</source>
        <translation>vaj needs a folder with your documents to work with. You can choose any folder with documents in it.</translation>
    </message>
    <message id="FolderConnectAddFolder">
        <source>Add more folders...</source>
        <translation>Add more folders...</translation>
    </message>
    <message id="Connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="Disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
</context>
</TS>
