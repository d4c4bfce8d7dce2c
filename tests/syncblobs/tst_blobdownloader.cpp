// Blob downloads against the fake blob server: three at a time in request order, verified while
// they arrive, only over https, and never stuck behind a silent server.
#include "blobfixture.h"
#include "plugins/vaj.network.sync/blobdownloaderimpl.h"
#include "util/network/threadnetworkaccess.h"

#include <QNetworkAccessManager>

using vaj::network::sync::BlobDownload;
using vaj::network::sync::BlobDownloaderImpl;
using vaj::test::FakeBlobs;

class tst_BlobDownloader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test needs the certificates; without them the whole test case stops here.
    void initTestCase() { QVERIFY2(m_f.valid(), "the openssl tool makes the test certificates"); }
    void init();
    void cleanup();
    void threeAtOnceInRequestOrder();
    void staleAddressIsAskedAgain();
    void storedBlobNeedsNoTraffic();
    void metadataWithoutUrl_data();
    void metadataWithoutUrl();
    void hostileTransfers_data();
    void hostileTransfers();
    void stallEndsAndFreesItsSlot();
    void malformedNamesAreRefused();
    void laterBlobsReuseTheConnection();
    void downloadGoneReleasesItsRequestAtOnce();
    void signOutEndsTheWaitingDownloadsWithoutRequests();

private:
    // Returns null when the downloader refuses. The tests below expect this for malformed names
    // and for an unstored blob while logged out.
    BlobDownload* download(const QString& hash, const QString& extension = QStringLiteral("pdf"))
    {
        return m_downloader->download(hash, extension);
    }
    // Counts GETs on a hex blob path, the address lookups, as distinct from the transfers
    // themselves.
    int addressRequests() const { return m_f.fake->requestCount("GET", QStringLiteral("/blobs/[0-9a-f]+")); }

    BlobFixture m_f;
    // Declared after the fixture, so it is destroyed before the storage and client it points into.
    std::unique_ptr<BlobDownloaderImpl> m_downloader;
};

void tst_BlobDownloader::init()
{
    m_f.init();
    // Built fresh for each test on the fixture's storage and forwarding client.
    m_downloader = std::make_unique<BlobDownloaderImpl>(m_f.storage.get(), m_f.api.get(), m_f.log, nullptr);
}

void tst_BlobDownloader::cleanup()
{
    // Reset before the check, so requests made or ended while it is destroyed count as well. The
    // check fails with the fake's message if the server refused anything.
    m_downloader.reset();
    QByteArray message;
    QVERIFY2(m_f.fake->expectNoRefusals(&message), message.constData());
}

