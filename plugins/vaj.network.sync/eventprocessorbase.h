#pragma once

#include "signeduuidmanager.h"
#include "vaj/core/logging/logger.h"

#include <QObject>

namespace vaj::network::sync {

// What the processors of new aggregates and of location changes receive from the up-sync runner
// by name: the logger and the signed-id stock (not owned).
class EventProcessorBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(vaj::core::logging::LoggerPtr logger READ logger WRITE setLogger)
    Q_PROPERTY(vaj::network::sync::SignedUuidManager* signedUuidManager READ signedUuidManager WRITE
            setSignedUuidManager)

public:
    explicit EventProcessorBase(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    core::logging::LoggerPtr logger() const { return m_logger; }
    void setLogger(const core::logging::LoggerPtr& logger) { m_logger = logger; }
    SignedUuidManager* signedUuidManager() const { return m_signedUuidManager; }
    void setSignedUuidManager(SignedUuidManager* manager) { m_signedUuidManager = manager; }

private:
    core::logging::LoggerPtr m_logger;
    SignedUuidManager* m_signedUuidManager = nullptr;
};

} // namespace vaj::network::sync
