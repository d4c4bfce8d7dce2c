#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QString>

namespace vaj::network {

// One signed JSON request to the API server, as the account client hands it out: reports
// exactly once, finished(json) or error(message, code), never before the event loop ran after it
// was handed out. The caller deletes it after either.
class SignedReply : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A header of the last HTTP response (such as "Date"); empty before one arrived.
    Q_INVOKABLE virtual QByteArray rawHeader(const QByteArray& name) const = 0;

Q_SIGNALS:
    void finished(QJsonDocument json);
    void error(QString message, int code);
};

} // namespace vaj::network
