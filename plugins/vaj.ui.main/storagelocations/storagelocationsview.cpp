/*
 * Serves the storage-locations page. Each createWidget call builds a new StorageLocationsWidget
 * that shares this view's prompts and subscribes it to storage-location services. The widget's
 * add-folder request is routed back to addFolder, which asks the watched-folder factory for a new
 * location.
 */
#include "storagelocationsview.h"

#include "storagelocationswidget.h"
#include "vaj/core/services.h"
#include "vaj/core/storagelocation.h"
#include "vaj/core/storagelocationfactory.h"

#include <QPointer>
#include <QTreeWidget>

// Resources of a static library are registered only when something refers to them.
static void initStorageLocationsResources()
{
    // Q_INIT_RESOURCE must be called outside any namespace, hence this helper at file scope.
    Q_INIT_RESOURCE(storagelocations);
}

namespace vaj::ui {

StorageLocationsView::StorageLocationsView(const core::PluginContextPtr& pluginContext, QObject* parent)
    : QObject(parent)
    , m_pluginContext(pluginContext)
    , m_prompts(new MessageBoxPrompts)
{
    initStorageLocationsResources();
}

QString StorageLocationsView::title()
{
    //% "Storage Locations"
    return qtTrId("StorageLocations");
}

QWidget* StorageLocationsView::createWidget(QWidget* parent, const QUrl&)
{
    auto* widget = new StorageLocationsWidget(parent, m_prompts);
    if (m_pluginContext) {
        vaj::core::trackService<core::StorageLocation>(
            *m_pluginContext, widget, &StorageLocationsWidget::onStorageLocationRegistered);
    }
    widget->tree()->expandAll();
    const QPointer<QWidget> dialogParent(parent);
    // The widget is the connection's context, so the request ends with the page. The QPointer
    // turns a deleted parent into a null dialog parent instead of a dangling one.
    connect(widget, &StorageLocationsWidget::folderAdded, widget,
        [this, dialogParent] { addFolder(dialogParent); });
    return widget;
}

void StorageLocationsView::addFolder(QWidget* parent)
{
    if (!m_pluginContext)
        return;
    const QList<QObject*> services
        = m_pluginContext->services(core::serviceId<core::StorageLocationFactory>());
    for (QObject* service : services) {
        auto* factory = service ? qobject_cast<core::StorageLocationFactory*>(service) : nullptr;
        // Only factories whose id property is WatchedFolder are used; any other factory is
        // skipped.
        if (!factory || service->property("id").toString() != QLatin1String("WatchedFolder"))
            continue;
        QString reason;
        // When the factory refuses, its reason fills the error message; a null result from
        // create() activates nothing.
        if (factory->canCreate(reason)) {
            if (core::StorageLocation* location = factory->create(parent))
                location->activate();
        } else {
            //% "Can not add this folder"
            const QString title = qtTrId("ErrorCantCreateWatchedFolder");
            //% "This folder could not be added: %1"
            m_prompts->critical(parent, title, qtTrId("ErrorCantCreateWatchedFolderText").arg(reason));
        }
    }
}

} // namespace vaj::ui
