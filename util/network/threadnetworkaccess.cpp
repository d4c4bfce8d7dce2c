#include "util/network/threadnetworkaccess.h"

#include "platform/lowdelay/lowdelay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadStorage>

namespace vaj {

QNetworkAccessManager* threadNetworkAccessManager()
{
    // This library stays loaded for the life of the process, so the storage outlives every thread
    // that put a manager in it.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return managers.localData();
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
