#pragma once

#include "detailsviewimpl.h"
#include "vaj/core/plugincontext.h"

#include <QObject>

namespace vaj::ui {

// Makes the details view service as a child of plugin and registers it under "vaj.ui.DetailView".
DetailsViewImpl* createDetailsView(const vaj::core::PluginContextPtr& context, QObject* plugin);

// The documents plug-in's start for the details pane: the service above, handed the result model
// of every view that descriptor announces through its signal availableViewQAIM(QAbstractItemModel*).
template <class Descriptor>
DetailsViewImpl* registerDetailsView(
    const vaj::core::PluginContextPtr& context, QObject* plugin, Descriptor* descriptor)
{
    DetailsViewImpl* detailsView = createDetailsView(context, plugin);
    if (descriptor)
        QObject::connect(
            descriptor, &Descriptor::availableViewQAIM, detailsView, &DetailsViewImpl::onViewQAIM_Available);
    return detailsView;
}

} // namespace vaj::ui
