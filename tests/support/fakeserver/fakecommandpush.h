#pragma once

#include "tests/support/fakeserver/fakeserver.h"

#include <QObject>

namespace vaj::test {

class FakeAccountRoutes;
class FakePushRoutes;

// What the push server does for the API server: after each accepted POST "/command" it tells
// the user's other clients, each on its own channel (its client id), that aggregates changed.
// The message is encrypted with the key the push configuration hands out.
class FakeCommandPush : public QObject
{
    Q_OBJECT
public:
    FakeCommandPush(FakeServer* server, FakeAccountRoutes* account, FakePushRoutes* push);

    // Pushes sent so far, one "<channel>" each.
    QStringList pushedTo() const { return m_pushedTo; }

private:
    void onAccepted(const FakeServer::SignedRequest& request);

    FakeServer* m_server;
    FakeAccountRoutes* m_account;
    FakePushRoutes* m_push;
    QStringList m_pushedTo;
};

} // namespace vaj::test
