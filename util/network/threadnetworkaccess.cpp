#include "util/network/threadnetworkaccess.h"

#include "platform/lowdelay/lowdelay.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadStorage>
#include <cstring>

namespace vaj {

namespace {

// A request body that can be read once and never rewound: the transport asks to rewind it before
// it sends a request again, and takes the refusal as the request's failure. Not a QBuffer, which
// the transport would read without asking.
class OnceOnlyBody : public QIODevice
{
public:
    explicit OnceOnlyBody(const QByteArray& body)
        : m_body(body)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_body.size(); }
    bool reset() override { return false; }
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(m_body.size()) - m_read);
        if (count <= 0)
            return 0;
        std::memcpy(data, m_body.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_body;
    qint64 m_read = 0;
};

} // namespace

QNetworkAccessManager* threadNetworkAccessManager()
{
    // This library stays loaded for the life of the process, so the storage outlives every thread
    // that put a manager in it.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return managers.localData();
}

QNetworkReply* sendOnce(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body)
{
    if (method != "GET" && method != "PUT" && method != "POST")
        return nullptr;
    auto* device = new OnceOnlyBody(body);
    QNetworkAccessManager* manager = threadNetworkAccessManager();
    QNetworkReply* reply = method == "GET" ? manager->sendCustomRequest(request, method, device)
        : method == "PUT"                  ? manager->put(request, device)
                                           : manager->post(request, device);
    // Read by the transport until the reply ends.
    device->setParent(reply);
    return reply;
}

void setNoCookies(QNetworkRequest& request)
{
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
}

void setLowDelayWhenEncrypted(QNetworkReply* reply)
{
    // A new connection shows by its handshake, which comes before the body is written.
    const quint16 port = quint16(reply->request().url().port(443));
    QObject::connect(
        reply, &QNetworkReply::encrypted, reply, [port] { platform::setLowDelayOnConnectionsToPort(port); });
}

} // namespace vaj
