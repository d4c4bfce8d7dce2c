#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>

namespace vaj::network {

// One JSON request to the account or API server. Emits exactly one of finished(statusCode,
// result) or error(message, code); the receiver deletes it afterwards.
class JsonNetworkReply : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QObject* asQObject() { return this; }
    // A header of the HTTP response; empty when absent or before the response arrived.
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    // The HTTP status of the response, whatever its body; 0 before it arrived or when none came.
    virtual int httpStatus() const = 0;

Q_SIGNALS:
    void finished(int statusCode, QJsonDocument result);
    void error(QString message, int code);
};

} // namespace vaj::network
