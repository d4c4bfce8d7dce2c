// Blob uploads against the fake blob server: two at a time, with the headers handed out, only
// over https, and never stuck behind a dead queue entry or a silent server.
#include "blobfixture.h"
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "util/network/threadnetworkaccess.h"

#include <QNetworkAccessManager>

using vaj::network::BlobUploaderImpl;
using vaj::network::sync::BlobUpload;
using vaj::test::FakeBlobs;

// `init` builds a new fixture and uploader before every test function, so no upload, file or fake
// state carries over between tests.
class tst_BlobUploader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_f.valid(), "the openssl tool makes the test certificates"); }
    void init();
    void cleanup();
    void twoAtOnceWithTheHeadersHandedOut();
    void refusedUploadsHoldNoSlot();
    void hostileServers_data();
    void hostileServers();
    void deadHeadOfQueueStallsNothing();
    void fileChangedDuringUploadIsRefused();
    void eventReplyHandsBackItsCommand();
    void laterBlobsReuseTheConnection();
    void uploadGoneReleasesItsRequestAtOnce();

private:
    // A file of that content in the test folder, and its hash.
    QFileInfo makeFile(const QString& name, const QByteArray& content, QString* hash)
    {
        const QString path = m_f.dir->filePath(name);
        QFile file(path);
        // On a failed open or a short write this returns an empty QFileInfo and leaves `*hash`
        // untouched; otherwise the hash is the lowercase hex SHA-512 of exactly the bytes written.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QFileInfo();
        *hash = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha512).toHex());
        return QFileInfo(path);
    }

    BlobFixture m_f;
    std::unique_ptr<BlobUploaderImpl> m_uploader;
};

void tst_BlobUploader::init()
{
    m_f.init();
    vaj::network::sync::SyncDependencies dependencies;
    dependencies.oauthClient = m_f.api.get();
    dependencies.logger = m_f.log;
    // The uploader reaches the server through the fixture's forwarding client `m_f.api`.
    m_uploader = std::make_unique<BlobUploaderImpl>(dependencies, nullptr);
}

void tst_BlobUploader::cleanup()
{
    // The uploader is destroyed before the fake's refusals are checked, and the fake's own message
    // becomes the failure text.
    m_uploader.reset();
    QByteArray message;
    QVERIFY2(m_f.fake->expectNoRefusals(&message), message.constData());
}

void tst_BlobUploader::twoAtOnceWithTheHeadersHandedOut()
{
    // Held transfers stay open at the fake until released, so the test can see how many run at
    // once.
    m_f.blobs->setHoldTransfers(true);
    QList<std::shared_ptr<QSignalSpy>> finished;
    QStringList hashes;
    // The three files are 200000, 200001 and 200002 bytes of 'a', 'b' and 'c'. Each has its own
    // hash and size.
    for (int i = 0; i < 3; ++i) {
        QString hash;
        const QFileInfo file
            = makeFile(QStringLiteral("file%1.pdf").arg(i), QByteArray(200000 + i, char('a' + i)), &hash);
        hashes << hash;
        finished << std::make_shared<QSignalSpy>(
            m_uploader->upload(file, hash)->asQObject(), SIGNAL(finished()));
    }
    // Three uploads are queued but only two reach the fake; `transfers()` confirms the third has
    // not even started.
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 2, 30000);
    QCOMPARE(m_f.blobs->transfers(), 2);
    // Releasing one frees a slot, and only then does the third upload start, bringing
    // `transfers()` to 3.
    QVERIFY(m_f.blobs->releaseOne());
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->transfers(), 3, 30000);
    QVERIFY(m_f.blobs->releaseOne() && m_f.blobs->releaseOne());
    for (const auto& spy : finished)
        QTRY_COMPARE_WITH_TIMEOUT(spy->count(), 1, 30000);
    // The peak over the whole run is two, not just at the moment counted above.
    QCOMPARE(m_f.blobs->maxConcurrentTransfers(), 2);
    // The fake keeps only bodies of the right hash that carried its headers.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_f.blobs->content(hashes.at(i)), QByteArray(200000 + i, char('a' + i)));
}

