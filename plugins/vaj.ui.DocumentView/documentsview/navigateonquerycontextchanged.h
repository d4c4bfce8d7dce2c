#pragma once

#include "search/querycontext.h"
#include "vaj/core/plugincontext.h"

#include <QObject>

namespace vaj::ui {

class QueryContext;

// Turns every change of a documents view's search context into a navigation of the main window
// to the matching "/documents" URL, so each change becomes a history entry. The view deletes it
// while it refills the context itself and makes a new one afterwards.
class NavigateOnQueryContextChanged : public QObject
{
    Q_OBJECT
public:
    NavigateOnQueryContextChanged(
        vaj::ui::QueryContext* queryContext, const vaj::core::PluginContextPtr& context, QObject* parent);

private:
    void onQueryContextChanged(const vaj::search::QueryContextData& data);

    vaj::core::PluginContextPtr m_context;
};

} // namespace vaj::ui
