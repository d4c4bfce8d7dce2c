#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>

class QIODevice;
class QObject;

namespace vaj::kelo {

// The framed JSON messages between the analysis driver and the engine, both directions.
// A frame is a big-endian 32-bit length of what follows, then the JSON text as a Qt data-stream
// byte array (its own 32-bit length, then the bytes). Messages are handed to the target's slot
// "on<prefix><Type>Message". Used on one thread, for one connection at a time.
class MessageDispatcher
{
public:
    // Frames beyond this size are taken as malformed: nothing this protocol carries comes near it.
    static constexpr qint32 maxFrameSize = 64 * 1024 * 1024;

    void setTarget(QObject* target) { m_target = target; }
    void setPrefix(const QString& prefix) { m_prefix = prefix; }

    // Reads and dispatches every complete frame available; returns the messages no slot took.
    // A malformed frame (a length out of range, or disagreeing with the text inside) stops the
    // reading and marks the stream broken: the caller drops the connection.
    QList<QJsonDocument> readMessages(QIODevice* device);
    bool isBroken() const { return m_broken; }
    // Forgets a partly read frame and a broken state, for a new connection.
    void reset();

    bool dispatch(const QJsonDocument& message);

    static QByteArray encodeMessage(const QString& type, const QJsonValue& payload);
    static QByteArray writeFrame(const QByteArray& text);

private:
    bool invoke(const QByteArray& slot, const QJsonValue& payload);

    QPointer<QObject> m_target;
    QString m_prefix;
    qint32 m_pendingFrameSize = 0;
    bool m_broken = false;
};

} // namespace vaj::kelo
