<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq">
<context>
    <name></name>
    <message id="My Account">
        <source>My Account</source>
        <translation>Llogaria ime</translation>
    </message>
    <message id="AccountViewSubtitle">
        <source>vaj allows you to synchronize your documents and everything associated with them to other devices you own.</source>
        <translation>vaj ju lejon të sinkronizoni dokumentet tuaja dhe gjithçka që lidhet me to me pajisjet e tjera që keni.</translation>
    </message>
    <message id="CreateAccount">
        <source>Create Account</source>
        <translation>Krijo llogari</translation>
    </message>
    <message id="AccountViewLoginLabel">
        <source>Login</source>
        <translation>Hyrje</translation>
    </message>
    <message id="AccountViewLoginWithAccount">
        <source>Log in with existing account</source>
        <translation>Hyni me llogarinë ekzistuese</translation>
    </message>
    <message id="AccountViewLoginButton">
        <source>Login</source>
        <translation>Hyr</translation>
    </message>
    <message id="AccountViewManageButton">
        <source>Manage Account Online</source>
        <translation>Menaxho llogarinë online</translation>
    </message>
    <message id="AccountViewCancelRegistrationButton">
        <source>Cancel registration</source>
        <translation>Anulo regjistrimin</translation>
    </message>
    <message id="AccountViewCreateAccountButton">
        <source>Create Account</source>
        <translation>Krijo llogari</translation>
    </message>
    <message id="AccountServerUnreachable">
        <source>The account server could not be reached. Check the network connection and try again.</source>
        <translation>Serveri i llogarisë nuk u arrit. Kontrolloni lidhjen me rrjetin dhe provoni përsëri.</translation>
    </message>
    <message id="AccountNotActivated">
        <source>The account is not activated yet. Click the link in the e-mail we sent you, then try again.</source>
        <translation>Llogaria nuk është aktivizuar ende. Klikoni lidhjen në emailin që ju dërguam, pastaj provoni përsëri.</translation>
    </message>
    <message id="AccountViewTryLoginButton">
        <source>I have already activated my account</source>
        <translation>E kam aktivizuar tashmë llogarinë time</translation>
    </message>
    <message id="AccountViewActivationPending">
        <source>&lt;p&gt;Thank you for registering with vaj.&lt;/p&gt;&lt;p&gt;Only one more step before you can sync all your documents with your other devices.&lt;/p&gt;&lt;p&gt;Please check &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; for an activation e-mail from vaj.&lt;/p&gt;&lt;p&gt;Once you have clicked the activation link in the email vaj will start to sync your documents.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Faleminderit që u regjistruat në vaj.&lt;/p&gt;&lt;p&gt;Vetëm edhe një hap para se të sinkronizoni të gjitha dokumentet tuaja me pajisjet e tjera.&lt;/p&gt;&lt;p&gt;Ju lutem kontrolloni &lt;a href="defaultEmail"&gt;%1&lt;/a&gt; për një email aktivizimi nga vaj.&lt;/p&gt;&lt;p&gt;Pasi të klikoni lidhjen e aktivizimit në email, vaj do të fillojë të sinkronizojë dokumentet tuaja.&lt;/p&gt;</translation>
    </message>
    <message id="CreateAccountEmail">
        <source>E-Mail</source>
        <translation>Email Adresa</translation>
    </message>
    <message id="CreateAccountPassword">
        <source>Password</source>
        <translation>Fjalëkalimi</translation>
    </message>
    <message id="CreateAccountFirstname">
        <source>First Name</source>
        <translation>Emri</translation>
    </message>
    <message id="CreateAccountLastname">
        <source>Last Name</source>
        <translation>Mbiemri</translation>
    </message>
    <message id="CreateAccountCountry">
        <source>Country</source>
        <translation>Vendi</translation>
    </message>
    <message id="CreateAccountNewsletter">
        <source>Subscribe to newsletter</source>
        <translation>Abonohu për lajme</translation>
    </message>
    <message id="LoginFormEMailPlaceholder">
        <source>E-Mail</source>
        <translation>Email Adresa</translation>
    </message>
    <message id="LoginFormPasswordPlaceholder">
        <source>Password</source>
        <translation>Fjalëkalimi</translation>
    </message>
    <message id="vaj-core.authentication/identifier-does-not-exist">
        <source>No user with this email address</source>
        <translation>Nuk ka përdorues me këtë email adresë</translation>
    </message>
    <message id="vaj-core.authentication/identifier-not-available">
        <source>Email address already in use</source>
        <translation>Email adresa është tashmë në përdorim</translation>
    </message>
    <message id="vaj-core.registration/invalid-country">
        <source>Invalid country</source>
        <translation>Vend i papranueshëm</translation>
    </message>
    <message id="vaj-core.registration/invalid-prefix">
        <source>Invalid title</source>
        <translation>Titull i papranueshëm</translation>
    </message>
    <message id="vaj-core.registration/legal-chars-violation">
        <source>Invalid character</source>
        <translation>Karakter i papranueshëm</translation>
    </message>
    <message id="vaj-core.registration/min-length-violation">
        <source>6 or more characters</source>
        <translation>6 apo më shumë karaktere</translation>
    </message>
    <message id="vaj-core.validation.core/average-password">
        <source>Average password</source>
        <translation>Fjalëkalim mesatarisht i sigurt</translation>
    </message>
    <message id="vaj-core.validation.core/check-form">
        <source>Please check your entries</source>
        <translation>Ju lutem kontrolloni shënimet tuaja</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-dont-match">
        <source>Passwords don't match</source>
        <translation>Fjalëkalimet nuk përputhen</translation>
    </message>
    <message id="vaj-core.validation.core/passwords-match">
        <source>Passwords match</source>
        <translation>Fjalëkalimet përputhen</translation>
    </message>
    <message id="vaj-core.validation.core/required">
        <source>Required</source>
        <translation>E nevojshme</translation>
    </message>
    <message id="vaj-core.validation.core/strong-password">
        <source>Strong password</source>
        <translation>Fjalëkalim i sigurt</translation>
    </message>
    <message id="vaj-core.validation.core/weak-password">
        <source>Weak password</source>
        <translation>Fjalëkalim jo i sigurt</translation>
    </message>
    <message id="vaj-core.validation.strings/a-name">
        <source>Between 2 and 50 characters</source>
        <translation>E lejueshme brenda 2 dhe 50 karakterëve</translation>
    </message>
    <message id="vaj-core.validation.strings/email">
        <source>Invalid email address</source>
        <translation>Email adresë e papranueshme</translation>
    </message>
    <message id="SyncProgress">
        <source>Synchronizing your documents</source>
        <translation>Po sinkronizohen dokumentet tuaja</translation>
    </message>
</context>
</TS>
