// The push-message service against the fake push server: decryption of the payloads, refused
// keys, reconnection with back-off that resumes at the last timetoken, and the subscribe path.
#include "plugins/vaj.network.pubnub/pubnubactivator.h"
#include "plugins/vaj.network.pubnub/pubnubserviceimpl.h"
#include "tests/support/fakeserver/pushroutes.h"
#include "tests/support/recordinglogger.h"
#include "vaj/core/services.h"
#include "vaj/host/plugincontextimpl.h"
#include "vaj/host/pluginsystem.h"
#include "vaj/host/serviceregistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <openssl/rand.h>

using vaj::PubNubServiceImpl;
using vaj::test::FakePushRoutes;
using vaj::test::FakeServer;

namespace {

const QByteArray subKey = "sub-c-1+2/3";
// The slash, question mark and equals sign must be percent-encoded so that the channel stays one
// path segment; subscribe() checks this.
const QString channel = QStringLiteral("client/one?x=1");

// Fresh bytes from OpenSSL's random generator: the 32-byte cipher key of each test, a foreign key
// of the same size, and a 15-byte IV.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size);
    return bytes;
}

// The payload as the fake server publishes it; the IV test shows it is a JSON object whose "iv"
// field holds base64 bytes.
QJsonValue encrypted(const QByteArray& key, const QByteArray& plain)
{
    return FakePushRoutes::encrypt(key, plain);
}

} // namespace

class tst_PubNub : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void decryptsMessages();
    void dropsWhatItCannotDecode();
    void refusesKeyOrIvOfWrongSize();
    void reconnectsWithBackOffAndResumes();
    void secondSubscribeKeepsOnePoll();
    void activatorRegistersService();

private:
    void subscribe();

    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<FakeServer> m_fake;
    FakePushRoutes* m_push = nullptr;
    QSharedPointer<test::RecordingLogger> m_log;
    std::unique_ptr<PubNubServiceImpl> m_service;
    QByteArray m_key;
};

// Runs once. The client settings of the test certificates become the process-wide default, so
// connections the service opens to the fake server use them without the service being told.
void tst_PubNub::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    QSslConfiguration::setDefaultConfiguration(m_certificates.clientConfiguration());
}

// Runs before each test: a new fake server whose push routes expect this key and channel, a new
// recording logger shared with a service aimed at the fake origin, and a new random 32-byte cipher
// key.
void tst_PubNub::init()
{
    m_fake = std::make_unique<FakeServer>(m_certificates);
    QVERIFY(m_fake->isListening());
    m_push = new FakePushRoutes(m_fake.get());
    m_push->expect(subKey, channel);
    m_log.reset(new test::RecordingLogger);
    m_service = std::make_unique<PubNubServiceImpl>(m_fake->origin(), m_log);
    m_key = randomBytes(32);
}

// The service is destroyed before the refusal check, so it sends nothing more while the fake
// server reports every request it refused.
void tst_PubNub::cleanup()
{
    m_service.reset();
    QByteArray message;
    QVERIFY2(m_fake->expectNoRefusals(&message), message.constData());
}

// Subscribed, with the first held poll open.
void tst_PubNub::subscribe()
{
    QVERIFY(m_fake->requests().isEmpty()); // nothing before subscribe
    m_service->setSubscribeKey(subKey);
    m_service->subscribe(channel);
    // Waits up to 20 seconds for the fake server to hold exactly one long poll open.
    QTRY_COMPARE_WITH_TIMEOUT(m_push->openPolls(), 1, 20000);
    // The channel travelled inside one path segment.
    QVERIFY(m_fake->requests().constFirst().path().contains("/client%2Fone%3Fx%3D1/0/0"));
}

// The key is set before subscribing. The message signal carries a QJsonDocument, and both an
// object and an array payload must arrive decoded.
void tst_PubNub::decryptsMessages()
{
    m_service->setCipherKey(m_key);
    subscribe();
    QSignalSpy messages(m_service.get(), &PubNubServiceImpl::message);
    m_push->publish(encrypted(m_key, R"({"type":"sync"})"));
    QVERIFY(messages.wait(20000));
    QCOMPARE(messages.at(0).at(0).value<QJsonDocument>().object().value(QStringLiteral("type")).toString(),
        QStringLiteral("sync"));
    m_push->publish(encrypted(m_key, R"([1,2])"));
    // wait() returned at the first signal, so the second message is awaited by count.
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 2, 20000);
    QCOMPARE(messages.at(1).at(0).value<QJsonDocument>().array(), QJsonArray({ 1, 2 }));
}

void tst_PubNub::dropsWhatItCannotDecode()
{
    subscribe();
    QSignalSpy messages(m_service.get(), &PubNubServiceImpl::message);
    // Before a key is set.
    m_push->publish(encrypted(m_key, R"({"n":1})"));
    // The payload cannot be read yet, so it only produces this log line and no message.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_log->matching(QStringLiteral("No cipher key set, cannot decode message")).size(), 1, 20000);
    m_service->setCipherKey(m_key);
    // Under another key: one log line, none of its bytes.
    const QByteArray secretText = R"({"secret":"do-not-log-this"})";
    m_push->publish(encrypted(randomBytes(32), secretText));
    m_push->publish(encrypted(m_key, R"({"n":2})"));
    QVERIFY(messages.wait(20000));
    // Only one message, so the payload under the foreign key was dropped without a signal.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).value<QJsonDocument>().object().value(QStringLiteral("n")).toInt(), 2);
    // Read once the good message has arrived. The check below expects exactly two ERROR lines in
    // all: one for the keyless payload and one for the foreign-key payload.
    const QStringList errors = m_log->matching(QStringLiteral("ERROR "));
    // A wrong key may still unpad by chance; then the bytes are no JSON. Either way one line.
    QCOMPARE(m_log->matching(QStringLiteral("Empty or invalid response")).size(), 1);
    QVERIFY(!m_log->lines().join(QLatin1Char('\n')).contains(QStringLiteral("do-not-log-this")));
    QCOMPARE(errors.size(), 2);
}

