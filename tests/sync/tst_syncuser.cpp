// The signed-in user: the facts a user aggregate stores, the graph positions shared by every
// user object over the same settings, and what it answers for facts the server does not send.
#include "plugins/vaj.network.sync/syncuserimpl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace vaj::network::sync;

class tst_SyncUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh temporary directory per test function and data row, so no settings file survives
    // from an earlier case.
    void init();
    void process_data();
    void process();
    void storesTheWholeAggregate();
    void graphPositionsAreShared();
    void downPositionCarriesTheUpPositionAlong_data();
    void downPositionCarriesTheUpPositionAlong();
    void factsNotSentYetAreEmpty();
    void invalidDirectionIsLoggedAndNamesNoKey();

private:
    // Each call opens a new QSettings object on the same INI file. This lets a test check what
    // reached the file, not just what one object holds.
    QSharedPointer<QSettings> newSettings()
    {
        return QSharedPointer<QSettings>::create(
            m_dir->filePath("vaj.network.sync.ini"), QSettings::IniFormat);
    }
    // Replacing it in init removes the previous directory and its INI file.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SyncUser::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SyncUser::process_data()
{
    // The getter column names an entry in the table built in process().
    QTest::addColumn<QByteArray>("aggregate");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QVariant>("expected");

    // One UUID serves both the user id row and the graph id row. A missing graph id reads back as
    // a null QUuid.
    const QString uuid = "0d6f1a52-3bb4-4e0e-9f3e-6d1c2f1e7a10";
    QTest::newRow("login") << QByteArray(R"({"user/identifier": "ann"})") << "login" << QVariant("ann");
    // Wrong-typed or missing text facts read as empty strings, not as the earlier user's values.
    QTest::newRow("email of wrong type") << QByteArray(R"({"contact/email": 5})") << "email" << QVariant("");
    QTest::newRow("title missing") << QByteArray(R"({"person/first-name": "Ann"})") << "title"
                                   << QVariant("");
    QTest::newRow("first name") << QByteArray(R"({"person/first-name": "Ann"})") << "firstName"
                                << QVariant("Ann");
    QTest::newRow("last name") << QByteArray(R"({"person/last-name": "Lee"})") << "lastName"
                               << QVariant("Lee");
    QTest::newRow("user id") << (R"({"_id": ")" + uuid.toUtf8() + "\"}") << "uuid" << QVariant(QUuid(uuid));
    QTest::newRow("graph id") << (R"({"graph/document-tags": ")" + uuid.toUtf8() + "\"}") << "graphUuid"
                              << QVariant(QUuid(uuid));
    QTest::newRow("graph id missing") << QByteArray("{}") << "graphUuid" << QVariant(QUuid());
    // Only the boolean true or the string "true" read as accepted. False, the number 1 and a
    // missing fact all read as false.
    QTest::newRow("newsletter text") << QByteArray(R"({"user/accept-newsletter": "true"})") << "newsletter"
                                     << QVariant(true);
    QTest::newRow("newsletter boolean")
        << QByteArray(R"({"user/accept-newsletter": true})") << "newsletter" << QVariant(true);
    QTest::newRow("newsletter declined")
        << QByteArray(R"({"user/accept-newsletter": false})") << "newsletter" << QVariant(false);
    QTest::newRow("newsletter number")
        << QByteArray(R"({"user/accept-newsletter": 1})") << "newsletter" << QVariant(false);
    QTest::newRow("newsletter missing") << QByteArray("{}") << "newsletter" << QVariant(false);
    // The language comes from user/locale and the country from user/country. With no country, the
    // locale is built from the language alone.
    QTest::newRow("locale") << QByteArray(R"({"user/locale": "de", "user/country": "AT"})") << "locale"
                            << QVariant(QLocale(QLocale::German, QLocale::Austria));
    QTest::newRow("locale of language only")
        << QByteArray(R"({"user/locale": "fr"})") << "locale" << QVariant(QLocale(QLocale::French));
}

void tst_SyncUser::process()
{
    QFETCH(QByteArray, aggregate);
    QFETCH(QString, getter);
    QFETCH(QVariant, expected);

    SyncUserImpl writer(newSettings());
    // Facts of an earlier user must not survive a new aggregate.
    QVERIFY(writer.process(QJsonDocument::fromJson(R"({"user/identifier": "old", "contact/email": "o@x",
        "person/first-name": "Old", "person/title": "Dr", "user/accept-newsletter": "true"})")
                               .object()));
    QVERIFY(writer.process(QJsonDocument::fromJson(aggregate).object()));
    QCOMPARE(writer.domain(), QString("user"));

    // Read back through another object over its own settings on the same file.
    SyncUserImpl reader(newSettings());
    // Reading through a User reference calls the getters as the interface declares them.
    const User& user = reader;
    const QHash<QString, std::function<QVariant()>> getters {
        { "login", [&] { return QVariant(user.login()); } },
        { "email", [&] { return QVariant(user.email()); } },
        { "title", [&] { return QVariant(user.title()); } },
        { "firstName", [&] { return QVariant(user.firstName()); } },
        { "lastName", [&] { return QVariant(user.lastName()); } },
        { "uuid", [&] { return QVariant(user.uuid()); } },
        { "graphUuid", [&] { return QVariant(user.graphUuid()); } },
        { "newsletter", [&] { return QVariant(user.newsletter()); } },
        { "locale", [&] { return QVariant(user.locale()); } },
    };
    // Catches a misspelt getter name, which would otherwise call an empty std::function and throw.
    QVERIFY(getters.contains(getter));
    QCOMPARE(getters.value(getter)(), expected);
}