void tst_BlobDownloader::threeAtOnceInRequestOrder()
{
    QStringList hashes;
    // Five blobs, more than the three transfers allowed at once.
    for (int i = 0; i < 5; ++i)
        hashes << m_f.blobs->add(QByteArray("blob number ") + QByteArray::number(i));
    // Held transfers stay open on the server until releaseOne lets one end, so the test decides
    // the order in which they finish.
    m_f.blobs->setHoldTransfers(true);
    QList<BlobDownload*> downloads;
    for (const QString& hash : hashes) {
        BlobDownload* d = download(hash);
        QVERIFY(d);
        downloads << d;
    }
    // Asking again while it runs shares the download.
    QCOMPARE(download(hashes.at(0)), downloads.at(0));

    // One spy per download, since each download is its own QObject.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (BlobDownload* d : downloads)
        spies << std::make_shared<QSignalSpy>(d->asQObject(), SIGNAL(finished(QString)));
    const auto finishedCount = [&spies] {
        int count = 0;
        for (const auto& spy : spies)
            count += spy->count();
        return count;
    };
    // The waiting ones have their addresses asked for before any transfer ends.
    QTRY_COMPARE_WITH_TIMEOUT(addressRequests(), 5, 30000);
    for (int released = 0; released < 5; ++released) {
        // Held counts by round are 3, 3, 3, 2, 1 (qMin(3, 5 - released)). So after each release,
        // the next waiting download takes the freed slot while any remain.
        QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), qMin(3, 5 - released), 30000);
        QVERIFY(m_f.blobs->maxConcurrentTransfers() <= 3);
        QVERIFY(m_f.blobs->releaseOne());
        QTRY_COMPARE_WITH_TIMEOUT(finishedCount(), released + 1, 30000);
    }
    // The peak reached exactly three, so the limit is actually used, not merely kept.
    QCOMPARE(m_f.blobs->maxConcurrentTransfers(), 3);
    // Each end started the next waiting one, in request order.
    QStringList started;
    // The hash is the last space-separated word of each start line, and the lines must come in
    // request order.
    for (const QString& line : m_f.log->matching(QStringLiteral("Starting blob download of ")))
        started << line.section(QLatin1Char(' '), -1);
    QCOMPARE(started, hashes);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(spies.at(i)->count(), 1);
        QCOMPARE(spies.at(i)->at(0).at(0).toString(), hashes.at(i));
        // Each stored file keeps the requested extension and the server's exact bytes.
        const QFileInfo blob = m_f.storage->fileInfo(hashes.at(i));
        QCOMPARE(blob.suffix(), QStringLiteral("pdf"));
        QFile file(blob.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_f.blobs->content(hashes.at(i)));
        QVERIFY(downloads.at(i)->isFinished() && !downloads.at(i)->isRunning());
    }
    // The queue-empty line must appear once, after the last transfer has ended.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_f.log->matching(QStringLiteral("All blob downloads complete, queue empty.")).size(), 1, 30000);
    QCOMPARE(m_f.leftovers(), QStringList());
}

void tst_BlobDownloader::staleAddressIsAskedAgain()
{
    // A freshness of 0 makes any fetched address stale by the time a slot frees up.
    m_downloader->setAddressFreshness(0);
    QStringList hashes;
    for (int i = 0; i < 4; ++i)
        hashes << m_f.blobs->add(QByteArray("waits long ") + QByteArray::number(i));
    m_f.blobs->setHoldTransfers(true);
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const QString& hash : hashes)
        spies << std::make_shared<QSignalSpy>(download(hash)->asQObject(), SIGNAL(finished(QString)));
    // All four addresses are fetched up front, but only three transfers start.
    QTRY_COMPARE_WITH_TIMEOUT(addressRequests(), 4, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 3, 30000);
    // The fourth's address has aged while it waited: its slot asks for it again.
    QVERIFY(m_f.blobs->releaseOne());
    // The fifth lookup is the fourth blob's address being fetched again.
    QTRY_COMPARE_WITH_TIMEOUT(addressRequests(), 5, 30000);
    // With holding off, the rest are released and each download must finish exactly once.
    m_f.blobs->setHoldTransfers(false);
    while (m_f.blobs->releaseOne()) { }
    for (const auto& spy : spies)
        QTRY_COMPARE_WITH_TIMEOUT(spy->count(), 1, 30000);
    QCOMPARE(m_f.leftovers(), QStringList());
}

void tst_BlobDownloader::storedBlobNeedsNoTraffic()
{
    QString hash;
    // storeData puts the stored content's hash into hash.
    QVERIFY(m_f.storage->storeData("already here", hash));
    // Logged in or out, a blob already in storage finishes without any request.
    for (bool loggedIn : { true, false }) {
        m_f.api->setLoggedIn(loggedIn);
        std::unique_ptr<QObject> owner;
        BlobDownload* d = download(hash);
        QVERIFY(d);
        // The test owns the returned download and deletes it at the end of each pass.
        owner.reset(d->asQObject());
        QSignalSpy finished(d->asQObject(), SIGNAL(finished(QString)));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.at(0).at(0).toString(), hash);
    }
    QCOMPARE(m_f.fake->requests().size(), 0);
    // Not stored and logged out: nothing to do.
    QVERIFY(!download(m_f.blobs->add("elsewhere")));
    QCOMPARE(m_f.fake->requests().size(), 0);
}