// A 31-byte key is refused and leaves no key set, so the next payload is logged as undecodable.
// After the right key is set, a payload whose IV has 15 bytes is dropped, and the payload after it
// still arrives.
void tst_PubNub::refusesKeyOrIvOfWrongSize()
{
    subscribe();
    QSignalSpy messages(m_service.get(), &PubNubServiceImpl::message);
    m_service->setCipherKey(m_key.left(31));
    // Checked without waiting: the refusal is logged as soon as setCipherKey() returns.
    QCOMPARE(m_log->matching(QStringLiteral("Cipher key refused")).size(), 1);
    m_push->publish(encrypted(m_key, R"({"n":1})"));
    QTRY_COMPARE_WITH_TIMEOUT(m_log->matching(QStringLiteral("No cipher key set")).size(), 1, 20000);

    m_service->setCipherKey(m_key);
    QJsonObject shortIv = encrypted(m_key, R"({"n":2})").toObject();
    shortIv.insert(QStringLiteral("iv"), QString::fromLatin1(randomBytes(15).toBase64()));
    m_push->publish(shortIv);
    m_push->publish(encrypted(m_key, R"({"n":3})"));
    QVERIFY(messages.wait(20000));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).value<QJsonDocument>().object().value(QStringLiteral("n")).toInt(), 3);
    QCOMPARE(m_log->matching(QStringLiteral("IV has 15 bytes")).size(), 1);
}

// The open poll is dropped and the next two get 500s. While the client is away a message is
// published. Each retry must ask for the timetoken from before the drop and wait longer than the
// one before, and the missed message must arrive exactly once.
void tst_PubNub::reconnectsWithBackOffAndResumes()
{
    m_service->setCipherKey(m_key);
    subscribe();
    QSignalSpy messages(m_service.get(), &PubNubServiceImpl::message);
    QSignalSpy errors(m_service.get(), &PubNubServiceImpl::error);
    m_push->publish(encrypted(m_key, R"({"n":1})"));
    QVERIFY(messages.wait(20000));
    QTRY_COMPARE_WITH_TIMEOUT(m_push->openPolls(), 1, 20000);
    // The poll log holds one pair per poll: the timetoken asked for and the time in milliseconds.
    const int pollsBefore = m_push->pollLog().size();
    // The open poll ends with a dropped connection; then two 500s.
    m_push->dropNextPolls(1);
    m_push->failNextPolls(2);
    QCOMPARE(m_push->openPolls(), 0);
    // Published while the client is away.
    m_push->publish(encrypted(m_key, R"({"n":2})"));
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 2, 30000);
    // The network layer may resend a GET once on its own when the connection drops early.
    QVERIFY(errors.count() >= 2);
    QCOMPARE(messages.at(1).at(0).value<QJsonDocument>().object().value(QStringLiteral("n")).toInt(), 2);
    // Each retry asked for the same timetoken, after a longer wait than the one before.
    const auto log = m_push->pollLog().mid(pollsBefore - 1);
    QVERIFY(log.size() >= 4);
    // Entries 1 to 3 ask for the same timetoken as entry 0, which is how the message published
    // during the outage is fetched.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(log.at(i).first, log.at(0).first);
    const qint64 first = log.at(2).second - log.at(1).second;
    const qint64 second = log.at(3).second - log.at(2).second;
    // Gaps of 1000 ms and then 2000 ms pass; two equal gaps fail, because the second must be
    // longer than the first.
    QVERIFY2(first >= 900 && second >= 1900 && second > first,
        qPrintable(QStringLiteral("retry gaps %1 and %2 ms").arg(first).arg(second)));
    // Nothing came twice.
    QTRY_COMPARE_WITH_TIMEOUT(m_push->openPolls(), 1, 20000);
    QCOMPARE(messages.count(), 2);
}

// Subscribing again to a channel already polled must not start another request. processEvents()
// lets any queued request go out before the counts are compared.
void tst_PubNub::secondSubscribeKeepsOnePoll()
{
    subscribe();
    const int polls = m_push->pollLog().size();
    m_service->subscribe(channel);
    QCoreApplication::processEvents();
    QCOMPARE(m_push->openPolls(), 1);
    QCOMPARE(m_push->pollLog().size(), polls);
}

// Test mode for QStandardPaths keeps the plugin away from the user's real folders. Activation must
// register a PubNubService that the context can find, and deactivate() follows.
void tst_PubNub::activatorRegistersService()
{
    QStandardPaths::setTestModeEnabled(true);
    vaj::PluginSystem system;
    PubnubActivator activator;
    auto context
        = QSharedPointer<vaj::detail::PluginContextImpl>::create(system.registry(), &activator, QString());
    activator.activate(context);
    QVERIFY(vaj::core::service<vaj::network::PubNubService>(*context));
    activator.deactivate();
}

QTEST_MAIN(tst_PubNub)
#include "tst_pubnub.moc"
