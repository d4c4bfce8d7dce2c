#pragma once

#include "vaj/network/loginstate.h"
#include "vaj/network/signedreply.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantHash>

namespace vaj::network {

class JsonNetworkReply;
class RegistrationRequest;
class SignedReply;

// The account client's signals, declared once for every implementation of OAuth2Client.
class OAuth2ClientSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void loggedIn();
    void loggedOut();
    void disconnected();
    void loginError(QString message);
    void credentialsFetched();
    void credentialsFailure(QString error);
    void loginStateChanged(vaj::network::LoginState state);
    void manageAccountOnlineUrlReady(QUrl url);
};

// The account client: client credentials of the device, the user's login state, and signed JSON
// requests to the API server. Lives on the user-interface thread.
class OAuth2Client
{
public:
    virtual ~OAuth2Client() = default;
    // The object that emits the client's signals.
    virtual OAuth2ClientSignals* asQObject() = 0;
    // New signed requests, deleted by the caller after their signal.
    virtual SignedReply* get(const QString& path) = 0;
    virtual SignedReply* post(const QString& path, const QByteArray& body) = 0;
    virtual SignedReply* put(const QString& path, const QByteArray& body) = 0;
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
