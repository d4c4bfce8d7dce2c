// Company logos from a fake API server on loopback over TLS (its CA trusted only by this test
// process's SSL configuration, verification on): one request per logo, one redirect to https
// only, keys that are aggregate ids only, and pictures bounded before they are decoded.
#include "tests/support/fakeserver/fakeserver.h"
#include "tests/support/pngbytes.h"
#include "util/ui/util/companylogoproviderproxy.h"

#include <QBuffer>
#include <QIcon>
#include <QPixmapCache>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using vaj::test::FakeServer;
using vaj::ui::util::CompanyLogoProviderProxy;

namespace {

// Magenta marks a decoration that came from the source model, so any other value in the decoration
// role shows that the proxy replaced it.
const QColor sourceDecoration(Qt::magenta);

// Bitwise CRC-32, the checksum every PNG chunk carries over its type and data. The term 0u - (crc
// & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in only
// for odd values.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk as a big-endian length of the data only, then type, data and a CRC over
// type plus data. For an empty IEND the length field is 0 and the CRC covers just the four type
// bytes.
QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return out + crc;
}

// A valid PNG head that declares a picture far too large to decode.
QByteArray hugePng()
{
    // The 13-byte IHDR body holds width, height, bit depth, colour type and three trailing zero
    // bytes. Width and height of 100000 each make a valid header whose pixel buffer no decoder
    // should allocate.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(100000, header.data());
    qToBigEndian<quint32>(100000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", QByteArray::fromHex("789c030000000001")) + chunk("IEND", {});
}

QString key(int n)
{
    // Zero-pads n to two digits in the first group, so key(1) is
    // 6f1c01aa-0b3e-4c5d-9a7b-0123456789ab. Each company number thus maps to a distinct,
    // well-formed lowercase id.
    return QStringLiteral("6f1c%1aa-0b3e-4c5d-9a7b-0123456789ab").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class tst_CompanyLogoProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void redirectToPictureGivesIcon();
    void noRedirectNoLogo();
    void keysThatAreNoIdsSendNothing_data();
    void keysThatAreNoIdsSendNothing();
    void redirectsOnlyToHttps_data();
    void redirectsOnlyToHttps();
    void oversizedPictureGivenUp();
    void otherRowsPassThrough();
    void logoAddress();

private:
    // Rows of (tag type, key) under a fresh proxy.
    void setRows(const QList<QPair<int, QString>>& rows);
    int requestsFor(const QString& path) const;
    QVariant decorationAt(int row) const { return m_proxy->index(row, 0).data(Qt::DecorationRole); }
    // Asks every row, lets the expected requests through, asks again: no logo and no new request.
    void askTwice(int requests);

    vaj::test::TestCertificates m_certificates;
    std::unique_ptr<FakeServer> m_server;
    QStandardItemModel m_source;
    std::unique_ptr<CompanyLogoProviderProxy> m_proxy;
};

void tst_CompanyLogoProxy::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), "the openssl tool makes the test certificates");
    // The process's configuration serves the test server's sockets too: AutoVerifyPeer checks
    // the server as a client and asks no certificate of clients as a server.
    QSslConfiguration configuration = m_certificates.clientConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    QSslConfiguration::setDefaultConfiguration(configuration);
    m_server = std::make_unique<FakeServer>(m_certificates);
    // Returns a handler that captures its bytes by value, so each route keeps its own picture
    // after this lambda returns.
    const auto picture = [](QByteArray bytes) {
        return [bytes](const vaj::test::HttpRequest&, const FakeServer::Respond& respond) {
            FakeServer::Reply reply;
            reply.contentType = "image/png";
            reply.body = bytes;
            respond(reply);
        };
    };
    m_server->addRoute("GET", QStringLiteral("/png/wide"), picture(test::pngBytes(300, 150)));
    m_server->addRoute("GET", QStringLiteral("/png/huge"), picture(hugePng()));
    // One route serves every logo request and picks a behaviour by the id prefix of the path.
    // Company 1 redirects to an https picture and company 2 answers with a picture directly.
    // Company 3 redirects to http and company 4 to a file, company 5 relatively to the huge
    // picture and company 6 to a resource; any other id gets 404.
    m_server->addRoute("GET", QStringLiteral("/{id}/logo"),
        [this](const vaj::test::HttpRequest& request, const FakeServer::Respond& respond) {
            const QByteArray path = request.path();
            const QByteArray origin = m_server->origin().toLatin1();
            FakeServer::Reply reply;
            reply.contentType = "image/png";
            const auto redirect = [&reply](const QByteArray& location) {
                reply.status = 302;
                reply.headers = "Location: " + location + "\r\n";
            };
            if (path.startsWith("/" + key(1).toLatin1()))
                redirect(origin + "/png/wide");
            else if (path.startsWith("/" + key(2).toLatin1()))
                reply.body = test::pngBytes(50, 50);
            else if (path.startsWith("/" + key(3).toLatin1()))
                redirect("http://localhost:" + QByteArray::number(m_server->port()) + "/png/wide");
            else if (path.startsWith("/" + key(4).toLatin1()))
                redirect("file:///etc/hostname");
            else if (path.startsWith("/" + key(5).toLatin1()))
                redirect("/png/huge");
            else if (path.startsWith("/" + key(6).toLatin1()))
                redirect("qrc:/logo.png");
            else
                reply.status = 404;
            respond(reply);
        });
    QVERIFY(m_server->isListening());
    // Points the proxy's process-wide server address at the fake, so logo URLs built by every test
    // reach this server.
    CompanyLogoProviderProxy::setApiServer(QUrl(m_server->origin()));
}