void tst_SyncUser::storesTheWholeAggregate()
{
    const QSharedPointer<QSettings> settings = newSettings();
    SyncUserImpl user(settings);
    // A key with no getter and an array value. The raw copy must keep both unchanged, envelope key
    // included.
    const QJsonObject aggregate { { "_id", "u" }, { "user/extra", QJsonArray { 1, 2 } } };
    QVERIFY(user.process(aggregate));
    // The aggregate is stored as JSON bytes under user/raw and must read back equal as an object.
    QCOMPARE(QJsonDocument::fromJson(settings->value("user/raw").toByteArray()).object(), aggregate);
}

void tst_SyncUser::graphPositionsAreShared()
{
    const QSharedPointer<QSettings> settings = newSettings();
    // Two objects over one QSettings: a position set through either one is seen by the other.
    SyncUserImpl up(settings);
    SyncUserImpl down(settings);
    // Positions never set read as 0.
    QCOMPARE(up.graphPosition(User::Up), qint64(0));
    QCOMPARE(up.graphPosition(User::Down), qint64(0));

    down.setGraphPosition(User::Down, 42);
    up.setGraphPosition(User::Up, 7);
    QCOMPARE(up.graphPosition(User::Down), qint64(42));
    QCOMPARE(down.graphPosition(User::Up), qint64(7));

    // Written to disk at once: a later start reads them.
    SyncUserImpl later(newSettings());
    QCOMPARE(later.graphPosition(User::Down), qint64(42));
    QCOMPARE(later.graphPosition(User::Up), qint64(7));
}

void tst_SyncUser::downPositionCarriesTheUpPositionAlong_data()
{
    QTest::addColumn<qint64>("up");
    QTest::addColumn<qint64>("down");
    // up and down are set in that order; upAfter is the up position read back afterwards.
    QTest::addColumn<qint64>("upAfter");
    // Others' graph events read down: the next command of ours follows them.
    QTest::newRow("down passes up") << qint64(3) << qint64(5) << qint64(5);
    // Our own commands not yet read back down.
    QTest::newRow("up ahead") << qint64(9) << qint64(5) << qint64(9);
}

void tst_SyncUser::downPositionCarriesTheUpPositionAlong()
{
    QFETCH(qint64, up);
    QFETCH(qint64, down);
    QFETCH(qint64, upAfter);
    SyncUserImpl user(newSettings());
    // Up is set first. Setting Down then raises Up to Down when Down is larger and leaves it alone
    // when Up is ahead: 3 then 5 gives 5, 9 then 5 gives 9.
    user.setGraphPosition(User::Up, up);
    user.setGraphPosition(User::Down, down);
    // Down itself is stored as given in both rows.
    QCOMPARE(user.graphPosition(User::Down), down);
    QCOMPARE(user.graphPosition(User::Up), upAfter);
}

void tst_SyncUser::factsNotSentYetAreEmpty()
{
    const auto settings = newSettings();
    SyncUserImpl impl(settings);
    // Only an id is sent, so no fact lies behind the plan, the devices, the groups or the
    // permissions.
    impl.process(
        QJsonObject { { QStringLiteral("_id"), QStringLiteral("3f1c2b9e-7a4d-4e8b-9c21-5d6e7f8a9b0c") } });
    const User& user = impl;
    // Missing facts give empty values rather than errors: an empty plan name, features and limits,
    // and empty lists.
    QVERIFY(user.plan().name.isEmpty());
    QVERIFY(user.plan().features.isEmpty() && user.plan().limits.isEmpty());
    QVERIFY(user.devices().isEmpty() && user.groups().isEmpty() && user.permissions().isEmpty());
}

void tst_SyncUser::invalidDirectionIsLoggedAndNamesNoKey()
{
    const auto settings = newSettings();
    SyncUserImpl user(settings);
    // Cast from 2, a value the test expects to be rejected as a direction.
    const auto invalid = static_cast<User::SyncDirection>(2);
    // Each call that logs needs its own ignoreMessage queued before it, hence one before each of
    // the three calls.
    QTest::ignoreMessage(QtCriticalMsg, "Invalid sync direction");
    QCOMPARE(SyncUserImpl::getSettingsKey(invalid), QString());
    // Neither read nor written with the empty key.
    QTest::ignoreMessage(QtCriticalMsg, "Invalid sync direction");
    // The set fails and returns false.
    QVERIFY(!user.setGraphPosition(invalid, 7));
    QTest::ignoreMessage(QtCriticalMsg, "Invalid sync direction");
    QCOMPARE(user.graphPosition(invalid), qint64(0));
    // Up and Down still read 0 after the refused attempt to store 7.
    QCOMPARE(user.graphPosition(User::Up), qint64(0));
    QCOMPARE(user.graphPosition(User::Down), qint64(0));
}

QTEST_GUILESS_MAIN(tst_SyncUser)
#include "tst_syncuser.moc"
