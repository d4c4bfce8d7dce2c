#pragma once

// Doubles of the services around the sync plug-in: an account client whose login state and
// push configuration a test sets, a push service, a blob downloader whose downloads a test ends,
// and a domain model object for the activator.

#include "platform/notifications/notification.h"
#include "platform/notifications/notifications.h"
#include "plugins/vaj.network.sync/blobdownloader.h"
#include "tests/support/ui/fakedomainmodel.h"
#include "vaj/network/jsonnetworkreply.h"
#include "vaj/network/oauth2client.h"
#include "vaj/network/pubnubservice.h"

#include <QHash>
#include <QJsonDocument>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <functional>

namespace synctest {

// A JSON reply that a test answers.
class FakeJsonReply : public vaj::network::JsonNetworkReply
{
    Q_OBJECT
public:
    QByteArray rawHeader(const QByteArray& name) const override { return headers.value(name.toLower()); }
    int httpStatus() const override { return status; }

    void answer(int httpStatus, const QJsonDocument& json)
    {
        status = httpStatus;
        Q_EMIT finished(httpStatus, json);
    }
    // As a failed transfer reports: the HTTP status, when one came, is set before.
    void fail(const QString& message, int code) { Q_EMIT error(message, code); }

    QHash<QByteArray, QByteArray> headers;
    int status = 0;
};

class FakeOAuthClient : public vaj::network::OAuth2ClientSignals, public vaj::network::OAuth2Client
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::OAuth2Client)
public:
    ~FakeOAuthClient() override
    {
        // Replies the service deletes after their answer; those never answered go here.
        for (const QPointer<FakeJsonReply>& reply : qAsConst(configRequests))
            delete reply.data();
    }

    vaj::network::OAuth2ClientSignals* asQObject() override { return this; }
    vaj::network::SignedReply* get(const QString& path) override { return api ? api->get(path) : nullptr; }
    vaj::network::SignedReply* post(const QString& path, const QByteArray& body) override
    {
        return api ? api->post(path, body) : nullptr;
    }
    vaj::network::SignedReply* put(const QString& path, const QByteArray& body) override
    {
        return api ? api->put(path, body) : nullptr;
    }
    bool isLoggedIn() const override { return loggedInNow; }
    vaj::network::LoginState loginState() const override
    {
        return loggedInNow ? vaj::network::LoggedIn : vaj::network::LoggedOut;
    }
    void login(const QString&, const QString&) override { }
    vaj::network::RegistrationRequest* createRegistrationRequest() override { return nullptr; }
    QVariantHash registrationDefaults() const override { return {}; }
    void requestManageAccountOnlineUrl() override { }
    // Made on the calling thread; the test finds it in configRequests, unless the requests go
    // to a server.
    vaj::network::JsonNetworkReply* requestPubNubConfig() override
    {
        if (pushConfigSource)
            return pushConfigSource();
        auto* reply = new FakeJsonReply;
        QMutexLocker lock(&mutex);
        configRequests.append(reply);
        configRequestThreads.append(QThread::currentThread());
        return reply;
    }
    QString clientId() const override { return id; }
    QString pendingActivation() const override { return QString(); }

    void signIn()
    {
        loggedInNow = true;
        Q_EMIT loggedIn();
        Q_EMIT loginStateChanged(vaj::network::LoggedIn);
    }
    int configRequestCount()
    {
        QMutexLocker lock(&mutex);
        return configRequests.size();
    }
    FakeJsonReply* configRequest(int index)
    {
        QMutexLocker lock(&mutex);
        return configRequests.value(index);
    }

    bool loggedInNow = false;
    QString id = QStringLiteral("client-1");
    // Signed requests go here when set (a client of the fake API server).
    vaj::network::OAuth2Client* api = nullptr;
    // Push configuration requests come from here when set.
    std::function<vaj::network::JsonNetworkReply*()> pushConfigSource;
    QMutex mutex;
    QList<QPointer<FakeJsonReply>> configRequests;
    QList<QThread*> configRequestThreads;
};

class FakePubNub : public vaj::network::PubNubService
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::PubNubService)
public:
    void setSubscribeKey(const QByteArray& key) override { subscribeKey = key; }
    void setCipherKey(const QByteArray& key) override { cipherKey = key; }
    void subscribe(const QString& channel) override { channels << channel; }

    void push(const QString& event)
    {
        Q_EMIT message(QJsonDocument(QJsonObject { { QStringLiteral("event"), event } }));
    }

    QByteArray subscribeKey;
    QByteArray cipherKey;
    QStringList channels;
};

class FakeBlobDownload : public vaj::network::sync::BlobDownload
{
    Q_OBJECT
public:
    explicit FakeBlobDownload(const QString& hash)
        : m_hash(hash)
    {
    }
    void abort() override { }
    bool isRunning() override { return true; }
    bool isFinished() override { return false; }
    QString hash() override { return m_hash; }

    void succeed() { Q_EMIT finished(m_hash); }
    void fail(QNetworkReply::NetworkError code = QNetworkReply::ContentNotFoundError) { Q_EMIT error(code); }

private:
    const QString m_hash;
};

// Hands out downloads that a test ends; refuses all while refusing is set.
class FakeBlobDownloader : public QObject, public vaj::network::sync::BlobDownloader
{
    Q_OBJECT
    Q_INTERFACES(vaj::network::sync::BlobDownloader)
public:
    vaj::network::sync::BlobDownload* download(const QString& hash, const QString& extension) override
    {
        requests << hash + QLatin1Char('.') + extension;
        if (refusing)
            return nullptr;
        auto* download = new FakeBlobDownload(hash);
        downloads << download;
        return download;
    }

    QStringList requests;
    QList<QPointer<FakeBlobDownload>> downloads;
    bool refusing = false;
};

class ObjectDomainModel : public FakeDomainModel
{
    Q_OBJECT
    Q_INTERFACES(vaj::model::DomainModel)
};

} // namespace synctest

namespace synctest {

// Counts the notifications added and how often each was ended.
class CountingNotifications : public QObject, public vaj::core::Notifications
{
    Q_OBJECT
    Q_INTERFACES(vaj::core::Notifications)
public:
    void addNotification(const QSharedPointer<vaj::status::AbstractNotification>& notification) override
    {
        const int index = added.size();
        added << notification;
        doneCounts << 0;
        connect(notification.data(), SIGNAL(done()), this, SLOT(onDone()));
        notification->setProperty("index", index);
    }
    QSharedPointer<vaj::status::AbstractNotification> currentNotification() override { return {}; }
    QObject* asQObject() override { return this; }

    // true when every notification added was ended exactly once.
    bool eachDoneOnce() const { return !doneCounts.contains(0) && doneCounts.count(1) == doneCounts.size(); }

    QList<QSharedPointer<vaj::status::AbstractNotification>> added;
    QList<int> doneCounts;

private Q_SLOTS:
    void onDone() { ++doneCounts[sender()->property("index").toInt()]; }
};

} // namespace synctest
