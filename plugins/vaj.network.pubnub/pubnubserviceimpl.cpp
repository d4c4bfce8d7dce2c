/*
 * Wraps the long-polling subscribe client: it passes keys and channels on, relays the client's
 * errors, and turns each delivered message into a JSON document. A message comes as an envelope of
 * base64 "iv" and "payload", which is decrypted with the cipher key and parsed as JSON. A null
 * message is passed on as an empty document. The cipher key and each decrypted buffer are wiped
 * with OPENSSL_cleanse once they are no longer needed.
 */
#include "plugins/vaj.network.pubnub/pubnubserviceimpl.h"

#include "plugins/vaj.network.pubnub/payloadcipher.h"
#include "vaj/core/logging/logstream.h"

#include <QJsonObject>
#include <openssl/crypto.h>

namespace vaj {

PubNubServiceImpl::PubNubServiceImpl(
    const QString& origin, const core::logging::LoggerPtr& logger, QObject* parent)
    : PubNubService(parent)
    , m_logger(logger)
    , m_client(&m_manager)
{
    m_client.setOrigin(origin);
    connect(&m_client, &SubscribeClient::error, this, &PubNubServiceImpl::error);
    connect(&m_client, &SubscribeClient::message, this, &PubNubServiceImpl::onMessageReceived);
}

PubNubServiceImpl::~PubNubServiceImpl()
{
    if (!m_cipherKey.isEmpty())
        OPENSSL_cleanse(m_cipherKey.data(), size_t(m_cipherKey.size()));
}

void PubNubServiceImpl::setSubscribeKey(const QByteArray& key)
{
    m_client.setSubscribeKey(key);
}

void PubNubServiceImpl::setCipherKey(const QByteArray& key)
{
    // The old bytes are wiped before clear(), because clear() alone would free the buffer without
    // overwriting it. This also happens when the new key is then refused.
    if (!m_cipherKey.isEmpty())
        OPENSSL_cleanse(m_cipherKey.data(), size_t(m_cipherKey.size()));
    m_cipherKey.clear();
    if (key.size() != payloadKeySize) {
        VAJ_LOG(m_logger, Error) << "Cipher key refused: " << key.size() << " bytes instead of "
                                 << payloadKeySize;
        return;
    }
    m_cipherKey = key;
}

void PubNubServiceImpl::subscribe(const QString& channel)
{
    m_channel = channel;
    m_client.subscribe(channel);
}

void PubNubServiceImpl::onMessageReceived(QJsonValue value, QString, QString)
{
    // A null value is forwarded as an empty document rather than dropped, and needs no key.
    if (value.isNull()) {
        Q_EMIT message(QJsonDocument());
        return;
    }
    if (m_cipherKey.isEmpty()) {
        VAJ_LOG(m_logger, Error) << "No cipher key set, cannot decode message";
        return;
    }
    const QJsonObject envelope = value.toObject();
    const QByteArray iv = QByteArray::fromBase64(envelope.value(QStringLiteral("iv")).toString().toLatin1());
    const QByteArray payload
        = QByteArray::fromBase64(envelope.value(QStringLiteral("payload")).toString().toLatin1());
    // A missing or non-base64 "iv" decodes to too few bytes, so this check drops it.
    if (iv.size() != payloadIvSize) {
        VAJ_LOG(m_logger, Error) << "Message dropped: its IV has " << iv.size() << " bytes instead of "
                                 << payloadIvSize;
        return;
    }
    QByteArray plain = decryptPayload(m_cipherKey, iv, payload);
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    // The size only: the decrypted bytes are the user's data.
    if (document.isNull() || document.isEmpty()) {
        VAJ_LOG(m_logger, Error) << "Empty or invalid response: " << plain.size() << " bytes";
    } else {
        Q_EMIT message(document);
    }
    // Wiped after the emit, since the document holds its own parsed form of the bytes.
    if (!plain.isEmpty())
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
}

} // namespace vaj
