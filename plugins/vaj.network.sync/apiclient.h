#pragma once

#include "vaj/core/logging/logger.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace vaj {
class AbstractOAuth2Client;
}

namespace vaj::network::sync {

// What blob transfers need of the account client: signed requests to the API server by path.
// get and put return a new vaj::network::AuthenticatedReply, owned by the caller.
class ApiClient
{
public:
    virtual ~ApiClient() = default;
    virtual QObject* get(const QString& path) = 0;
    virtual QObject* put(const QString& path, const QByteArray& body) = 0;
    // Whether a user is signed in (transfers need one).
    virtual bool isLoggedIn() = 0;
};

// An ApiClient over an OAuth client and the API server's base URL (without a trailing slash).
class OAuth2ApiClient : public ApiClient
{
public:
    OAuth2ApiClient(AbstractOAuth2Client* client, const QString& apiServer);
    QObject* get(const QString& path) override;
    QObject* put(const QString& path, const QByteArray& body) override;
    bool isLoggedIn() override { return m_loggedIn; }
    void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

private:
    AbstractOAuth2Client* const m_client;
    const QString m_apiServer;
    bool m_loggedIn = true;
};

} // namespace vaj::network::sync

Q_DECLARE_METATYPE(vaj::network::sync::ApiClient*)