void tst_BlobDownloader::metadataWithoutUrl_data()
{
    QTest::addColumn<int>("fault");
    // Both faults give metadata with no usable URL.
    QTest::newRow("{}") << int(FakeBlobs::Fault::NoUrl);
    QTest::newRow("empty url") << int(FakeBlobs::Fault::EmptyUrl);
}

void tst_BlobDownloader::metadataWithoutUrl()
{
    QFETCH(int, fault);
    const QString hash = m_f.blobs->add("content");
    m_f.blobs->setFault(hash, FakeBlobs::Fault(fault));
    BlobDownload* d = download(hash);
    QSignalSpy error(d->asQObject(), SIGNAL(error(QNetworkReply::NetworkError)));
    QVERIFY(error.wait(30000));
    // Ends with ProtocolFailure and no transfer. The second check also pins the error's numeric
    // value.
    QCOMPARE(error.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::ProtocolFailure);
    QCOMPARE(int(error.at(0).at(0).value<QNetworkReply::NetworkError>()), 399);
    QCOMPARE(m_f.blobs->transfers(), 0);
}

void tst_BlobDownloader::hostileTransfers_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("fetches");
    // succeeds means the blob ends stored; fetches means a transfer reached the blob server. Byte
    // faults and a redirect to http fetch but still fail, http and file URLs are refused before
    // any fetch, and a redirect to https is followed.
    QTest::newRow("wrong bytes") << int(FakeBlobs::Fault::WrongBytes) << false << true;
    QTest::newRow("short bytes") << int(FakeBlobs::Fault::ShortBytes) << false << true;
    QTest::newRow("302 to http") << int(FakeBlobs::Fault::RedirectToHttp) << false << true;
    QTest::newRow("http url") << int(FakeBlobs::Fault::HttpUrl) << false << false;
    QTest::newRow("file url") << int(FakeBlobs::Fault::FileUrl) << false << false;
    QTest::newRow("302 to https") << int(FakeBlobs::Fault::RedirectToHttps) << true << true;
}

void tst_BlobDownloader::hostileTransfers()
{
    QFETCH(int, fault);
    QFETCH(bool, succeeds);
    QFETCH(bool, fetches);
    const QByteArray content(300 * 1024, 'b');
    const QString hash = m_f.blobs->add(content);
    // A local file with exactly the blob's bytes: reading it would pass every check.
    const QString local = m_f.dir->filePath(QStringLiteral("local.pdf"));
    {
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The faults that need a target are given the local file's path.
    m_f.blobs->setFault(hash, FakeBlobs::Fault(fault), local);
    BlobDownload* d = download(hash);
    QSignalSpy finished(d->asQObject(), SIGNAL(finished(QString)));
    QSignalSpy error(d->asQObject(), SIGNAL(error(QNetworkReply::NetworkError)));
    // Waits for exactly one outcome, finished or error.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count() + error.count(), 1, 30000);
    QCOMPARE(finished.count(), succeeds ? 1 : 0);
    QCOMPARE(m_f.storage->fileInfo(hash).exists(), succeeds);
    // A failed blob leaves nothing behind, neither in storage nor among the leftovers.
    QCOMPARE(m_f.leftovers(), QStringList());
    QCOMPARE(m_f.blobs->fetchOrder().size() > 0, fetches);
    // Other schemes are refused before any connection is made.
    if (!succeeds && !fetches) {
        QCOMPARE(error.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::ProtocolUnknownError);
        QCOMPARE(m_f.log->matching(QStringLiteral("ERROR Refusing to download blob")).size(), 1);
    }
    // The attempt must leave the local file in place.
    QVERIFY(QFile::exists(local));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_f.log->matching(QStringLiteral("All blob downloads complete, queue empty.")).size(), 1, 30000);
}

