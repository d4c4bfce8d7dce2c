/*
 * Reads length-prefixed frames from a device and dispatches their JSON messages to slots of a
 * target object. A frame is a 32-bit big-endian size followed by that many bytes, which hold a
 * QDataStream byte array: its own length, then the text. readMessages can be called each time data
 * arrives: m_pendingFrameSize remembers a header already consumed, and m_broken stops all reading
 * after a bad header or frame until reset. A message such as {"type":"fooBar","fooBar":payload}
 * calls on<prefix>FooBarMessage with the payload as the first argument type the slot accepts.
 * writeFrame builds the same framing for outgoing text.
 */
#include "util/kelo/messagedispatcher.h"

#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>
#include <QtEndian>

namespace vaj::kelo {

namespace {

constexpr int headerSize = 4;

// The byte array inside a frame: its 32-bit length, then the text. 0xFFFFFFFF is a null array.
bool frameText(const QByteArray& frame, QByteArray* text)
{
    // Fewer than four bytes cannot hold the inner length.
    if (frame.size() < headerSize)
        return false;
    const quint32 length = qFromBigEndian<quint32>(frame.constData());
    // A null array must be the header alone, with no bytes after it.
    if (length == 0xFFFFFFFFu)
        return frame.size() == headerSize;
    // The inner length must cover every remaining byte: a 9-byte frame needs a length of 5.
    if (length != quint32(frame.size() - headerSize))
        return false;
    *text = frame.mid(headerSize);
    return true;
}

} // namespace

void MessageDispatcher::reset()
{
    m_pendingFrameSize = 0;
    m_broken = false;
}

QList<QJsonDocument> MessageDispatcher::readMessages(QIODevice* device)
{
    QList<QJsonDocument> unhandled;
    while (!m_broken) {
        if (m_pendingFrameSize == 0) {
            // A partial header stays in the device for the next call.
            if (device->bytesAvailable() < headerSize)
                break;
            char header[headerSize];
            if (device->read(header, headerSize) != headerSize) {
                m_broken = true;
                break;
            }
            const qint32 size = qFromBigEndian<qint32>(header);
            // A size below four cannot hold the inner length. Once a size is rejected, the frame
            // boundaries in the stream are lost, so the stream is marked broken.
            if (size < headerSize || size > maxFrameSize) {
                m_broken = true;
                break;
            }
            m_pendingFrameSize = size;
        }
        // The header is already consumed, so its size is kept until the whole body has arrived.
        if (device->bytesAvailable() < m_pendingFrameSize)
            break;
        const QByteArray frame = device->read(m_pendingFrameSize);
        m_pendingFrameSize = 0;
        QByteArray text;
        if (!frameText(frame, &text)) {
            m_broken = true;
            break;
        }
        // Text that is not valid JSON gives an empty document, which dispatch refuses, so it ends
        // up in the unhandled list.
        const QJsonDocument message = QJsonDocument::fromJson(text);
        // Messages that no slot takes are returned to the caller in the order they arrived.
        if (!dispatch(message))
            unhandled.append(message);
    }
    return unhandled;
}

bool MessageDispatcher::dispatch(const QJsonDocument& message)
{
    if (message.isEmpty() || !message.isObject() || !m_target)
        return false;
    const QJsonObject envelope = message.object();
    const QJsonValue typeValue = envelope.value(QStringLiteral("type"));
    const QString type = typeValue.isString() ? typeValue.toString() : QString();
    if (type.isEmpty())
        return false;
    // Only the first letter is raised: type "status" with prefix "Engine" gives
    // onEngineStatusMessage.
    const QString name = QStringLiteral("on%1%2Message").arg(m_prefix, type.left(1).toUpper() + type.mid(1));
    // The payload sits under the key named by the type. When that key is absent the value is
    // Undefined, which only a slot taking no argument matches.
    return invoke(name.toLocal8Bit(), envelope.value(type));
}

// Tries the argument types in the order the payload's JSON type allows; a slot is looked up by
// signature first so that a missing one costs no warning.
bool MessageDispatcher::invoke(const QByteArray& slot, const QJsonValue& payload)
{
    const QMetaObject* meta = m_target->metaObject();
    auto has = [&](const char* argument) {
        const QByteArray signature = slot + '(' + argument + ')';
        return meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData())) >= 0;
    };
    auto call = [&](QGenericArgument argument) {
        return QMetaObject::invokeMethod(m_target, slot.constData(), Qt::DirectConnection, argument);
    };
    switch (payload.type()) {
    case QJsonValue::Null:
        // A JSON null reaches the slot as a null QObject pointer.
        if (has("QObject*"))
            return call(Q_ARG(QObject*, nullptr));
        break;
    case QJsonValue::Bool:
        if (has("bool"))
            return call(Q_ARG(bool, payload.toBool()));
        break;
    case QJsonValue::Double:
        if (has("double"))
            return call(Q_ARG(double, payload.toDouble()));
        if (has("QVariant"))
            return call(Q_ARG(QVariant, QVariant(qint64(payload.toDouble()))));
        if (has("int"))
            return call(Q_ARG(int, int(payload.toDouble())));
        break;
    case QJsonValue::String:
        if (has("QString"))
            return call(Q_ARG(QString, payload.toString()));
        break;
    case QJsonValue::Array:
        if (has("QJsonArray"))
            return call(Q_ARG(QJsonArray, payload.toArray()));
        break;
    case QJsonValue::Object:
        if (has("QJsonObject"))
            return call(Q_ARG(QJsonObject, payload.toObject()));
        break;
    case QJsonValue::Undefined:
        if (has(""))
            return QMetaObject::invokeMethod(m_target, slot.constData(), Qt::DirectConnection);
        break;
    }
    // Any payload that matched no specific slot falls back to a slot taking QJsonValue.
    if (has("QJsonValue"))
        return call(Q_ARG(QJsonValue, payload));
    return false;
}

QByteArray MessageDispatcher::encodeMessage(const QString& type, const QJsonValue& payload)
{
    QJsonObject envelope;
    envelope.insert(QStringLiteral("type"), type);
    envelope.insert(type, payload);
    return writeFrame(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
}

QByteArray MessageDispatcher::writeFrame(const QByteArray& text)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_1); // stream version 14, as the engine expects
    // A zero size is written first and overwritten once the length is known: the text "abc" makes
    // an 11-byte frame (4 + 4 + 3), whose outer size is 7.
    stream << qint32(0) << text;
    stream.device()->seek(0);
    stream << qint32(frame.size() - headerSize);
    return frame;
}

} // namespace vaj::kelo
