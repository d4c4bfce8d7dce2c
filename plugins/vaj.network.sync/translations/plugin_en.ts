<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="My Account">
        <source>My Account</source>
        <translation>My Account</translation>
    </message>
    <message id="AccountViewSubtitle">
        <source>vaj allows you to synchronize your documents and everything associated with them to other devices you own.</source>
        <translation>vaj allows you to synchronize your documents and everything associated with them to other devices you own.</translation>
    </message>
    <message id="CreateAccount">
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message id="AccountViewLoginLabel">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="AccountViewLoginWithAccount">
        <source>Log in with existing account</source>
        <translation>Log in with existing account</translation>
    </message>
    <message id="AccountViewLoginButton">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="AccountViewManageButton">
        <source>Manage Account Online</source>
        <translation>Manage Account Online</translation>
    </message>
    <message id="AccountViewCancelRegistrationButton">
        <source>Cancel registration</source>
        <translation>Cancel registration</translation>
    </message>
    <message id="AccountViewCreateAccountButton">
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message id="AccountServerUnreachable">
        <source>The account server could not be reached. Check the network connection and try again.</source>
        <translation>The account server could not be reached. Check the network connection and try again.</translation>
    </message>
    <message id="AccountNotActivated">
        <source>The account is not activated yet. Click the link in the e-mail we sent you, then try again.</source>
        <translation>The account is not activated yet. Click the link in the e-mail we sent you, then try again.</translation>
    </message>
    <message id="AccountViewTryLoginButton">
        <source>I have already activated my account</source>
        <translation>I have already activated my account</translation>
    </message>
    <message id="AccountViewActivationPending">
        <source>&lt;p&gt;Thank you for registering with vaj.&lt;/p&gt;&lt;p&gt;Only one more step before you can sync all your documents with your other devices.&lt;/p&gt;&lt;p&gt;Please check &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; for an activation e-mail from vaj.&lt;/p&gt;&lt;p&gt;Once you have clicked the activation link in the email vaj will start to sync your documents.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Thank you for registering with vaj.&lt;/p&gt;&lt;p&gt;Only one more step before you can sync all your documents with your other devices.&lt;/p&gt;&lt;p&gt;Please check &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; for an activation e-mail from vaj.&lt;/p&gt;&lt;p&gt;Once you have clicked the activation link in the email vaj will start to sync your documents.&lt;/p&gt;</translation>
    </message>
    <message id="CreateAccountEmail">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="CreateAccountPassword">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="CreateAccountFirstname">
        <source>First Name</source>
        <translation>First Name</translation>
    </message>
    <message id="CreateAccountLastname">
        <source>Last Name</source>
        <translation>Last Name</translation>
    </message>
    <message id="CreateAccountCountry">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="CreateAccountNewsletter">
        <source>Subscribe to newsletter</source>
        <translation>Subscribe to newsletter</translation>
    </message>
    <message id="LoginFormEMailPlaceholder">
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message id="LoginFormPasswordPlaceholder">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="vaj-core.authentication/identifier-does-not-exist">
        <source>No user with this email address</source>
        <translation>No user with this email address</translation>
    </message>
    <message id="vaj-core.authentication/identifier-not-available">
        <source>Email address already in use</source>
        <translation>Email address already in use</translation>
    </message>
    <message id="vaj-core.registration/invalid-country">
        <source>Invalid country</source>
        <translation>Invalid country</translation>
    </message>
    <message id="vaj-core.registration/invalid-prefix">
        <source>Invalid title</source>
        <translation>Invalid title</translation>
    </message>
    <message id="vaj-core.registration/legal-chars-violation">
        <source>Invalid character</source>
        <translation>Invalid character</translation>
    </message>
    <message id="vaj-core.registration/min-length-violation">
        <source>6 or more characters</source>
        <translation>6 or more characters</translation>
    </message>
    <message id="vaj-core.validation.core/average-password">
        <source>Average password</source>
        <translation>Average password</translation>
    </message>
    <message id="vaj-core.validation.core/check-form">
        <source>Please check your entries</source>
        <translation>Please check your entries</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-dont-match">
        <source>Passwords don't match</source>
        <translation>Passwords don't match</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-match">
        <source>Passwords match</source>
        <translation>Passwords match</translation>
    </message>
    <message id="vaj-core.validation.core/required">
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message id="vaj-core.validation.core/strong-password">
        <source>Strong password</source>
        <translation>Strong password</translation>
    </message>
    <message id="vaj-core.validation.core/weak-password">
        <source>Weak password</source>
        <translation>Weak password</translation>
    </message>
    <message id="vaj-core.validation.strings/a-name">
        <source>Between 2 and 50 characters</source>
        <translation>Between 2 and 50 characters</translation>
    </message>
    <message id="vaj-core.validation.strings/email">
        <source>Invalid email address</source>
        <translation>Invalid email address</translation>
    </message>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Synchronizing your documents</translation>
    </message>
</context>
</TS>
