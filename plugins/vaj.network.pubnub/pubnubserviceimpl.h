#pragma once

#include "plugins/vaj.network.pubnub/subscribeclient.h"
#include "vaj/core/logging/logger.h"
#include "vaj/network/pubnubservice.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QObject>

namespace vaj {

// Receives the messages of the user's push channel and emits each, decrypted, as JSON.
// Lives on the user-interface thread.
class PubNubServiceImpl : public network::PubNubService
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::PubNubService)
public:
    PubNubServiceImpl(
        const QString& origin, const core::logging::LoggerPtr& logger, QObject* parent = nullptr);
    ~PubNubServiceImpl() override;

    void setSubscribeKey(const QByteArray& key) override;
    // A key of another size than 32 bytes is refused: no key is set.
    void setCipherKey(const QByteArray& key) override;
    void subscribe(const QString& channel) override;

public Q_SLOTS:
    void onMessageReceived(QJsonValue value, QString timeToken, QString channel);

private:
    core::logging::LoggerPtr m_logger;
    QNetworkAccessManager m_manager;
    SubscribeClient m_client;
    QByteArray m_cipherKey;
    QString m_channel;
};

} // namespace vaj
