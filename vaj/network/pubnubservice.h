#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>

namespace vaj::network {

// The push-message client of the user's channel: emits message() for every decrypted message.
class PubNubService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QObject* asQObject() { return this; }
    virtual void setSubscribeKey(const QByteArray& key) = 0;
    // The raw 32-byte AES key of the message payloads.
    virtual void setCipherKey(const QByteArray& key) = 0;
    virtual void subscribe(const QString& channel) = 0;

Q_SIGNALS:
    void message(QJsonDocument value);
    void error(QString message, int code);
};

} // namespace vaj::network

Q_DECLARE_INTERFACE(vaj::network::PubNubService, "vaj.network.PubNubService")
Q_DECLARE_METATYPE(vaj::network::PubNubService*)
