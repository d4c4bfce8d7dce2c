/*
 * Reads the blob root from the plug-in's local settings, falling back to a "blobs" folder in the
 * application's local data folder, and registers the blob storage as a service at once. It then
 * tracks domain model registrations. The first model it receives gets a location factory, which is
 * handed the model, the storage and the logger through properties, registered as a service, and
 * then resumes watching the edit copies that are still on disk.
 */
#include "activator.h"

#include "blobstorageimpl.h"
#include "blobstoragelocationfactory.h"
#include "model/domainmodel.h"
#include "vaj/core/services.h"

#include <QStandardPaths>

using namespace vaj;

void Activator::activate(const core::PluginContextPtr& context)
{
    m_context = context;
    m_logger = context->logger(QStringLiteral("blobstorage"));
    const QSharedPointer<QSettings> settings = context->localSettings();
    QString root = settings ? settings->value(QStringLiteral("path")).toString() : QString();
    if (root.isEmpty()) {
        root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
            + QStringLiteral("/blobs");
        // Saving the default keeps later runs on this root, since they read "path" first.
        if (settings)
            settings->setValue(QStringLiteral("path"), root);
    }
    m_blobStorage = new data::BlobStorageImpl(m_logger, root, this);
    vaj::core::registerService<data::BlobStorage>(*context, m_blobStorage);
    m_tracker
        = vaj::core::trackService<model::DomainModel>(*context, this, &Activator::onDomainModelRegistered);
}

void Activator::onDomainModelRegistered(const char*, QObject* service)
{
    auto* domainModel = qobject_cast<model::DomainModel*>(service);
    // Only the first domain model binds; when it was registered before the tracker, this runs
    // inside trackService, before there is a connection to cut.
    if (!domainModel || m_factory)
        return;
    QObject::disconnect(m_tracker);
    m_factory = new data::BlobStorageLocationFactory(this);
    m_factory->setProperty("domainModel", QVariant::fromValue(domainModel));
    m_factory->setProperty(
        "blobStorage", QVariant::fromValue(static_cast<data::BlobStorage*>(m_blobStorage)));
    m_factory->setProperty("logger", QVariant::fromValue(m_logger));
    m_factory->setPluginContext(m_context);
    vaj::core::registerService<core::StorageLocationFactory>(*m_context, m_factory);
    // This comes last, after the properties are set, because resuming does nothing without the
    // storage and the domain model.
    m_factory->resumeWatchingFiles();
}