void tst_CompanyLogoProxy::init()
{
    // Empties both caches, the in-memory pixmap cache and the disk directory, and the request log,
    // so a logo cached by an earlier test can neither show up nor save a request. The proxy goes
    // first, before its disk cache is removed.
    QPixmapCache::clear();
    m_proxy.reset();
    QDir(CompanyLogoProviderProxy::diskCacheDirectory()).removeRecursively();
    m_server->clearRequests();
}

void tst_CompanyLogoProxy::cleanup()
{
    QByteArray message;
    // Fails the test if the fake server reports refusals, with the server's own message.
    QVERIFY2(m_server->expectNoRefusals(&message), message.constData());
}

void tst_CompanyLogoProxy::setRows(const QList<QPair<int, QString>>& rows)
{
    // Clearing the source before making a new proxy means the proxy only ever sees this test's
    // rows. Role UserRole + 2 holds the tag type and UserRole + 10 the key.
    m_source.clear();
    for (const auto& row : rows) {
        auto* item = new QStandardItem(QStringLiteral("company"));
        item->setData(row.first, Qt::UserRole + 2);
        item->setData(row.second, Qt::UserRole + 10);
        item->setData(sourceDecoration, Qt::DecorationRole);
        m_source.appendRow(item);
    }
    m_proxy = std::make_unique<CompanyLogoProviderProxy>();
    m_proxy->setSourceModel(&m_source);
}

int tst_CompanyLogoProxy::requestsFor(const QString& path) const
{
    int count = 0;
    for (const vaj::test::HttpRequest& request : m_server->requests())
        count += request.target.startsWith(path.toLatin1()) ? 1 : 0;
    return count;
}

void tst_CompanyLogoProxy::askTwice(int requests)
{
    // The first ask must still give the source colour, since any logo arrives asynchronously.
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        QCOMPARE(decorationAt(row).value<QColor>(), sourceDecoration);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), requests, 10000);
    // Time for the last reply to be handled before the rows are asked again.
    QTest::qWait(300);
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        QCOMPARE(decorationAt(row).value<QColor>(), sourceDecoration);
    QTest::qWait(300);
    // The request count is unchanged after the second ask, so a failed or refused logo is
    // remembered and not fetched again.
    QCOMPARE(m_server->requests().size(), requests);
}

