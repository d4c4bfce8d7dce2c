#pragma once

// Up-sync with the real blob uploader against the strict fake's blob and document command routes,
// and a folder for the documents' files.
#include "plugins/vaj.network.sync/blobuploaderimpl.h"
#include "tests/support/fakeserver/fakeblobs.h"
#include "tests/support/fakeserver/fakedocumentcommands.h"
#include "tests/upsync/upsyncfixture.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

struct DocumentUpSyncFixture : UpSyncFixture
{
    vaj::test::FakeBlobs* blobs = nullptr;
    std::unique_ptr<vaj::network::BlobUploaderImpl> uploader;
    std::unique_ptr<QTemporaryDir> files;

    // Nothing more when the base is not valid.
    void init()
    {
        UpSyncFixture::init();
        if (!valid())
            return;
        blobs = new vaj::test::FakeBlobs(api.fake.get());
        vaj::test::addDocumentCommands(commands, blobs);
        uploader = std::make_unique<vaj::network::BlobUploaderImpl>(dependencies(), nullptr);
        runner = std::make_unique<vaj::network::sync::UpSyncRunner>(dependencies(uploader.get()));
        files = std::make_unique<QTemporaryDir>();
    }

    // Ends it all; false, with what the fake refused, when it refused a request.
    bool finish(QByteArray* refusals)
    {
        const bool clean = api.fake->expectNoRefusals(refusals);
        UpSyncFixture::cleanup();
        uploader.reset();
        files.reset();
        return clean;
    }
};
