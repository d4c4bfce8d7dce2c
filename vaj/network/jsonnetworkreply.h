#pragma once

#include <QByteArray>
#include <QObject>

namespace vaj::network {

// One JSON request to the account or API server. The object behind asQObject() emits exactly one
// of finished(int statusCode, QJsonDocument result) or error(QString message, int code); the
// receiver deletes it afterwards.
class JsonNetworkReply
{
public:
    virtual ~JsonNetworkReply() = default;
    virtual QObject* asQObject() = 0;
    // A header of the HTTP response; empty when absent or before the response arrived.
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    // The HTTP status of the response, whatever its body; 0 before it arrived or when none came.
    virtual int httpStatus() const = 0;
};

} // namespace vaj::network

Q_DECLARE_INTERFACE(vaj::network::JsonNetworkReply, "vaj.network.JsonNetworkReply")
