// The welcome wizard offscreen: its navigation over the seven pages, the embedded account forms
// (a double of the sync plug-in's form service), when the folder choices are applied, and the
// welcome experience with its "done" setting.

#include "plugins/vaj.ui.welcome/folderconnectmodel.h"
#include "plugins/vaj.ui.welcome/welcomeexperienceimpl.h"
#include "plugins/vaj.ui.welcome/welcomeuiactivator.h"
#include "plugins/vaj.ui.welcome/welcomewizard.h"
#include "tests/welcome/welcomefakes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

using test::FakeLocation;
using test::FakeSyncForms;
using vaj::core::StorageLocation;

class tst_WelcomeWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void continueWaitsForAMarkedFolder();
    void registrationShowsTheNoticeAndAppliesOnce();
    void loginClosesAndApplies();
    void closingEarlyAppliesNothing();
    void withoutFormsContinueIsOffOnAccountPages();
    void experienceEndsOnceAndIsNotOfferedAgain();

private:
    WelcomeWizard* makeWizard()
    {
        m_wizard = new WelcomeWizard(m_context);
        m_wizard->show();
        return m_wizard;
    }
    template <class W = QWidget> W* child(const char* name) const
    {
        return m_wizard->findChild<W*>(QString::fromLatin1(name));
    }
    int page() const { return child<QStackedWidget>("stackedWidget")->currentIndex(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    // Continue, Skip, Back, Sign In, the keys and the extra mouse buttons, by name.
    void act(const QString& action)
    {
        if (action == "continue")
            button("continueButton")->click();
        else if (action == "skip")
            button("btnSkip")->click();
        else if (action == "back")
            button("btnBack")->click();
        else if (action == "signin")
            button("btnSignIn")->click();
        else if (action == "alt+left")
            QTest::keyClick(m_wizard, Qt::Key_Left, Qt::AltModifier);
        else if (action == "alt+right")
            QTest::keyClick(m_wizard, Qt::Key_Right, Qt::AltModifier);
        // A focused button gets the keys first and would move the focus with the arrows.
        else if (action == "alt+left on a button")
            QTest::keyClick(focusedButton(), Qt::Key_Left, Qt::AltModifier);
        else if (action == "alt+right on a button")
            QTest::keyClick(focusedButton(), Qt::Key_Right, Qt::AltModifier);
        else if (action == "mouse back")
            QTest::mousePress(m_wizard, Qt::BackButton);
        else if (action == "mouse forward")
            QTest::mousePress(m_wizard, Qt::ForwardButton);
        else
            QFAIL(qPrintable("unknown action " + action));
    }
    QPushButton* focusedButton() const
    {
        QPushButton* focused = button("continueButton");
        for (const char* name : { "btnSignIn", "btnSkip", "btnBack" })
            if (button(name)->isVisible())
                focused = button(name);
        focused->setFocus();
        return focused;
    }
    QString visibleNavigation() const
    {
        QStringList visible;
        for (const char* name : { "btnBack", "btnSkip", "btnSignIn" })
            if (button(name)->isVisible())
                visible << QString::fromLatin1(name);
        return visible.join(',');
    }

    QTranslator m_translator;
    QSharedPointer<test::FakePluginContext> m_context;
    QObject m_owner;
    FakeSyncForms* m_forms = nullptr;
    FakeLocation* m_location = nullptr;
    QPointer<WelcomeWizard> m_wizard;
};

void tst_WelcomeWizard::initTestCase()
{
    QVERIFY(m_translator.load(QStringLiteral(":/vaj.ui.welcome/plugin_en.qm")));
    QCoreApplication::installTranslator(&m_translator);
}

void tst_WelcomeWizard::init()
{
    m_context.reset(new test::FakePluginContext(QStringLiteral("vaj.ui.welcome")));
    // An offered folder: the tests mark its row where they need page 1 complete.
    m_location = new FakeLocation(QStringLiteral("Documents"), StorageLocation::Available, &m_owner);
    vaj::core::registerService<StorageLocation>(*m_context, m_location);
    m_forms = new FakeSyncForms;
    m_forms->setParent(&m_owner);
}

void tst_WelcomeWizard::cleanup()
{
    delete m_wizard;
    qDeleteAll(m_owner.children());
    m_context.reset();
}

void tst_WelcomeWizard::navigation_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("navigation");
    QTest::addColumn<QString>("continueText");

    const QString none, signIn = "btnSignIn", back = "btnBack", all = "btnBack,btnSkip,btnSignIn";
    const QString onServices = "btnBack,btnSkip,btnSignIn";
    QTest::newRow("start") << QStringList() << 0 << none << "Continue";
    QTest::newRow("folders") << QStringList { "continue" } << 1 << signIn << "Continue";
    QTest::newRow("services") << QStringList { "continue", "continue" } << 2 << all
                              << "Create account with email";
    QTest::newRow("create account") << QStringList { "continue", "continue", "continue" } << 3
                                    << "btnBack,btnSkip"
                                    << "Create Account";
    QTest::newRow("back from create account") << QStringList { "continue", "continue", "continue", "back" }
                                              << 2 << onServices << "Create account with email";
    QTest::newRow("skip on services")
        << QStringList { "continue", "continue", "skip" } << 4 << none << "Start vaj";
    QTest::newRow("skip on create account")
        << QStringList { "continue", "continue", "continue", "skip" } << 4 << none << "Start vaj";
    QTest::newRow("sign in from folders") << QStringList { "continue", "signin" } << 5 << back << "Login";
    QTest::newRow("sign in from folders, back")
        << QStringList { "continue", "signin", "back" } << 1 << signIn << "Continue";
    QTest::newRow("sign in from services, back") << QStringList { "continue", "continue", "signin", "back" }
                                                 << 2 << onServices << "Create account with email";
    QTest::newRow("alt+right on start") << QStringList { "alt+right" } << 1 << signIn << "Continue";
    QTest::newRow("alt+left on folders")
        << QStringList { "continue", "alt+left" } << 1 << signIn << "Continue";
    QTest::newRow("alt+right on services skips")
        << QStringList { "continue", "continue", "alt+right" } << 4 << none << "Start vaj";
    QTest::newRow("alt+left on create account") << QStringList { "continue", "continue", "continue",
        "alt+left" } << 2 << onServices << "Create account with email";
    QTest::newRow("alt+right on a focused button")
        << QStringList { "continue", "continue", "alt+right on a button" } << 4 << none << "Start vaj";
    QTest::newRow("alt+left on a focused button")
        << QStringList { "continue", "continue", "continue", "alt+left on a button" } << 2 << onServices
        << "Create account with email";
    QTest::newRow("mouse forward on folders")
        << QStringList { "continue", "mouse forward" } << 2 << all << "Create account with email";
    QTest::newRow("mouse back on login")
        << QStringList { "continue", "signin", "mouse back" } << 1 << signIn << "Continue";
}

