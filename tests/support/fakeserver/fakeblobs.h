#pragma once

#include "tests/support/fakeserver/fakeserver.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace vaj::test {

// The blob server on a FakeServer: signed GET and PUT "/blobs/<hash>" hand out transfer URLs
// ("/transfer/<hash>" to fetch, "/upload/<hash>" with headers to send); a hash other than 128
// lower-case hex digits is refused. An upload must carry the headers handed out and a body whose
// SHA-512 is the hash, else it is refused and nothing kept. Transfers can be held back, and
// faults served on request.
class FakeBlobs : public QObject
{
    Q_OBJECT
public:
    enum class Fault {
        None,
        WrongBytes,
        ShortBytes,
        RedirectToHttp,
        RedirectToHttps,
        HttpUrl,
        FileUrl,
        Stall,
        UrlWithoutHeaders,
        NoUrl,
        EmptyUrl,
    };

    explicit FakeBlobs(FakeServer* server);

    // Makes the content a blob the server holds; returns its hash.
    QString add(const QByteArray& content);
    QByteArray content(const QString& hash) const { return m_blobs.value(hash); }
    bool holds(const QString& hash) const { return m_blobs.contains(hash); }
    // The fault served for that hash from now on (the file: URL points at filePath).
    void setFault(const QString& hash, Fault fault, const QString& filePath = QString());
    // While on, every transfer stalls, as a blob server in trouble does: a fetch gets its head and
    // half its bytes, then nothing; an upload is read whole, kept nowhere and never answered.
    // Each hangs until the client gives up.
    void setStallTransfers(bool stall) { m_stallAll = stall; }
    int stalledDownloads() const { return m_stalledDownloads; }
    int stalledUploads() const { return m_stalledUploads; }
    // While held, transfers wait for release(); a stall is held for ever.
    void setHoldTransfers(bool hold) { m_hold = hold; }
    // Answers the oldest held transfer; false when none waits.
    bool releaseOne();
    int heldTransfers() const { return m_held.size(); }
    int concurrentTransfers() const { return m_concurrent; }
    int maxConcurrentTransfers() const { return m_maxConcurrent; }
    // Transfers received (fetches and uploads), and the hashes fetched in order.
    int transfers() const { return m_transfers; }
    QStringList fetchOrder() const { return m_fetchOrder; }
    // Every hash an upload named (asked for or sent, refused ones too), in order.
    QStringList uploadedHashes() const { return m_uploadedHashes; }
    QByteArray uploadHeaderValue() const { return m_uploadToken; }

Q_SIGNALS:
    void transferReceived();

private:
    void describeDownload(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void describeUpload(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond);
    void transfer(const HttpRequest& request, const FakeServer::Respond& respond);
    void upload(const HttpRequest& request, const FakeServer::Respond& respond);
    void answer(const FakeServer::Respond& respond, const FakeServer::Reply& reply);
    // Counts the transfer and answers it now or when released.
    void hold(const FakeServer::Respond& respond, const FakeServer::Reply& reply, bool forEver);

    FakeServer* const m_server;
    QHash<QString, QByteArray> m_blobs;
    QHash<QString, Fault> m_faults;
    QHash<QString, QString> m_filePaths;
    QList<QPair<FakeServer::Respond, FakeServer::Reply>> m_held;
    QList<FakeServer::Respond> m_stalled;
    bool m_hold = false;
    bool m_stallAll = false;
    int m_stalledDownloads = 0;
    int m_stalledUploads = 0;
    int m_concurrent = 0;
    int m_maxConcurrent = 0;
    int m_transfers = 0;
    QStringList m_fetchOrder;
    QStringList m_uploadedHashes;
    const QByteArray m_uploadToken;
};

} // namespace vaj::test
