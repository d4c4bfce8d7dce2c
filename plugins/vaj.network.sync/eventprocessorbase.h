#pragma once

#include "signeduuidmanager.h"
#include "syncdependencies.h"
#include "vaj/core/logging/logger.h"

#include <QObject>

namespace vaj::network::sync {

// What the processors of new aggregates and of location changes use of the up-sync runner's
// collaborators: the logger and the signed-id stock (not owned).
class EventProcessorBase : public QObject
{
    Q_OBJECT

public:
    explicit EventProcessorBase(const SyncDependencies& dependencies, QObject* parent = nullptr)
        : QObject(parent)
        , m_logger(dependencies.logger)
        , m_signedUuidManager(dependencies.signedUuidManager)
    {
    }

    core::logging::LoggerPtr logger() const { return m_logger; }
    SignedUuidManager* signedUuidManager() const { return m_signedUuidManager; }

private:
    const core::logging::LoggerPtr m_logger;
    SignedUuidManager* const m_signedUuidManager;
};

} // namespace vaj::network::sync