void tst_BlobUploader::refusedUploadsHoldNoSlot()
{
    QString hash;
    const QFileInfo file = makeFile(QStringLiteral("real.pdf"), "real", &hash);
    // The first two are refused for a missing file and for the hash "../x"; the third is refused
    // by an uploader built with empty dependencies, so it has no OAuth client.
    QList<BlobUpload*> refused { m_uploader->upload(
                                     QFileInfo(m_f.dir->filePath(QStringLiteral("missing.pdf"))), hash),
        m_uploader->upload(file, QStringLiteral("../x")) };
    BlobUploaderImpl withoutClient({}, nullptr);
    refused << withoutClient.upload(file, hash);
    QList<std::shared_ptr<QSignalSpy>> errors;
    for (BlobUpload* upload : refused) {
        // A refused upload still returns an object, and it reports through `error()` later rather
        // than through a null return.
        QVERIFY(upload);
        errors << std::make_shared<QSignalSpy>(upload->asQObject(), SIGNAL(error()));
    }
    for (const auto& error : errors)
        QTRY_COMPARE_WITH_TIMEOUT(error->count(), 1, 30000);
    QVERIFY(!m_f.log->matching(QStringLiteral("ERROR File to upload does not exist: ")).isEmpty());
    // The two slots are free.
    QString second;
    const QFileInfo other = makeFile(QStringLiteral("other.pdf"), "other", &second);
    QSignalSpy first(m_uploader->upload(file, hash)->asQObject(), SIGNAL(finished()));
    QSignalSpy next(m_uploader->upload(other, second)->asQObject(), SIGNAL(finished()));
    // Holding is turned on after both uploads have started, so reaching two held transfers shows
    // both real uploads got slots despite the three refusals.
    m_f.blobs->setHoldTransfers(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 2, 30000);
    m_f.blobs->setHoldTransfers(false);
    QVERIFY(m_f.blobs->releaseOne() && m_f.blobs->releaseOne());
    QVERIFY(first.count() == 1 || first.wait(30000));
    QVERIFY(next.count() == 1 || next.wait(30000));
    // Exactly two PUTs prove none of the three refused uploads sent a request.
    QCOMPARE(m_f.fake->requestCount("PUT", QStringLiteral("/blobs/.*")), 2);
}

void tst_BlobUploader::hostileServers_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("url without headers") << int(FakeBlobs::Fault::UrlWithoutHeaders);
    QTest::newRow("file url") << int(FakeBlobs::Fault::FileUrl);
    QTest::newRow("stall") << int(FakeBlobs::Fault::Stall);
}

void tst_BlobUploader::hostileServers()
{
    QFETCH(int, fault);
    // A short stall limit lets the Stall row end in `error()` well inside the 30-second wait.
    m_uploader->setStallLimit(300);
    QString hash;
    const QFileInfo file = makeFile(QStringLiteral("upload.pdf"), "to be sent", &hash);
    // A file the server's URL points at: an upload must never overwrite it.
    const QString victim = m_f.dir->filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("keep me") == 7);
    }
    // The fault for this hash makes the fake answer with a URL aimed at `victim`, or with a
    // transfer that never progresses.
    m_f.blobs->setFault(hash, FakeBlobs::Fault(fault), victim);
    BlobUpload* upload = m_uploader->upload(file, hash);
    QSignalSpy error(upload->asQObject(), SIGNAL(error()));
    QSignalSpy finished(upload->asQObject(), SIGNAL(finished()));
    QVERIFY(error.wait(30000));
    QCOMPARE(finished.count(), 0);
    QVERIFY(upload->isFinished() && !upload->isRunning());
    QFile f(victim);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
    // Only the Stall row gets as far as a transfer; the URL faults are refused before any body is
    // sent.
    QCOMPARE(m_f.blobs->transfers(), fault == int(FakeBlobs::Fault::Stall) ? 1 : 0);
}

void tst_BlobUploader::deadHeadOfQueueStallsNothing()
{
    m_f.blobs->setHoldTransfers(true);
    QList<BlobUpload*> uploads;
    // Uploads 0 and 1 take the two slots, so 2 and 3 wait in the queue with 2 at its head.
    for (int i = 0; i < 4; ++i) {
        QString hash;
        const QFileInfo file
            = makeFile(QStringLiteral("queued%1.pdf").arg(i), QByteArray("queued ") + char('0' + i), &hash);
        uploads << m_uploader->upload(file, hash);
    }
    // The head of the queue goes before its turn.
    delete uploads.at(2)->asQObject();
    QSignalSpy last(uploads.at(3)->asQObject(), SIGNAL(finished()));
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 2, 30000);
    // Freeing a slot must start upload 3, passing over the deleted entry; held transfers return to
    // two only if it does.
    QVERIFY(m_f.blobs->releaseOne());
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 2, 30000);
    while (m_f.blobs->releaseOne()) { }
    QVERIFY(last.count() == 1 || last.wait(30000));
    // Three transfers: uploads 0, 1 and 3.
    QCOMPARE(m_f.blobs->transfers(), 3);
}

