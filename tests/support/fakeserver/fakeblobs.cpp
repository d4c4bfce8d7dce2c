/*
 * Serves blobs held in memory, keyed by the lower-case hex SHA-512 of their content, over four
 * routes the constructor adds to the server. Two signed routes answer with a JSON transfer URL,
 * and two plain routes move the bytes. A client first asks "/blobs/<hash>" for a URL, then fetches
 * from "/transfer/<hash>" or puts to "/upload/<hash>" with the headers it was handed. Faults set
 * per hash bend either the description or the transfer. Most transfers pass through hold(), which
 * counts them and answers now, on releaseOne(), or never; stall-all transfers skip it.
 */
#include "fakeblobs.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace vaj::test {

namespace {

// Any segment without a slash or query mark matches, so a segment that is no hash still reaches
// the handlers, which refuse it with 400.
const QString hashPattern = QStringLiteral("[^/?]+");

QString sha512(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha512).toHex());
}

// Only exactly 128 lower-case hex digits pass, the length of a SHA-512 digest in hex; toHex yields
// lower case, so every hash made by sha512 passes.
bool isHash(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{128}$"));
    return hex.match(text).hasMatch();
}

// Takes everything after the last slash: "/blobs/ab12" gives "ab12". With no slash, lastIndexOf
// gives -1, so the whole path is returned.
QString lastSegment(const HttpRequest& request)
{
    const QByteArray path = request.path();
    return QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

// The upload token is a fresh UUID for each instance, and upload() compares the header against it.
FakeBlobs::FakeBlobs(FakeServer* server)
    : QObject(server)
    , m_server(server)
    , m_uploadToken(QUuid::createUuid().toByteArray(QUuid::WithoutBraces))
{
    using namespace std::placeholders;
    server->addApiRoute("GET", QStringLiteral("/blobs/") + hashPattern,
        [this](const FakeServer::SignedRequest& r, const FakeServer::Respond& respond) {
            describeDownload(r, respond);
        });
    server->addApiRoute("PUT", QStringLiteral("/blobs/") + hashPattern,
        [this](const FakeServer::SignedRequest& r, const FakeServer::Respond& respond) {
            describeUpload(r, respond);
        });
    server->addRoute("GET", QStringLiteral("/transfer/") + hashPattern,
        [this](const HttpRequest& r, const FakeServer::Respond& respond) { transfer(r, respond); });
    server->addRoute("PUT", QStringLiteral("/upload/") + hashPattern,
        [this](const HttpRequest& r, const FakeServer::Respond& respond) { upload(r, respond); });
}

// Adding the same content twice leaves one entry under the same hash.
QString FakeBlobs::add(const QByteArray& content)
{
    const QString hash = sha512(content);
    m_blobs.insert(hash, content);
    return hash;
}

// A later call for the same hash replaces both the fault and the file path.
void FakeBlobs::setFault(const QString& hash, Fault fault, const QString& filePath)
{
    m_faults.insert(hash, fault);
    m_filePaths.insert(hash, filePath);
}

void FakeBlobs::describeDownload(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    const QString hash = lastSegment(request.http);
    if (!isHash(hash)) {
        m_server->refuse(
            request.http, respond, 400, QStringLiteral("bad_request"), QStringLiteral("not a blob hash"));
        return;
    }
    // Unlike a malformed hash, an unknown one is answered with a 404 JSON error directly rather
    // than through refuse().
    if (!m_blobs.contains(hash)) {
        respond(FakeServer::jsonError(404, QStringLiteral("not_found"), QStringLiteral("no such blob")));
        return;
    }
    QString url = m_server->origin() + QStringLiteral("/transfer/") + hash;
    // A hash without a fault gives a default-constructed Fault, which is None, so the plain URL is
    // kept.
    switch (m_faults.value(hash)) {
    case Fault::HttpUrl:
        url.replace(QStringLiteral("https:"), QStringLiteral("http:"));
        break;
    case Fault::FileUrl:
        url = QStringLiteral("file://") + m_filePaths.value(hash);
        break;
    default:
        break;
    }
    QJsonObject body { { QStringLiteral("url"), url } };
    // NoUrl sends an empty object, while EmptyUrl keeps the "url" key with an empty string, so a
    // client meets both a missing URL and a blank one.
    if (m_faults.value(hash) == Fault::NoUrl)
        body = QJsonObject();
    else if (m_faults.value(hash) == Fault::EmptyUrl)
        body.insert(QStringLiteral("url"), QString());
    respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// The hash is recorded before it is checked, so refused hashes appear in uploadedHashes too; an
// upload URL is handed out whether or not the blob is already held.
void FakeBlobs::describeUpload(const FakeServer::SignedRequest& request, const FakeServer::Respond& respond)
{
    const QString hash = lastSegment(request.http);
    m_uploadedHashes << hash;
    if (!isHash(hash)) {
        m_server->refuse(
            request.http, respond, 400, QStringLiteral("bad_request"), QStringLiteral("not a blob hash"));
        return;
    }
    QJsonObject body;
    const Fault fault = m_faults.value(hash);
    body.insert(QStringLiteral("url"),
        fault == Fault::FileUrl ? QStringLiteral("file://") + m_filePaths.value(hash)
                                : m_server->origin() + QStringLiteral("/upload/") + hash);
    // Without "headers", a client that sends only what it was handed fails the header check in
    // upload().
    if (fault != Fault::UrlWithoutHeaders) {
        body.insert(QStringLiteral("headers"),
            QJsonObject { { QStringLiteral("X-Upload-Token"), QString::fromLatin1(m_uploadToken) },
                { QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream") } });
    }
    respond(FakeServer::json(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

// The hash joins fetchOrder before the existence check, so fetches of unknown blobs are listed
// too.
void FakeBlobs::transfer(const HttpRequest& request, const FakeServer::Respond& respond)
{
    const QString hash = lastSegment(request);
    m_fetchOrder << hash;
    if (!m_blobs.contains(hash)) {
        m_server->refuse(request, respond, 404, QStringLiteral("not_found"), QStringLiteral("no such blob"));
        return;
    }
    FakeServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.body = m_blobs.value(hash);
    // This path bypasses hold(), so it counts the transfer itself and leaves m_concurrent
    // untouched. A 10-byte blob stalls after 5 bytes.
    if (m_stallAll) {
        ++m_stalledDownloads;
        ++m_transfers;
        reply.stallAfterBytes = reply.body.size() / 2;
        respond(reply);
        return;
    }
    const Fault fault = m_faults.value(hash);
    switch (fault) {
    case Fault::WrongBytes:
        reply.body[0] = char(reply.body.at(0) ^ 0x01);
        break;
    case Fault::ShortBytes:
        reply.body.chop(1);
        break;
    case Fault::RedirectToHttp:
    case Fault::RedirectToHttps: {
        // The 302 carries an empty body and a Location header naming this same transfer URL, with
        // the scheme lowered to http for RedirectToHttp.
        reply.status = 302;
        reply.body.clear();
        QString location = m_server->origin() + QStringLiteral("/transfer/") + hash;
        if (fault == Fault::RedirectToHttp)
            location.replace(QStringLiteral("https:"), QStringLiteral("http:"));
        reply.headers = "Location: " + location.toLatin1() + "\r\n";
        // The redirect's target serves the blob itself.
        m_faults.remove(hash);
        break;
    }
    default:
        break;
    }
    // A Stall fault passes forEver, so its respond is kept and never called.
    hold(respond, reply, fault == Fault::Stall);
}

// Three checks run in order: the hash form, the two headers handed out, then the body's SHA-512
// against the hash. The first that fails answers 400, and nothing is stored.
void FakeBlobs::upload(const HttpRequest& request, const FakeServer::Respond& respond)
{
    const QString hash = lastSegment(request);
    m_uploadedHashes << hash;
    if (!isHash(hash)) {
        m_server->refuse(
            request, respond, 400, QStringLiteral("bad_request"), QStringLiteral("not a blob hash"));
        return;
    }
    if (request.header("X-Upload-Token") != m_uploadToken
        || request.header("Content-Type") != "application/octet-stream") {
        m_server->refuse(request, respond, 400, QStringLiteral("bad_request"),
            QStringLiteral("upload without the headers handed out"));
        return;
    }
    if (sha512(request.body) != hash) {
        m_server->refuse(request, respond, 400, QStringLiteral("bad_request"),
            QStringLiteral("body does not match the hash"));
        return;
    }
    // Under stall-all, a valid body is not stored and the respond is kept without ever being
    // called.
    if (m_stallAll) {
        ++m_stalledUploads;
        ++m_transfers;
        m_stalled << respond;
        return;
    }
    // The blob is stored before any answer, so holds() is already true while the reply is held
    // back.
    m_blobs.insert(hash, request.body);
    FakeServer::Reply reply;
    reply.contentType.clear();
    hold(respond, reply, m_faults.value(hash) == Fault::Stall);
}

// m_concurrent rises here and falls only in answer(), so stalled transfers stay counted as
// concurrent. The signal fires before any answer, letting a test act while the client waits.
void FakeBlobs::hold(const FakeServer::Respond& respond, const FakeServer::Reply& reply, bool forEver)
{
    ++m_transfers;
    ++m_concurrent;
    // Three transfers held before any release leave m_maxConcurrent at 3, even after all are
    // answered.
    m_maxConcurrent = qMax(m_maxConcurrent, m_concurrent);
    Q_EMIT transferReceived();
    if (forEver)
        m_stalled << respond;
    else if (m_hold)
        m_held << qMakePair(respond, reply);
    else
        answer(respond, reply);
}

// Releases in arrival order, since held transfers are appended in hold() and taken from the front
// here.
bool FakeBlobs::releaseOne()
{
    if (m_held.isEmpty())
        return false;
    const auto held = m_held.takeFirst();
    answer(held.first, held.second);
    return true;
}

void FakeBlobs::answer(const FakeServer::Respond& respond, const FakeServer::Reply& reply)
{
    --m_concurrent;
    respond(reply);
}

} // namespace vaj::test
