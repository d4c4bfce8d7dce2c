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
#include <functional>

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

// An HTTPS server on loopback. Each connection carries one request; the handler answers it at
// once or later (a held or a silent route), then the connection closes. Requests are recorded as
// their raw head (request line and headers).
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
    };
    using Handler = std::function<Reply(const QByteArray& head)>;
    using Respond = std::function<void(const Reply&)>;
    using RequestHandler = std::function<void(const HttpRequest&, const Respond&)>;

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
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addMSecs(m_clockOffsetMs); }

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
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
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
        socket->setLocalCertificate(m_certificates.certificate());
        socket->setPrivateKey(m_certificates.key());
        // A server asks no certificate of its clients, whatever the process default says.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            HttpRequest request;
            if (!parse(*buffer, &request))
                return;
            buffer->clear();
            requests << request.head;
            QPointer<QSslSocket> target(socket);
            m_handler(request, [this, target](const Reply& reply) {
                if (!target)
                    return;
                if (reply.dropConnection) {
                    target->abort();
                    return;
                }
                const QByteArray type = reply.contentType.isEmpty()
                    ? QByteArray()
                    : "Content-Type: " + reply.contentType + "\r\n";
                target->write("HTTP/1.1 " + QByteArray::number(reply.status) + ' '
                    + reasonPhrase(reply.status) + "\r\nDate: "
                    + QLocale::c()
                          .toString(now(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                          .toLatin1()
                    + "\r\n" + type + reply.headers + "Content-Length: "
                    + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
                target->disconnectFromHost();
            });
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    // True once the buffer holds a whole request.
    static bool parse(const QByteArray& buffer, HttpRequest* request)
    {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        request->head = buffer.left(end);
        const QList<QByteArray> lines = request->head.split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request->method = requestLine.value(0);
        request->target = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request->headers << qMakePair(
                    lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request->header("Content-Length").toInt();
        if (buffer.size() < end + 4 + length)
            return false;
        request->body = buffer.mid(end + 4, length);
        return true;
    }

    const TestCertificates& m_certificates;
    RequestHandler m_handler;
    qint64 m_clockOffsetMs = 0;
};

} // namespace vaj::test
