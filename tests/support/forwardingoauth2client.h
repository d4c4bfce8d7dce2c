#pragma once

// An account client for transfer tests and benchmarks: signed get and put go through an
// AbstractOAuth2Client to the API server, so the blob routes see real signed requests without the
// device and login exchanges that the full client needs first. The other operations are unused there.
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"
#include "vaj/network/oauth2client.h"

#include <QList>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace vaj::test {

class ForwardingOAuth2Client : public vaj::network::OAuth2Client
{
public:
    // apiServer without a trailing slash.
    ForwardingOAuth2Client(AbstractOAuth2Client* client, const QString& apiServer)
        : m_client(client)
        , m_apiServer(apiServer)
    {
    }

    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

    vaj::network::OAuth2ClientSignals* asQObject() override { return nullptr; }
    vaj::network::SignedReply* get(const QString& path) override { return m_client->get(request(path)); }
    vaj::network::SignedReply* post(const QString& path, const QByteArray& body) override
    {
        return m_client->post(request(path), body);
    }
    vaj::network::SignedReply* put(const QString& path, const QByteArray& body) override
    {
        return m_client->put(request(path), body);
    }
    bool isLoggedIn() const override { return m_loggedIn; }
    vaj::network::LoginState loginState() const override
    {
        return m_loggedIn ? vaj::network::LoggedIn : vaj::network::LoggedOut;
    }
    void login(const QString&, const QString&) override { }
    vaj::network::RegistrationRequest* createRegistrationRequest() override { return nullptr; }
    QVariantHash registrationDefaults() const override { return {}; }
    void requestManageAccountOnlineUrl() override { }
    vaj::network::JsonNetworkReply* requestPubNubConfig() override { return nullptr; }
    QString clientId() const override { return QString(); }
    QString pendingActivation() const override { return QString(); }

private:
    QNetworkRequest request(const QString& path) const
    {
        QNetworkRequest request(QUrl(m_apiServer + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return request;
    }

    AbstractOAuth2Client* const m_client;
    const QString m_apiServer;
    bool m_loggedIn = true;
};

// A forwarding client that keeps track of the requests it hands out, to see whether anyone still
// holds them.
class RecordingOAuth2Client : public ForwardingOAuth2Client
{
public:
    using ForwardingOAuth2Client::ForwardingOAuth2Client;
    vaj::network::SignedReply* get(const QString& path) override
    {
        return record(ForwardingOAuth2Client::get(path));
    }
    vaj::network::SignedReply* post(const QString& path, const QByteArray& body) override
    {
        return record(ForwardingOAuth2Client::post(path, body));
    }
    vaj::network::SignedReply* put(const QString& path, const QByteArray& body) override
    {
        return record(ForwardingOAuth2Client::put(path, body));
    }
    int handedOut() const { return m_replies.size(); }
    int liveReplies() const
    {
        return int(
            std::count_if(m_replies.cbegin(), m_replies.cend(), [](const auto& r) { return !r.isNull(); }));
    }

private:
    vaj::network::SignedReply* record(vaj::network::SignedReply* reply)
    {
        m_replies.append(reply);
        return reply;
    }
    QList<QPointer<vaj::network::SignedReply>> m_replies;
};

// A client of one registered client id on the server at origin, for the forwarding client above.
inline std::unique_ptr<AbstractOAuth2Client> accountClient(const QString& origin, const QString& clientId,
    const QString& clientSecret, const vaj::core::logging::LoggerPtr& logger)
{
    auto client = std::make_unique<AbstractOAuth2Client>();
    client->setLogger(logger);
    client->setOauthServer(origin);
    client->setClientId(clientId);
    client->setClientSecret(clientSecret);
    return client;
}

} // namespace vaj::test