void tst_CompanyLogoProxy::redirectToPictureGivesIcon()
{
    // The second row is the same id in upper case; both rows sharing one request shows that keys
    // are compared without regard to case.
    setRows({ { 1, key(1) }, { 1, key(1).toUpper() } });
    QSignalSpy changed(m_proxy.get(), &QAbstractItemModel::dataChanged);
    QCOMPARE(decorationAt(0).value<QColor>(), sourceDecoration);
    QCOMPARE(decorationAt(1).value<QColor>(), sourceDecoration);
    // One dataChanged per row once the logo arrives.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 10000);
    for (int row = 0; row < 2; ++row) {
        const QVariant value = decorationAt(row);
        QCOMPARE(value.userType(), qMetaTypeId<QIcon>());
        const QList<QSize> sizes = value.value<QIcon>().availableSizes();
        // The 300x150 picture comes back as a single 100x50 icon size, scaled down with its aspect
        // ratio kept.
        QCOMPARE(sizes, QList<QSize> { QSize(100, 50) });
    }
    QCOMPARE(requestsFor("/" + key(1) + "/logo?format=standard"), 1);
    QCOMPARE(requestsFor("/png/wide"), 1);
    // Another view of the same company finds it in the process-wide cache.
    CompanyLogoProviderProxy later;
    later.setSourceModel(&m_source);
    QCOMPARE(later.index(0, 0).data(Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    // Still the two earlier requests, the logo address and its redirect target, so the new proxy
    // was served from the cache.
    QCOMPARE(m_server->requests().size(), 2);
}

void tst_CompanyLogoProxy::noRedirectNoLogo()
{
    setRows({ { 1, key(2) } });
    // A picture answered directly, without a redirect, gives no logo; only the one request is
    // made.
    askTwice(1);
    QCOMPARE(requestsFor("/" + key(2)), 1);
}

void tst_CompanyLogoProxy::keysThatAreNoIdsSendNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("path") << QStringLiteral("x/../../admin");
    QTest::newRow("query and fragment") << QStringLiteral("a?b#");
    QTest::newRow("id with a tail") << key(1) + QStringLiteral("/../admin");
    QTest::newRow("empty") << QString();
}

void tst_CompanyLogoProxy::keysThatAreNoIdsSendNothing()
{
    QFETCH(QString, key);
    setRows({ { 1, key } });
    // Keys that are not plain aggregate ids never reach the server, and logoUrl returns an empty
    // URL for them.
    askTwice(0);
    QCOMPARE(m_server->requests().size(), 0);
    QVERIFY(CompanyLogoProviderProxy::logoUrl(key).isEmpty());
}

void tst_CompanyLogoProxy::redirectsOnlyToHttps_data()
{
    QTest::addColumn<int>("company");
    QTest::newRow("http") << 3;
    QTest::newRow("file") << 4;
    QTest::newRow("resource") << 6;
}

void tst_CompanyLogoProxy::redirectsOnlyToHttps()
{
    QFETCH(int, company);
    setRows({ { 1, key(company) } });
    // The redirect to http, file or qrc is not followed, so the only request is the logo address
    // itself.
    askTwice(1);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(requestsFor("/" + key(company)), 1);
}

void tst_CompanyLogoProxy::oversizedPictureGivenUp()
{
    setRows({ { 1, key(5) } });
    // The relative redirect is resolved against the server and followed, which makes two requests.
    // The huge picture is still given up, and the source colour stays.
    askTwice(2);
    QCOMPARE(requestsFor("/" + key(5)), 1);
    QCOMPARE(requestsFor("/png/huge"), 1);
}

void tst_CompanyLogoProxy::otherRowsPassThrough()
{
    // Row 0 has tag type 2 rather than 1, so it is left alone even with a valid key.
    setRows({ { 2, key(1) }, { 1, key(1) } });
    m_source.setColumnCount(2);
    m_source.setData(m_source.index(1, 1), sourceDecoration, Qt::DecorationRole);
    QCOMPARE(decorationAt(0).value<QColor>(), sourceDecoration);
    // Columns other than 0 and roles other than decoration come straight from the source.
    QCOMPARE(m_proxy->index(1, 1).data(Qt::DecorationRole).value<QColor>(), sourceDecoration);
    QCOMPARE(m_proxy->index(1, 0).data(Qt::DisplayRole).toString(), QStringLiteral("company"));
    QTest::qWait(300);
    QCOMPARE(m_server->requests().size(), 0);
}

void tst_CompanyLogoProxy::logoAddress()
{
    // The address set first stays; a later plug-in's settings change nothing.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("vaj.network.oauth.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("apiServer"), QStringLiteral("https://elsewhere.example"));
    // The address set in initTestCase takes precedence, so the settings value is ignored.
    CompanyLogoProviderProxy::configureApiServer(settings);
    QCOMPARE(CompanyLogoProviderProxy::apiServer(), QUrl(m_server->origin()));

    CompanyLogoProviderProxy::setApiServer(QUrl(QStringLiteral("https://api.example/v2/")));
    // Braces are stripped and the id lowercased, and the id is appended under the base path,
    // keeping the /v2/ part.
    QCOMPARE(CompanyLogoProviderProxy::logoUrl(QStringLiteral("{") + key(1).toUpper() + QStringLiteral("}")),
        QUrl(QStringLiteral("https://api.example/v2/") + key(1) + QStringLiteral("/logo?format=standard")));
    CompanyLogoProviderProxy::setApiServer(QUrl(QStringLiteral("http://api.example")));
    // An http API server yields no logo URL at all.
    QVERIFY(CompanyLogoProviderProxy::logoUrl(key(1)).isEmpty());
    // Restores the fake's address for any test that runs after this one.
    CompanyLogoProviderProxy::setApiServer(QUrl(m_server->origin()));
}

QTEST_MAIN(tst_CompanyLogoProxy)
#include "tst_companylogoproxy.moc"