void tst_WelcomeWizard::navigation()
{
    QFETCH(QStringList, actions);
    QFETCH(int, page);
    QFETCH(QString, navigation);
    QFETCH(QString, continueText);

    m_context->registerService(vaj::core::serviceId<vaj::network::sync::ui::SyncForms>(), m_forms);
    makeWizard();
    QVERIFY(!child("accountCreated")->isVisible());
    for (const QString& action : actions) {
        act(action);
        // The folder page exists from its first showing on; mark its one row there.
        if (page > 0 && m_wizard->folderPage() && m_wizard->folderPage()->model()->connectedCount() == 0)
            m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    }
    QCOMPARE(this->page(), page);
    QCOMPARE(visibleNavigation(), navigation);
    QCOMPARE(button("continueButton")->text(), continueText);
    QVERIFY(button("continueButton")->isEnabled());

    // Where the Sign In link sits: inside the page's container, else at the top right.
    if (button("btnSignIn")->isVisible()) {
        const bool inContainer = page == 2;
        QCOMPARE(button("btnSignIn")->parentWidget()->objectName(),
            QString::fromLatin1(inContainer ? "connectServicesContainer" : "widget"));
        QCOMPARE(child("widget")->isVisible(), !inContainer);
    }
    // Nothing was applied before the getting-started page.
    QCOMPARE(m_location->activations, page == 4 ? 1 : 0);
}

void tst_WelcomeWizard::continueWaitsForAMarkedFolder()
{
    makeWizard();
    act("continue");
    QCOMPARE(page(), 1);
    QVERIFY(!button("continueButton")->isEnabled());
    act("alt+right");
    QCOMPARE(page(), 1);
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    QVERIFY(button("continueButton")->isEnabled());
    QCOMPARE(page(), 1);
}

void tst_WelcomeWizard::registrationShowsTheNoticeAndAppliesOnce()
{
    m_context->registerService(vaj::core::serviceId<vaj::network::sync::ui::SyncForms>(), m_forms);
    makeWizard();
    act("continue");
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    for (const char* action : { "continue", "continue", "back", "continue" })
        act(QString::fromLatin1(action));
    QCOMPARE(page(), 3);
    QCOMPARE(m_forms->createAccountForms.size(), size_t(1));
    test::FakeCreateAccountForm* form = m_forms->createAccountForms.front();
    QCOMPARE(form->parentWidget(), child("createAccountFormHost"));

    act("continue");
    QCOMPARE(form->submits, 1);
    emit form->processing(true);
    for (const char* name : { "continueButton", "btnBack", "btnSkip" })
        QVERIFY2(!button(name)->isEnabled(), name);
    emit form->processing(false);
    for (const char* name : { "continueButton", "btnBack", "btnSkip" })
        QVERIFY2(button(name)->isEnabled(), name);

    emit form->finished(QStringLiteral("<i>eve</i>@example.org"));
    QCOMPARE(page(), 4);
    auto* notice = child<QLabel>("accountCreated");
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("<b>&lt;i&gt;eve&lt;/i&gt;@example.org</b>")));
    QVERIFY(!notice->text().contains(QStringLiteral("<i>eve")));
    QCOMPARE(m_location->activations, 1);

    act("continue");
    QTRY_VERIFY(!m_wizard);
    QCOMPARE(m_location->activations, 1);
}

