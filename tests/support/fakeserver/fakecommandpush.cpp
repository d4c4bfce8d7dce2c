/*
 * Pushes an encrypted "aggregates/changed" event to each other client that holds a token issued to
 * the user behind an accepted signed POST to "/command", and records those client ids. It does
 * nothing when the request has no user or the account has no push cipher key.
 */
#include "tests/support/fakeserver/fakecommandpush.h"

#include "tests/support/fakeserver/accountroutes.h"
#include "tests/support/fakeserver/pushroutes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace vaj::test {

FakeCommandPush::FakeCommandPush(FakeServer* server, FakeAccountRoutes* account, FakePushRoutes* push)
    : QObject(server)
    , m_server(server)
    , m_account(account)
    , m_push(push)
{
    connect(server, &FakeServer::signedRequestAccepted, this, &FakeCommandPush::onAccepted);
}

void FakeCommandPush::onAccepted(const FakeServer::SignedRequest& request)
{
    if (request.http.method != "POST" || request.http.path() != "/command" || request.user.isEmpty()
        || m_account->pushCipherKey().isEmpty())
        return;
    const QByteArray message
        = QJsonDocument(QJsonObject { { QStringLiteral("event"), QStringLiteral("aggregates/changed") } })
              .toJson(QJsonDocument::Compact);
    // A set, so a client holding several tokens gets a single push; the client that sent the
    // command is left out.
    QSet<QString> others;
    for (const FakeServer::IssuedToken& token : m_server->issuedTokens()) {
        if (token.user == request.user && token.clientId != request.clientId)
            others.insert(token.clientId);
    }
    for (const QString& clientId : qAsConst(others)) {
        m_push->publishTo(clientId, FakePushRoutes::encrypt(m_account->pushCipherKey(), message));
        m_pushedTo << clientId;
    }
}

} // namespace vaj::test
