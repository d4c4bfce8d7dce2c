#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/pluginactivator.h"

#include <QObject>

namespace vaj::data {
class BlobStorageImpl;
class BlobStorageLocationFactory;
} // namespace vaj::data

// Registers the blob storage at once, and its location factory once a domain model is there.
// Everything runs on the user-interface thread.
class Activator : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.core.blobstorage" FILE "blobstorage.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override;
    // The services stay until the activator goes.
    void deactivate() override { }

public Q_SLOTS:
    void onDomainModelRegistered(const char* id, QObject* service);

private:
    QMetaObject::Connection m_tracker;
    vaj::core::logging::LoggerPtr m_logger;
    vaj::data::BlobStorageImpl* m_blobStorage = nullptr;
    vaj::data::BlobStorageLocationFactory* m_factory = nullptr;
    vaj::core::PluginContextPtr m_context;
};