void tst_BlobUploader::fileChangedDuringUploadIsRefused()
{
    QString hash;
    const QFileInfo file = makeFile(QStringLiteral("changing.pdf"), "first words", &hash);
    BlobUpload* upload = m_uploader->upload(file, hash);
    QSignalSpy error(upload->asQObject(), SIGNAL(error()));
    {
        QFile f(file.filePath());
        // "first words" and "other words" are both 11 bytes, so the file keeps its size while its
        // content changes.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("other words") == 11);
    }
    QVERIFY(error.wait(30000));
    // `takeRefusals()` also empties the fake's record, so `cleanup()`'s `expectNoRefusals` check
    // still passes.
    QCOMPARE(m_f.fake->takeRefusals().size(), 1);
    QVERIFY(!m_f.blobs->holds(hash));
}

void tst_BlobUploader::eventReplyHandsBackItsCommand()
{
    QString hash;
    const QFileInfo file = makeFile(QStringLiteral("command.pdf"), "with a command", &hash);
    const QJsonObject command { { QStringLiteral("_type"), QStringLiteral("document/create") },
        { QStringLiteral("blob"), hash } };
    BlobUploadingEventProcessingReply reply(command, hash, file, m_uploader.get(), nullptr);
    QSignalSpy finished(&reply, &BlobUploadingEventProcessingReply::finished);
    reply.start();
    QVERIFY(finished.wait(30000));
    // `finished` carries back the same command object the reply was built with.
    QCOMPARE(finished.at(0).at(0).toJsonObject(), command);
    QVERIFY(m_f.blobs->holds(hash));

    // A reply with no uploader must still end, and it ends with an `error` signal.
    BlobUploadingEventProcessingReply orphan(command, hash, file, nullptr, nullptr);
    QSignalSpy error(&orphan, &BlobUploadingEventProcessingReply::error);
    orphan.start();
    // `start()` does not emit the error synchronously; it arrives later through the event loop.
    QCOMPARE(error.count(), 0);
    QVERIFY(error.wait(30000));
    QCOMPARE(error.at(0).at(0).toString(), QStringLiteral("Missing blob uploader dependency"));
}

void tst_BlobUploader::laterBlobsReuseTheConnection()
{
    // A loaded machine must not see the kept connection closed for idleness between two blobs.
    m_f.fake->setIdleTimeout(10 * 60 * 1000);
    int connectionsAfterFirst = 0;
    for (int i = 0; i < 4; ++i) {
        QString hash;
        const QFileInfo file = makeFile(
            QStringLiteral("reused%1").arg(i), QByteArray("reused ") + QByteArray::number(i), &hash);
        // Owning the QObject deletes each upload at the end of its iteration, before the next blob
        // starts.
        std::unique_ptr<QObject> owner(m_uploader->upload(file, hash)->asQObject());
        QSignalSpy finished(owner.get(), SIGNAL(finished()));
        QVERIFY(finished.wait(30000));
        QVERIFY(m_f.blobs->holds(hash));
        // The count is taken after the first blob, when the connection exists; later blobs must
        // add none.
        if (!connectionsAfterFirst)
            connectionsAfterFirst = m_f.fake->connectionCount();
    }
    QCOMPARE(m_f.fake->connectionCount(), connectionsAfterFirst);

    // An upload deleted in mid-transfer takes its reply off the shared manager.
    m_f.blobs->setHoldTransfers(true);
    QString hash;
    const QFileInfo file = makeFile(QStringLiteral("deleted"), "deleted while it is sent", &hash);
    BlobUpload* held = m_uploader->upload(file, hash);
    QTRY_COMPARE_WITH_TIMEOUT(m_f.blobs->heldTransfers(), 1, 30000);
    delete held->asQObject();
    // Deleting the held upload must remove its QNetworkReply children from the thread's shared
    // manager.
    QTRY_VERIFY_WITH_TIMEOUT(
        vaj::threadNetworkAccessManager()->findChildren<QNetworkReply*>().isEmpty(), 30000);
}

// The stop ends the sync thread without running the deletes its objects post: a signed request
// under way must go with its upload at once.
void tst_BlobUploader::uploadGoneReleasesItsRequestAtOnce()
{
    vaj::test::RecordingOAuth2Client recorder(m_f.client.get(), m_f.fake->origin());
    vaj::network::sync::SyncDependencies throughRecorder;
    throughRecorder.oauthClient = &recorder;
    throughRecorder.logger = m_f.log;
    // The uploader is replaced so that its signed requests pass through `recorder`, which counts
    // handed-out and live replies.
    m_uploader = std::make_unique<BlobUploaderImpl>(throughRecorder, nullptr);
    QString hash;
    m_uploader->upload(makeFile(QStringLiteral("gone.pdf"), "gone", &hash), hash);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.handedOut(), 1, 30000);
    // No event-loop turn separates the reset from the check, so the live reply must be released
    // within the uploader's destruction.
    m_uploader.reset();
    QCOMPARE(recorder.liveReplies(), 0);
}

QTEST_GUILESS_MAIN(tst_BlobUploader)
#include "tst_blobuploader.moc"
