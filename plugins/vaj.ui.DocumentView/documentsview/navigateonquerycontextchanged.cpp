/*
 * Connects once to the given search context's changed signal; on each change it encodes the
 * context into the query of a "/documents" URL and hands that URL to the navigator service. With
 * no plugin context or no navigator, the change is dropped.
 */
#include "navigateonquerycontextchanged.h"

#include "plugins/vaj.ui.DocumentView/querycontext/querycontext.h"
#include "search/urlcodec.h"
#include "vaj/core/services.h"
#include "vaj/ui/navigator.h"

#include <QUrl>

namespace vaj::ui {

NavigateOnQueryContextChanged::NavigateOnQueryContextChanged(
    QueryContext* queryContext, const vaj::core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    if (queryContext)
        connect(queryContext, &QueryContext::changed, this,
            &NavigateOnQueryContextChanged::onQueryContextChanged);
}

void NavigateOnQueryContextChanged::onQueryContextChanged(const vaj::search::QueryContextData& data)
{
    if (!m_context)
        return;
    auto* navigator = vaj::core::service<vaj::ui::Navigator>(*m_context);
    if (!navigator)
        return;
    QUrl url(QStringLiteral("/documents"));
    url.setQuery(vaj::search::toUrlQuery(data));
    navigator->navigateTo(url);
}

} // namespace vaj::ui
