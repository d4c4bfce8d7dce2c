#pragma once

#include "vaj/network/loginstate.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantHash>

namespace vaj::network {

class JsonNetworkReply;
class RegistrationRequest;

// The account client: client credentials of the device, the user's login state, and signed JSON
// requests to the API server. The object behind asQObject() lives on the user-interface thread
// and emits loggedIn(), loggedOut(), disconnected(), loginError(QString), credentialsFetched(),
// credentialsFailure(QString), loginStateChanged(vaj::network::LoginState) and
// manageAccountOnlineUrlReady(QUrl).
class OAuth2Client
{
public:
    virtual ~OAuth2Client() = default;
    virtual QObject* asQObject() = 0;
    // New vaj::network::AuthenticatedReply objects, deleted by the caller after their signal.
    virtual QObject* get(const QString& path) = 0;
    virtual QObject* post(const QString& path, const QByteArray& body) = 0;
    virtual QObject* put(const QString& path, const QByteArray& body) = 0;
    // A user's refresh token is held.
    virtual bool isLoggedIn() const = 0;
    virtual LoginState loginState() const = 0;
    virtual void login(const QString& email, const QString& password) = 0;
    virtual RegistrationRequest* createRegistrationRequest() = 0;
    virtual QVariantHash registrationDefaults() const = 0;
    virtual void requestManageAccountOnlineUrl() = 0;
    // Null without client credentials; the caller deletes the reply.
    virtual JsonNetworkReply* requestPubNubConfig() = 0;
    virtual QString clientId() const = 0;
    virtual QString pendingActivation() const = 0;
};

namespace internal {

class OAuth2DebugClient
{
public:
    virtual ~OAuth2DebugClient() = default;
    virtual void resetCredentials() = 0;
};

} // namespace internal
} // namespace vaj::network

// The uploader takes its client through a property.
Q_DECLARE_METATYPE(vaj::network::OAuth2Client*)
Q_DECLARE_INTERFACE(vaj::network::OAuth2Client, "vaj.network.OAuth2Client")
Q_DECLARE_INTERFACE(vaj::network::internal::OAuth2DebugClient, "vaj.network.OAuth2DebugClient")
