#pragma once

#include "vaj/core/logging/logger.h"

namespace vaj::model {
class DbConnectionProvider;
class DomainModel;
} // namespace vaj::model
namespace vaj::data {
class BlobStorage;
}
namespace vaj::core {
class Notifications;
}
namespace vaj::network {
class OAuth2Client;
}

namespace vaj::network::sync {

class BlobUploader;
class SignedUuidManager;
class SyncUserImpl;

// The collaborators of the sync engine, handed to the constructor of each of its workers, which
// keeps those it uses; none is owned. The sync service gets the first six from its plug-in and
// fills in the last three, which it makes, before it makes the runners; each runner passes its
// own on to the processors it makes.
struct SyncDependencies
{
    model::DbConnectionProvider* dbConnectionProvider = nullptr;
    model::DomainModel* domainModel = nullptr;
    core::logging::LoggerPtr logger;
    OAuth2Client* oauthClient = nullptr;
    data::BlobStorage* blobStorage = nullptr;
    core::Notifications* notifications = nullptr;

    SyncUserImpl* syncUser = nullptr;
    SignedUuidManager* signedUuidManager = nullptr;
    BlobUploader* blobUploader = nullptr;
};

} // namespace vaj::network::sync
