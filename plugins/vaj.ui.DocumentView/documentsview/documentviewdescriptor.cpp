/*
 * Waits for a searcher provider through the plugin context, registers itself as a view service
 * with the first one, and builds views that each get a new searcher from the provider.
 */
#include "documentviewdescriptor.h"

#include "documentviewimpl.h"
#include "model/searcher.h"
#include "model/searcherprovider.h"
#include "vaj/core/services.h"
#include "vaj/ui/contributions.h"

namespace vaj::ui {

DocumentViewDescriptor::DocumentViewDescriptor(const vaj::core::PluginContextPtr& context)
    : m_context(context)
{
    if (m_context)
        vaj::core::trackService<vaj::model::SearcherProvider>(
            *m_context, this, &DocumentViewDescriptor::bindSearcherProvider);
}

void DocumentViewDescriptor::bindSearcherProvider(const char*, QObject* service)
{
    auto* provider = qobject_cast<vaj::model::SearcherProvider*>(service);
    if (!provider)
        return;
    m_provider = provider;
    // A later provider replaces the stored one, but the service is registered only once.
    if (m_registered)
        return;
    m_registered = true;
    m_context->registerService(vaj::ui::ViewServiceId, this);
}

vaj::ui::View* DocumentViewDescriptor::createView()
{
    auto* view = new DocumentViewImpl(m_context);
    if (m_provider)
        view->setSearcher(m_provider->createSearcher(QStringLiteral("documents view")));
    // Each new view's model is announced, so the details pane can follow it.
    Q_EMIT availableViewQAIM(view->tableModel()->viewModel());
    return view;
}

} // namespace vaj::ui
