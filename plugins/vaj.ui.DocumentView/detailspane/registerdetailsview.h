#pragma once

#include "vaj/core/plugincontext.h"

class QObject;

namespace vaj::ui {

class DetailsViewImpl;

// The documents plug-in's start for the details pane: makes the details view service as a child
// of plugin, hands it the result model of every view that descriptor announces through its
// signal availableViewQAIM(QAbstractItemModel*), and registers it under "vaj.ui.DetailView".
DetailsViewImpl* registerDetailsView(
    const vaj::core::PluginContextPtr& context, QObject* plugin, QObject* descriptor);

} // namespace vaj::ui
