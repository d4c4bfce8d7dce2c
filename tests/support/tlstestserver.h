#pragma once

// A throwaway certificate authority and an HTTPS server on loopback for tests of clients that
// insist on https; the fake servers (tests/support/fakeserver/) are built on it. The CA is made at test time
// with the openssl tool and is trusted only by the QSslConfiguration the test hands to its client;
// certificate checks stay on.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <cctype>
#include <functional>
#include <memory>

namespace vaj::test {

class TestCertificates
{
public:
    // Makes a CA and a certificate for "localhost" and 127.0.0.1 signed by it. isValid() tells.
    TestCertificates()
    {
        if (!m_dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            return;
        const QString ext = path("server.ext");
        QFile extFile(ext);
        if (!extFile.open(QIODevice::WriteOnly))
            return;
        extFile.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                      "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        extFile.close();
        const QStringList ec { "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes" };
        const bool made = run(QStringList { "req", "-x509" } + ec
                              + QStringList { "-keyout", path("ca.key"), "-out", path("ca.crt"), "-days", "2",
                                  "-subj", "/CN=vaj test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                  "-addext", "keyUsage=critical,keyCertSign,cRLSign" })
            && run(QStringList { "req" } + ec
                + QStringList { "-keyout", path("server.key"), "-out", path("server.csr"), "-subj",
                    "/CN=localhost" })
            && run(
                { "x509", "-req", "-in", path("server.csr"), "-CA", path("ca.crt"), "-CAkey", path("ca.key"),
                    "-CAcreateserial", "-out", path("server.crt"), "-days", "2", "-extfile", ext });
        if (!made)
            return;
        m_ca = QSslCertificate::fromPath(path("ca.crt")).value(0);
        m_certificate = QSslCertificate::fromPath(path("server.crt")).value(0);
        QFile key(path("server.key"));
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(&key, QSsl::Ec);
    }

    bool isValid() const { return !m_ca.isNull() && !m_certificate.isNull() && !m_key.isNull(); }
    QSslCertificate ca() const { return m_ca; }
    QSslCertificate certificate() const { return m_certificate; }
    QSslKey key() const { return m_key; }
    // The CA certificate file, for a process that is told to trust it.
    QString caFile() const { return path("ca.crt"); }

    // A client configuration that trusts the test CA and nothing else, with verification on.
    QSslConfiguration clientConfiguration() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates({ m_ca });
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        return config;
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static bool run(const QStringList& args)
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), args);
        return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit
            && openssl.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QSslCertificate m_ca;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

// One HTTP request as the server received it.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent, still percent-encoded
    QByteArray version; // "HTTP/1.1" or "HTTP/1.0"
    QByteArray head; // request line and header lines
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray path() const
    {
        return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    }
    // The value of the header (names compare case-insensitively); empty when absent.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        }
        return QByteArray();
    }
    int headerCount(const QByteArray& name) const
    {
        int count = 0;
        for (const auto& h : headers)
            count += h.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return count;
    }
};

// An HTTPS server on loopback that keeps HTTP/1.1 connections open as a real server does: the
// requests on a connection are answered one after another and in order (pipelined ones wait
// their turn), each body read by its Content-Length; a connection closes after an answer to
// "Connection: close" or to HTTP/1.0 without keep-alive, after a framing error, and when no
// request came for the idle time. The handler answers at once or later (a held or a silent
// route). Requests are recorded as their raw head (request line and headers).
class TlsHttpServer : public QTcpServer
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        // Further header lines, each ending in "\r\n" (a "Location: ..." for redirects).
        QByteArray headers;
        // Drops the connection instead of answering.
        bool dropConnection = false;
        // Writes the body in pieces of this many bytes, one every trickleIntervalMs (a slow link).
        int trickleBytes = 0;
        int trickleIntervalMs = 0;
        // When 0 or more: writes the head and only this many bytes of the body, then nothing; the
        // connection hangs until the client gives up (a server stalled in mid-answer).
        int stallAfterBytes = -1;
    };
    using Handler = std::function<Reply(const QByteArray& head)>;
    using Respond = std::function<void(const Reply&)>;
    using RequestHandler = std::function<void(const HttpRequest&, const Respond&)>;
    // Told of a request refused for its framing, before any handler saw it.
    using FramingErrorHandler = std::function<void(int status, const QString& reason)>;

    // Answers every request with the reply made from its head.
    TlsHttpServer(const TestCertificates& certificates, Handler handler)
        : m_certificates(certificates)
    {
        m_handler = [handler = std::move(handler)](const HttpRequest& request, const Respond& respond) {
            respond(handler(request.head));
        };
        listen(QHostAddress::LocalHost);
    }

    // Hands every whole request (head and body) to the handler, which answers through respond.
    struct WholeRequests
    {
    };
    TlsHttpServer(const TestCertificates& certificates, WholeRequests, RequestHandler handler)
        : m_certificates(certificates)
        , m_handler(std::move(handler))
    {
        listen(QHostAddress::LocalHost);
    }

    QString origin() const { return QStringLiteral("https://localhost:%1").arg(serverPort()); }
    QList<QByteArray> requests;

    // The server's clock, which may run ahead of or behind the client's; every answer carries
    // it as its Date.
    void setClockOffset(qint64 msecs) { m_clockOffsetMs = msecs; }
    // A Date value sent instead of the clock's (one a client may fail to read); empty: the clock.
    void setDateHeader(const QByteArray& value) { m_dateHeader = value; }
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addMSecs(m_clockOffsetMs); }

    // How long a connection may wait for its next request before the server closes it; also for
    // the connections already open, whose idle time starts again.
    void setIdleTimeout(int msecs)
    {
        m_idleTimeoutMs = msecs;
        for (QObject* object : findChildren<QObject*>(Connection::name())) {
            auto* connection = static_cast<Connection*>(object);
            connection->idle.setInterval(msecs);
            if (connection->idle.isActive())
                connection->idle.start();
        }
    }
    void setFramingErrorHandler(FramingErrorHandler handler) { m_framingError = std::move(handler); }
    // Connections accepted so far (each one a TLS handshake).
    int connectionCount() const { return m_connectionCount; }

    static QByteArray reasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Status";
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        ++m_connectionCount;
        // Answers are written whole; Nagle's wait for an ACK would only delay them.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setLocalCertificate(m_certificates.certificate());
        socket->setPrivateKey(m_certificates.key());
        // A server asks no certificate of its clients, whatever the process default says.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        auto* connection = new Connection(socket);
        connection->idle.setSingleShot(true);
        connection->idle.setInterval(m_idleTimeoutMs);
        QObject::connect(&connection->idle, &QTimer::timeout, socket, [socket, connection] {
            // A handshake that a loaded machine makes slowly is no idle connection.
            if (connection->busy || connection->closing || socket->bytesAvailable() > 0
                || !socket->isEncrypted())
                return;
            connection->closing = true;
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, connection] {
            connection->buffer.append(socket->readAll());
            serve(socket, connection);
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QSslSocket::encrypted, &connection->idle, [connection] {
            if (!connection->busy && !connection->closing)
                connection->idle.start();
        });
        connection->idle.start();
        socket->startServerEncryption();
    }

