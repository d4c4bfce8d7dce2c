#include "searcherproviderimpl.h"

#include "vaj/core/logging/logstream.h"

namespace vaj::model {

SearcherProviderImpl::SearcherProviderImpl(const core::PluginContextPtr& context)
    : m_context(context)
{
}

QSharedPointer<Searcher> SearcherProviderImpl::createSearcher(const QString& name)
{
    if (!m_enabled || !m_context)
        return {};
    const core::logging::LoggerPtr logger = m_context->logger("vaj.model.SearcherProvider");
    VAJ_LOG(logger, Warn) << "Document search is not available; no searcher for " << name;
    return {};
}

void SearcherProviderImpl::shutdown()
{
    m_enabled = false;
}

} // namespace vaj::model
