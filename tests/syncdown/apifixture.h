/*
 * Builds, for each test, a fake HTTPS server with its aggregate routes, one user on it, a
 * recording logger, an account client for the fake's default client, and a forwarding client over
 * that account client. `valid()` should pass before `init()` is used. `init()` sets the default
 * SSL configuration before any server or client exists. `cleanup()` tears down in the reverse
 * order of the wrappers, `api` before the `client` it wraps, and the `fake` last.
 */
#pragma once

// The fake's aggregate routes and an account client signed in as one user, for down-sync tests.
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "tests/support/fakeserver/fakeaggregates.h"
#include "tests/support/forwardingoauth2client.h"
#include "tests/support/recordinglogger.h"

#include <QSslConfiguration>
#include <memory>

struct ApiFixture
{
    const QString user = QStringLiteral("ann@example.com");
    vaj::test::TestCertificates certificates;
    std::unique_ptr<vaj::test::FakeServer> fake;
    vaj::test::FakeAggregates* aggregates = nullptr;
    QSharedPointer<test::RecordingLogger> log;
    // Owns the account client; `api` holds a raw pointer to it, so it must outlive `api`.
    std::unique_ptr<vaj::AbstractOAuth2Client> client;
    std::unique_ptr<vaj::test::ForwardingOAuth2Client> api;

    bool valid() const { return certificates.isValid(); }

    void init()
    {
        QSslConfiguration::setDefaultConfiguration(certificates.clientConfiguration());
        fake = std::make_unique<vaj::test::FakeServer>(certificates);
        // `aggregates` gets the fake as its constructor argument and is never deleted by this
        // fixture.
        aggregates = new vaj::test::FakeAggregates(fake.get());
        aggregates->addUser(user);
        // The device's client-credentials grant stands for the user's login.
        fake->setClientAccount(fake->defaultClient().id, user, true);
        log.reset(new test::RecordingLogger);
        client = vaj::test::accountClient(
            fake->origin(), fake->defaultClient().id, fake->defaultClient().secret, log);
        api = std::make_unique<vaj::test::ForwardingOAuth2Client>(client.get(), fake->origin());
    }

    void cleanup()
    {
        api.reset();
        client.reset();
        fake.reset();
    }
};
