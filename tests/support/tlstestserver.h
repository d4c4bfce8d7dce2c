#pragma once

// A throwaway certificate authority and an HTTPS server on loopback for tests of clients that
// insist on https. The CA is made at test time with the openssl tool and is trusted only by the
// QSslConfiguration the test hands to its client; certificate checks stay on.

#include <QByteArray>
#include <QFile>
#include <QList>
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

// Answers every HTTP request with the reply made by the handler, then closes the connection.
// Requests are recorded as their raw head (request line and headers).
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
    };
    using Handler = std::function<Reply(const QByteArray& head)>;

    TlsHttpServer(const TestCertificates& certificates, Handler handler)
        : m_certificates(certificates)
        , m_handler(std::move(handler))
    {
        listen(QHostAddress::LocalHost);
    }

    QString origin() const { return QStringLiteral("https://localhost:%1").arg(serverPort()); }
    QList<QByteArray> requests;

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
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            requests << head;
            const Reply reply = m_handler(head);
            socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: "
                + reply.contentType + "\r\n" + reply.headers + "Content-Length: " + QByteArray::number(reply.body.size())
                + "\r\nConnection: close\r\n\r\n" + reply.body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    const TestCertificates& m_certificates;
    Handler m_handler;
};

} // namespace vaj::test
