/*
 * Shared setup for blob transfer tests. Each test calls init, which builds a fake TLS server with
 * a blob endpoint, an account OAuth client logging to a recording logger, a client that forwards
 * to the fake's origin, and a blob storage in a temporary folder, in that dependency order. valid
 * reports whether the test certificates were made, and leftovers lists what transfers left behind.
 */
#pragma once

// A blob storage, an OAuth client and the fake's blob server, for transfer tests.
#include "plugins/vaj.core.blobstorage/blobstorageimpl.h"
#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/forwardingoauth2client.h"
#include "tests/support/recordinglogger.h"

#include <QDir>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct BlobFixture
{
    vaj::test::TestCertificates certificates;
    std::unique_ptr<vaj::test::FakeServer> fake;
    // Made with the fake server passed as its parent and never deleted here, so it is used only
    // while fake lives.
    vaj::test::FakeBlobs* blobs = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
    QSharedPointer<test::RecordingLogger> log;
    std::unique_ptr<vaj::AbstractOAuth2Client> client;
    std::unique_ptr<vaj::test::ForwardingOAuth2Client> api;
    std::unique_ptr<vaj::data::BlobStorageImpl> storage;

    bool valid() const { return certificates.isValid(); }

    void init()
    {
        // Installed as the process default before the server and clients exist, so every later
        // connection uses it.
        QSslConfiguration::setDefaultConfiguration(certificates.clientConfiguration());
        fake = std::make_unique<vaj::test::FakeServer>(certificates);
        blobs = new vaj::test::FakeBlobs(fake.get());
        dir = std::make_unique<QTemporaryDir>();
        log.reset(new test::RecordingLogger);
        client = vaj::test::accountClient(
            fake->origin(), fake->defaultClient().id, fake->defaultClient().secret, log);
        api = std::make_unique<vaj::test::ForwardingOAuth2Client>(client.get(), fake->origin());
        storage = std::make_unique<vaj::data::BlobStorageImpl>(log, dir->filePath(QStringLiteral("blobs")));
    }

    // Files the transfers left in the storage's private folder.
    QStringList leftovers() const
    {
        // Hidden is included so that dot-named files count as leftovers too.
        return QDir(storage->root() + QStringLiteral("/.incoming")).entryList(QDir::Files | QDir::Hidden);
    }
};
