/*
 * Connects one documents page to its searcher, result models and query context, and routes the
 * view interfaces to them. createWidget builds the page, applies the stored ghost opacity, wires
 * progress and runs the URL's query; later URLs reach the searcher through handleUrl. The
 * navigator turns context changes into navigation, so it is deleted while this class refills the
 * context itself and renewed afterwards.
 */
#include "documentviewimpl.h"

#include "homewidget.h"
#include "model/searcher.h"
#include "navigateonquerycontextchanged.h"
#include "vaj/core/services.h"
#include "vaj/ui/thumbnailservice.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace vaj::ui {

namespace {
const char GhostOpacityKey[] = "documentView/ghostDocument/opacity";
const float DefaultGhostOpacity = 0.3f;
} // namespace

DocumentViewImpl::DocumentViewImpl(const vaj::core::PluginContextPtr& context)
    : m_context(context)
    , m_tableModel(nullptr)
{
    if (m_context)
        vaj::core::trackService<vaj::ui::ThumbnailService>(
            *m_context, this, &DocumentViewImpl::bindThumbnailService);
}

DocumentViewImpl::~DocumentViewImpl()
{
    // Made while there was no page, the navigation object has no parent to take it along.
    if (m_navigator && !m_navigator->parent())
        delete m_navigator;
}

HomeWidget* DocumentViewImpl::page() const
{
    return m_page;
}

void DocumentViewImpl::setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher)
{
    m_searcher = searcher;
    // A null searcher is stored as is; handleUrl, search and requestSuggestions then skip the
    // searcher.
    if (!m_searcher)
        return;
    connect(m_searcher->asQObject(), SIGNAL(queryContextDataReady(const vaj::search::QueryContextData&)),
        this, SLOT(onSearchQueryContextDataReady(const vaj::search::QueryContextData&)));
    m_tableModel.setSearcher(m_searcher);
}

void DocumentViewImpl::bindThumbnailService(const char*, QObject* service)
{
    if (auto* thumbnails = qobject_cast<vaj::ui::ThumbnailService*>(service))
        m_tableModel.setThumbnailService(thumbnails);
}

QString DocumentViewImpl::title()
{
    // Translated by source text in this class's context, so it stays "Documents" with the
    // id-based catalogues.
    return QCoreApplication::translate("vaj::ui::DocumentViewImpl", "Documents");
}

float DocumentViewImpl::ghostOpacityFromSetting(const QVariant& value)
{
    // For example, an absent setting, "abc", 0 or 1.5 all give 0.3, while "0.5" gives 0.5; the
    // negated range test also rejects NaN, which fails both comparisons.
    if (!value.isValid())
        return DefaultGhostOpacity;
    bool ok = false;
    const float opacity = value.toFloat(&ok);
    if (!ok || !(opacity > 0.0f && opacity <= 1.0f))
        return DefaultGhostOpacity;
    return opacity;
}

QWidget* DocumentViewImpl::createWidget(QWidget* parent, const QUrl& url)
{
    QVariant stored;
    if (m_context) {
        if (const auto settings = m_context->roamingSettings())
            stored = settings->value(QString::fromLatin1(GhostOpacityKey));
    }
    const float opacity = ghostOpacityFromSetting(stored);

    m_page = new HomeWidget(m_context, parent);
    m_page->setGhostDocumentOpacity(opacity);
    wireProgress();
    m_page->setModels(&m_queryContext, &m_tableModel);
    // The navigator is parented to the first page only; a later createWidget keeps the existing
    // one.
    if (!m_navigator)
        renewNavigator(m_page);
    handleUrl(url);
    return m_page;
}

void DocumentViewImpl::handleUrl(const QUrl& url)
{
    if (m_searcher)
        m_searcher->applyQuery(QUrlQuery(url));
    if (m_page)
        m_page->onPereparingState();
}

void DocumentViewImpl::search(const QString& text)
{
    vaj::search::QueryContextData data = m_queryContext.queryContextData();
    if (!text.trimmed().isEmpty() && data.sortBy == vaj::search::LastChanged) {
        // "Recent Documents" is a list of the documents changed last, not an order for found
        // ones: a search from it would keep that heading and look at those documents alone. It
        // searches every document, the best matches first (the URL follows, as for any order).
        data.query = text;
        data.sortBy = vaj::search::BestMatchQuery;
        data.sortDirection = 1;
        m_queryContext.setQueryContextData(data);
        if (m_page)
            m_page->clearSelection();
        return;
    }
    // In any other order the text goes straight to the searcher without touching the context, and
    // the selection is cleared either way.
    if (m_searcher)
        m_searcher->setQueryText(text);
    if (m_page)
        m_page->clearSelection();
}

QString DocumentViewImpl::placeholderText()
{
    return qtTrId("SearchYourDocuments");
}

void DocumentViewImpl::setProgressBar(QProgressBar* progressBar)
{
    m_progressBar = progressBar;
    wireProgress();
}

// Called from both createWidget and setProgressBar, because the page or the bar may come first;
// UniqueConnection keeps a second call from doubling the connections.
void DocumentViewImpl::wireProgress()
{
    if (!m_page || !m_progressBar)
        return;
    connect(
        m_page, &HomeWidget::progressRangeSet, m_progressBar, &QProgressBar::setRange, Qt::UniqueConnection);
    connect(
        m_page, &HomeWidget::progressValueSet, m_progressBar, &QProgressBar::setValue, Qt::UniqueConnection);
}

void DocumentViewImpl::requestSuggestions(const QString& text)
{
    if (m_searcher)
        m_searcher->requestSuggestions(text);
}

QAbstractItemModel* DocumentViewImpl::suggestionsModel()
{
    return m_tableModel.suggestionsModel();
}

void DocumentViewImpl::renewNavigator(QObject* parent)
{
    // m_navigator is a QPointer, so if the page already destroyed its child navigator the pointer
    // is null and the delete does nothing.
    delete m_navigator;
    m_navigator = new NavigateOnQueryContextChanged(&m_queryContext, m_context, parent);
}

void DocumentViewImpl::onSearchQueryContextDataReady(const vaj::search::QueryContextData& queryContextData)
{
    // Without a page there is nothing to refill, and the navigator is kept.
    if (!m_page)
        return;
    // The refill must not navigate: that would hand the same URL back and search again.
    delete m_navigator;
    Q_EMIT searchText(queryContextData.query);
    m_queryContext.setQueryContextData(queryContextData);
    renewNavigator(m_page);
}

void DocumentViewImpl::activateSuggestion(const QVariant& data, bool controlHeld)
{
    // A null suggestion leaves the context and the navigator untouched.
    if (data.isNull())
        return;
    // The parameter is appended with no navigator in place; only the query-text change at the end
    // happens after the navigator is renewed.
    delete m_navigator;
    QString text;
    const auto parameter = data.canConvert<vaj::search::QueryContextParameter>()
        ? data.value<vaj::search::QueryContextParameter>()
        : vaj::search::QueryContextParameter();
    // With Control held, the suggestion's name becomes the search text instead of a parameter; a
    // suggestion with no name then leaves the text empty.
    if (controlHeld) {
        if (!parameter.name().isEmpty())
            text = parameter.name();
    } else if (parameter.isValid()) {
        m_queryContext.append(parameter);
    }
    renewNavigator(m_page);
    m_queryContext.setQueryText(text);
    Q_EMIT searchText(text);
}

} // namespace vaj::ui