void tst_BlobDownloader::stallEndsAndFreesItsSlot()
{
    // A small stall limit, so the stalled transfers end quickly.
    m_downloader->setStallLimit(300);
    QStringList stalled;
    // Three stalled blobs fill every slot. The fourth can finish only after the stalls end and
    // free their slots.
    for (int i = 0; i < 3; ++i) {
        stalled << m_f.blobs->add(QByteArray("stalled ") + QByteArray::number(i));
        m_f.blobs->setFault(stalled.last(), FakeBlobs::Fault::Stall);
    }
    const QString waiting = m_f.blobs->add("waits for a slot");
    QList<std::shared_ptr<QSignalSpy>> errors;
    for (const QString& hash : stalled)
        errors << std::make_shared<QSignalSpy>(
            download(hash)->asQObject(), SIGNAL(error(QNetworkReply::NetworkError)));
    QSignalSpy finished(download(waiting)->asQObject(), SIGNAL(finished(QString)));
    // A longer wait, since this download queues behind all three stalls.
    QVERIFY(finished.wait(60000));
    for (const auto& error : errors) {
        QTRY_COMPARE_WITH_TIMEOUT(error->count(), 1, 30000);
        // Each stalled download ends with TimeoutError and stores nothing.
        QCOMPARE(error->at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::TimeoutError);
    }
    QVERIFY(!m_f.storage->fileInfo(stalled.at(0)).exists());
    QCOMPARE(m_f.leftovers(), QStringList());
}

void tst_BlobDownloader::malformedNamesAreRefused()
{
    const QString hash = m_f.blobs->add("named");
    // Each of these is refused without any request: a path-like name, an upper-case hash, a path
    // as the extension, an empty extension, and a 17-character extension.
    QVERIFY(!download(QStringLiteral("../x")));
    QVERIFY(!download(hash.toUpper()));
    QVERIFY(!download(hash, QStringLiteral("../pdf")));
    QVERIFY(!download(hash, QString()));
    QVERIFY(!download(hash, QStringLiteral("a").repeated(17)));
    QCOMPARE(m_f.fake->requests().size(), 0);
    // A short extension with a digit is accepted and kept as the stored suffix.
    BlobDownload* d = download(hash, QStringLiteral("tar7"));
    QVERIFY(d);
    QSignalSpy finished(d->asQObject(), SIGNAL(finished(QString)));
    QVERIFY(finished.wait(30000));
    QCOMPARE(m_f.storage->fileInfo(hash).suffix(), QStringLiteral("tar7"));
}

void tst_BlobDownloader::laterBlobsReuseTheConnection()
{
    // A loaded machine must not see the kept connection closed for idleness between two blobs.
    m_f.fake->setIdleTimeout(10 * 60 * 1000);
    QStringList hashes;
    for (int i = 0; i < 4; ++i)
        hashes << m_f.blobs->add(QByteArray("reused ") + QByteArray::number(i));
    // The connection count after the first blob; later blobs must not raise it.
    int connectionsAfterFirst = 0;
    for (const QString& hash : hashes) {
        std::unique_ptr<QObject> owner(download(hash)->asQObject());
        QSignalSpy finished(owner.get(), SIGNAL(finished(QString)));
        QVERIFY(finished.wait(30000));
        if (!connectionsAfterFirst)
            connectionsAfterFirst = m_f.fake->connectionCount();
    }
    QCOMPARE(m_f.fake->connectionCount(), connectionsAfterFirst);

    // A download deleted in mid-transfer takes its reply off the shared manager.
    m_f.blobs->setHoldTransfers(true);
    BlobDownload* held = download(m_f.blobs->add("deleted while it arrives"));
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 1, 30000);
    // Deleting the download's QObject in mid-transfer must remove its reply from the thread's
    // shared network manager.
    delete held->asQObject();
    QTRY_VERIFY_WITH_TIMEOUT(
        vaj::threadNetworkAccessManager()->findChildren<QNetworkReply*>().isEmpty(), 30000);
    QCOMPARE(m_f.leftovers(), QStringList());
}