private:
    // The state of one client connection, owned by its socket.
    struct Connection : QObject
    {
        explicit Connection(QObject* socket)
            : QObject(socket)
        {
            setObjectName(name());
        }
        static QString name() { return QStringLiteral("TlsHttpServer::Connection"); }
        QByteArray buffer;
        QTimer idle;
        bool busy = false; // a request is with the handler, its answer not yet written
        bool serving = false; // serve() is on the stack
        bool closing = false;
    };

    enum class Framing { Incomplete, Whole, Malformed };
    static constexpr int maxHeadSize = 64 * 1024;

    // Hands the buffered requests to the handler one at a time, each once the previous one is
    // answered.
    void serve(QSslSocket* socket, Connection* connection)
    {
        if (connection->serving)
            return;
        connection->serving = true;
        while (!connection->busy && !connection->closing) {
            HttpRequest request;
            int consumed = 0;
            int status = 0;
            QByteArray reason;
            const Framing framing = parse(connection->buffer, &request, &consumed, &status, &reason);
            if (framing == Framing::Incomplete)
                break;
            if (framing == Framing::Malformed) {
                refuseFraming(socket, connection, status, reason);
                break;
            }
            connection->buffer.remove(0, consumed);
            connection->busy = true;
            requests << request.head;
            const bool close = closesAfter(request);
            const bool head = request.method == "HEAD";
            auto answered = std::make_shared<bool>(false);
            QPointer<QSslSocket> target(socket);
            m_handler(request, [this, target, connection, close, head, answered](const Reply& reply) {
                if (!target || *answered)
                    return;
                *answered = true;
                connection->busy = false;
                if (reply.dropConnection) {
                    connection->closing = true;
                    target->abort();
                    return;
                }
                const auto finish = [this, target, connection, close] {
                    if (close) {
                        connection->closing = true;
                        target->disconnectFromHost();
                    } else if (!connection->serving) {
                        serve(target, connection);
                    }
                };
                if (reply.stallAfterBytes >= 0 && !head) {
                    connection->busy = true;
                    const QByteArray whole = answer(reply, close, false);
                    const int cut = int(qMin<qint64>(reply.stallAfterBytes, reply.body.size()));
                    target->write(whole.left(whole.size() - reply.body.size() + cut));
                    return;
                }
                if (reply.trickleBytes > 0 && !head) {
                    trickle(target, connection, reply, close, finish);
                    return;
                }
                write(target, reply, close, head);
                finish();
            });
        }
        connection->serving = false;
        if (connection->busy || connection->closing)
            connection->idle.stop();
        else
            connection->idle.start();
    }

    // Writes the head at once and the body piece by piece; the connection serves its next
    // request only after the last piece.
    void trickle(QSslSocket* socket, Connection* connection, const Reply& reply, bool close,
        const std::function<void()>& finish)
    {
        connection->busy = true;
        socket->write(answer(reply, close, true));
        auto* timer = new QTimer(connection);
        auto sent = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, connection, timer, reply, sent, finish] {
            socket->write(reply.body.mid(*sent, reply.trickleBytes));
            *sent += reply.trickleBytes;
            if (*sent < reply.body.size())
                return;
            timer->deleteLater();
            connection->busy = false;
            finish();
        });
        timer->start(reply.trickleIntervalMs);
    }

    void write(QSslSocket* socket, const Reply& reply, bool close, bool head) const
    {
        socket->write(answer(reply, close, head));
    }

    // The whole answer, or its head alone (with the body's length all the same).
    QByteArray answer(const Reply& reply, bool close, bool head) const
    {
        const QByteArray type
            = reply.contentType.isEmpty() ? QByteArray() : "Content-Type: " + reply.contentType + "\r\n";
        return ("HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
            + "\r\nDate: "
            + (m_dateHeader.isEmpty()
                    ? QLocale::c()
                          .toString(now(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                          .toLatin1()
                    : m_dateHeader)
            + "\r\n" + type + reply.headers + "Content-Length: " + QByteArray::number(reply.body.size())
            + "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n" + (head ? QByteArray() : reply.body));
    }

    void refuseFraming(QSslSocket* socket, Connection* connection, int status, const QByteArray& reason)
    {
        if (m_framingError)
            m_framingError(status, QString::fromLatin1(reason));
        Reply reply;
        reply.status = status;
        reply.contentType = "text/plain";
        reply.body = reason;
        write(socket, reply, true, false);
        connection->closing = true;
        socket->disconnectFromHost();
    }

    // HTTP/1.1 keeps the connection unless the client says "close"; HTTP/1.0 closes it unless the
    // client asks to keep it.
    static bool closesAfter(const HttpRequest& request)
    {
        bool close = false;
        bool keepAlive = false;
        for (const auto& header : request.headers) {
            if (header.first.compare("Connection", Qt::CaseInsensitive) != 0)
                continue;
            for (const QByteArray& option : header.second.split(',')) {
                close = close || option.trimmed().compare("close", Qt::CaseInsensitive) == 0;
                keepAlive = keepAlive || option.trimmed().compare("keep-alive", Qt::CaseInsensitive) == 0;
            }
        }
        return close || (request.version == "HTTP/1.0" && !keepAlive);
    }

    static bool isToken(const QByteArray& text)
    {
        static const QByteArray extra = "!#$%&'*+-.^_`|~";
        for (const char c : text) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && !extra.contains(c))
                return false;
        }
        return !text.isEmpty();
    }

    // Takes the first request off the buffer as a strict server reads it; *consumed is its
    // length in the buffer. On Malformed, *status and *reason say what a real server answers.
    static Framing parse(
        const QByteArray& buffer, HttpRequest* request, int* consumed, int* status, QByteArray* reason)
    {
        const auto malformed = [&](int code, const QByteArray& why) {
            *status = code;
            *reason = why;
            return Framing::Malformed;
        };
        const int end = buffer.indexOf("\r\n\r\n");
        if ((end < 0 && buffer.size() > maxHeadSize) || end > maxHeadSize)
            return malformed(431, "request head too large");
        if (end < 0)
            return Framing::Incomplete;
        request->head = buffer.left(end);
        QList<QByteArray> lines;
        for (int from = 0; from <= end;) {
            const int lineEnd = buffer.indexOf("\r\n", from);
            lines << buffer.mid(from, lineEnd - from);
            from = lineEnd + 2;
        }
        for (const QByteArray& line : qAsConst(lines)) {
            if (line.contains('\r') || line.contains('\n') || line.contains('\0'))
                return malformed(400, "bare line break in the request head");
        }
        const QList<QByteArray> requestLine = lines.value(0).split(' ');
        if (requestLine.size() != 3 || !isToken(requestLine.at(0)) || !requestLine.at(1).startsWith('/'))
            return malformed(400, "malformed request line");
        request->method = requestLine.at(0);
        request->target = requestLine.at(1);
        request->version = requestLine.at(2);
        if (request->version != "HTTP/1.1" && request->version != "HTTP/1.0")
            return malformed(505, "HTTP version not supported");
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            const int colon = line.indexOf(':');
            if (colon <= 0 || !isToken(line.left(colon)))
                return malformed(400, "malformed header line");
            request->headers << qMakePair(line.left(colon), line.mid(colon + 1).trimmed());
        }
        if (request->version == "HTTP/1.1" && request->headerCount("Host") != 1)
            return malformed(400, "HTTP/1.1 request without one Host");
        if (request->headerCount("Transfer-Encoding") > 0)
            return malformed(501, "transfer codings not supported");
        int length = 0;
        bool lengthSeen = false;
        for (const auto& header : qAsConst(request->headers)) {
            if (header.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
                continue;
            const QByteArray& value = header.second;
            bool digits = !value.isEmpty() && value.size() <= 9;
            for (const char c : value)
                digits = digits && c >= '0' && c <= '9';
            if (!digits || (lengthSeen && value.toInt() != length))
                return malformed(400, "invalid Content-Length");
            length = value.toInt();
            lengthSeen = true;
        }
        if (buffer.size() - (end + 4) < length)
            return Framing::Incomplete;
        request->body = buffer.mid(end + 4, length);
        *consumed = end + 4 + length;
        return Framing::Whole;
    }

    const TestCertificates& m_certificates;
    RequestHandler m_handler;
    FramingErrorHandler m_framingError;
    qint64 m_clockOffsetMs = 0;
    int m_idleTimeoutMs = 5000;
    QByteArray m_dateHeader;
    int m_connectionCount = 0;
};

} // namespace vaj::test