void tst_WelcomeWizard::loginClosesAndApplies()
{
    m_context->registerService(vaj::core::serviceId<vaj::network::sync::ui::SyncForms>(), m_forms);
    makeWizard();
    act("continue");
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    act("signin");
    QCOMPARE(page(), 5);
    QCOMPARE(m_forms->loginForms.size(), size_t(1));
    test::FakeLoginForm* form = m_forms->loginForms.front();
    QCOMPARE(form->parentWidget(), child("loginFormHost"));
    act("continue");
    QCOMPARE(form->submits, 1);
    QCOMPARE(m_location->activations, 0);
    emit form->finished();
    QCOMPARE(m_location->activations, 1);
    QTRY_VERIFY(!m_wizard);
    QCOMPARE(m_location->activations, 1);
}

void tst_WelcomeWizard::closingEarlyAppliesNothing()
{
    auto* watched = new FakeLocation(QStringLiteral("Watched"), StorageLocation::Active, &m_owner);
    vaj::core::registerService<StorageLocation>(*m_context, watched);
    makeWizard();
    act("continue");
    // Marked the offered folder, unmarked the watched one: neither choice counts after a close.
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(1));
    QVERIFY(m_wizard->close());
    QTRY_VERIFY(!m_wizard);
    QCOMPARE(m_location->activations + watched->activations, 0);
    QCOMPARE(m_location->disconnects + watched->disconnects, 0);
}

void tst_WelcomeWizard::withoutFormsContinueIsOffOnAccountPages()
{
    makeWizard();
    act("continue");
    m_wizard->folderPage()->model()->toggleConnected(m_wizard->folderPage()->model()->index(0));
    act("continue");
    act("continue");
    QCOMPARE(page(), 3);
    QVERIFY(!button("continueButton")->isEnabled());
    QVERIFY(child("createAccountUnavailable")->isVisible());
    QCOMPARE(child<QLabel>("createAccountUnavailable")->text(),
        QStringLiteral("Accounts are not available right now because the account service is not loaded."));
    act("alt+right"); // Skip
    QCOMPARE(page(), 4);

    // Back to page 2 is not possible from 4; a fresh wizard reaches the login page.
    delete m_wizard;
    makeWizard();
    act("continue");
    act("signin");
    QCOMPARE(page(), 5);
    QVERIFY(!button("continueButton")->isEnabled());
    QVERIFY(child("loginUnavailable")->isVisible());
    // The service arriving later is picked up the next time the page is shown.
    m_context->registerService(vaj::core::serviceId<vaj::network::sync::ui::SyncForms>(), m_forms);
    act("back");
    QCOMPARE(page(), 1);
    act("signin");
    QCOMPARE(m_forms->loginForms.size(), size_t(1));
    QVERIFY(button("continueButton")->isEnabled());
    QVERIFY(!child("loginUnavailable")->isVisible());
}

void tst_WelcomeWizard::experienceEndsOnceAndIsNotOfferedAgain()
{
    using vaj::ui::WelcomeExperience;
    WelcomeUIActivator first;
    first.activate(m_context);
    auto* experience = vaj::core::service<WelcomeExperience>(*m_context);
    QVERIFY(experience);
    QSignalSpy done(experience->asQObject(), SIGNAL(done()));

    experience->show();
    QPointer<WelcomeWizard> wizard;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<WelcomeWizard*>(widget))
            wizard = found;
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->size(), QSize(951, 524));
    QCOMPARE(done.count(), 0);
    // Closed by its frame on the first page.
    wizard->close();
    QTRY_VERIFY(!wizard);
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_context->roamingSettings()->value("done").toBool(), true);
    QCOMPARE(m_location->activations, 0);

    // The next start finds the setting and offers nothing.
    auto second = QSharedPointer<test::FakePluginContext>::create(QStringLiteral("vaj.ui.welcome"));
    second->roamingSettings()->setValue("done", true);
    second->roamingSettings()->sync();
    WelcomeUIActivator next;
    next.activate(second);
    QVERIFY(!vaj::core::service<WelcomeExperience>(*second));
}

QTEST_MAIN(tst_WelcomeWizard)
#include "tst_welcomewizard.moc"