// The stop ends the sync thread without running the deletes its objects post: a signed request
// under way must go with its download at once.
void tst_BlobDownloader::downloadGoneReleasesItsRequestAtOnce()
{
    // Wraps the account client and counts the replies handed out and those still alive.
    vaj::test::RecordingOAuth2Client recorder(m_f.client.get(), m_f.fake->origin());
    m_downloader = std::make_unique<BlobDownloaderImpl>(m_f.storage.get(), &recorder, m_f.log, nullptr);
    QVERIFY(download(m_f.blobs->add("gone")));
    // Waits until a signed request is under way.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.handedOut(), 1, 30000);
    // Destroying the downloader must leave no live reply at once, without the event loop running.
    m_downloader.reset();
    QCOMPARE(recorder.liveReplies(), 0);
}

void tst_BlobDownloader::signOutEndsTheWaitingDownloadsWithoutRequests()
{
    QStringList hashes;
    // Ten downloads: three transfer, three more hold addresses, and four wait with none.
    for (int i = 0; i < 10; ++i)
        hashes << m_f.blobs->add(QByteArray("queued ") + QByteArray::number(i));
    m_f.blobs->setHoldTransfers(true);
    QList<std::shared_ptr<QSignalSpy>> finished, failed;
    for (const QString& hash : hashes) {
        BlobDownload* d = download(hash);
        QVERIFY(d);
        finished << std::make_shared<QSignalSpy>(d->asQObject(), SIGNAL(finished(QString)));
        failed << std::make_shared<QSignalSpy>(d->asQObject(), SIGNAL(error(QNetworkReply::NetworkError)));
    }
    // Three transfers under way, the next three with their addresses.
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 3, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(addressRequests(), 6, 30000);

    // Signed out as the account client's logout does: no credentials, no token.
    const auto nothing = QSharedPointer<QSettings>::create(
        m_f.dir->filePath(QStringLiteral("signed-out.ini")), QSettings::IniFormat);
    m_f.client->loadSettings(nothing);
    m_f.client->invalidateAccessToken(m_f.client->token().accessToken);
    m_f.api->setLoggedIn(false);
    // Released only after sign-out, so the results show which downloads can still go ahead.
    m_f.blobs->setHoldTransfers(false);
    while (m_f.blobs->releaseOne()) { }

    for (int i = 0; i < hashes.size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(finished.at(i)->count() + failed.at(i)->count(), 1, 30000);
    // Those whose address was at hand are fetched; the others end without asking.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(finished.at(i)->count(), 1);
    for (int i = 6; i < hashes.size(); ++i) {
        // The four without an address fail with AuthenticationRequiredError.
        QCOMPARE(failed.at(i)->count(), 1);
        QCOMPARE(failed.at(i)->at(0).at(0).value<QNetworkReply::NetworkError>(),
            QNetworkReply::AuthenticationRequiredError);
    }
    // No address was requested after sign-out.
    QCOMPARE(addressRequests(), 6);
    // Ending the waiting downloads must not log missing credentials or any error.
    QVERIFY2(m_f.log->matching(QStringLiteral("No client credentials set")).isEmpty(),
        qPrintable(m_f.log->matching(QStringLiteral("No client credentials set")).join('\n')));
    QVERIFY2(m_f.log->matching(QStringLiteral("ERROR")).isEmpty(),
        qPrintable(m_f.log->matching(QStringLiteral("ERROR")).join('\n')));
    QCOMPARE(m_f.leftovers(), QStringList());
}

QTEST_GUILESS_MAIN(tst_BlobDownloader)
#include "tst_blobdownloader.moc"
