#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

namespace vaj::model {
class Document;
}

namespace vaj::core {

class StorageLocation;

// A kind of storage location (watched folders, the blob storage). Services are registered under
// "vaj.core.StorageLocationFactory"; the implementing QObject carries the dynamic properties
// "id" (the kind key, "WatchedFolder" for watched folders, unset for kinds that cannot create),
// "name" and "description". Called on the user-interface thread.
class StorageLocationFactory
{
public:
    virtual ~StorageLocationFactory() = default;
    // Lets the user make a new location (parent parents any dialog); the new or reused location,
    // already registered as "vaj.core.StorageLocation", or null when the user cancels or this
    // kind cannot create locations. The caller decides whether to activate it.
    virtual StorageLocation* create(QWidget* parent) = 0;
    // Opens the document in the user's program when it belongs to this kind; false when it is
    // not this factory's or opening failed. The domain model asks factories in binding order and
    // stops at the first true.
    virtual bool openDocument(const model::Document& document) = 0;
    // Whether create may be offered now; on false the factory may put a user-readable reason into
    // reason, otherwise reason is left as it was.
    virtual bool canCreate(QString& reason) = 0;
};

} // namespace vaj::core

Q_DECLARE_INTERFACE(vaj::core::StorageLocationFactory, "vaj.core.StorageLocationFactory")
