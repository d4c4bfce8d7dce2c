#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace vaj::network {

// The push-message client of the user's channel. The object behind asQObject() emits
// message(QJsonDocument) for every decrypted message and error(QString, int).
class PubNubService
{
public:
    virtual ~PubNubService() = default;
    virtual QObject* asQObject() = 0;
    virtual void setSubscribeKey(const QByteArray& key) = 0;
    // The raw 32-byte AES key of the message payloads.
    virtual void setCipherKey(const QByteArray& key) = 0;
    virtual void subscribe(const QString& channel) = 0;
};

} // namespace vaj::network

Q_DECLARE_INTERFACE(vaj::network::PubNubService, "vaj.network.PubNubService")
Q_DECLARE_METATYPE(vaj::network::PubNubService*)
