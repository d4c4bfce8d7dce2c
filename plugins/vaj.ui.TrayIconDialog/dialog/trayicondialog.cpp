#include "trayicondialog.h"

#include "model/document.h"
#include "model/domainmodel.h"
#include "model/searcher.h"
#include "model/searcherprovider.h"
#include "relevantfileitemdelegate.h"
#include "search/querycontext.h"
#include "search/urlcodec.h"
#include "ui_trayicondialog.h"
#include "vaj/core/services.h"
#include "vaj/ui/navigator.h"
#include "vaj/ui/thumbnailservice.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QUrlQuery>

// Q_INIT_RESOURCE must be used outside any namespace; the linker drops a static library's
// resources unless something refers to them.
static void initTrayDialogResources()
{
    Q_INIT_RESOURCE(traydialog);
}

namespace vaj::ui::internal {

namespace {

const char GeometryKey[] = "trayDialog/geometry";
const char SearcherName[] = "tray icon dialog";

QString trayStyleSheet()
{
    QFile file(QStringLiteral(":/vaj.ui.TrayIconDialog/resources/trayicondialog.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TrayIconDialog::TrayIconDialog(const vaj::core::PluginContextPtr& context, QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::VajDialog>())
    , m_delegate(new RelevantFileItemDelegate(this))
    , m_context(context)
{
    static const bool resources = (initTrayDialogResources(), true);
    Q_UNUSED(resources)
    m_form->setupUi(this);
    setStyleSheet(trayStyleSheet());
    m_form->leSearch->setPlaceholderText(qtTrId("TypeToSearch"));
    vaj::core::trackService<vaj::ui::ThumbnailService>(
        *m_context, this, &TrayIconDialog::bindThumbnailService);

    // A tool window without decoration: no title bar, no taskbar entry; X11 window managers
    // decorate tool windows unless told not to.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    // Closing it must not end a program whose main window is hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    placeOnScreen();

    m_completer = new QCompleter(this);
    m_completer->setCompletionRole(Qt::DisplayRole);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_form->leSearch->setCompleter(m_completer);

    m_thumbnails.setSourceModel(&m_details);
    m_form->listViewRecentItems->setModel(&m_thumbnails);
    m_form->listViewRecentItems->setItemDelegate(m_delegate);
    m_form->listViewRecentItems->setFlow(QListView::TopToBottom);
    // Every row is as high as the next: a long list lays out only what is visible.
    m_form->listViewRecentItems->setUniformItemSizes(true);

    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
        &TrayIconDialog::onCompletionActivated);
    connect(m_form->leSearch, &QLineEdit::textEdited, this, &TrayIconDialog::searchQueryChanged);
    connect(m_form->leSearch, &QLineEdit::returnPressed, this, &TrayIconDialog::applyQuery);
    connect(m_form->listViewRecentItems, &QAbstractItemView::doubleClicked, this,
        &TrayIconDialog::onListItemDoubleClicked);
    vaj::core::trackService<vaj::model::SearcherProvider>(
        *m_context, this, &TrayIconDialog::bindSearcherProvider);
    connect(m_form->btnOpenVaj, &QPushButton::clicked, this, &TrayIconDialog::openInMainWindow);
}

TrayIconDialog::~TrayIconDialog()
{
    // The views let go of the proxies before the searcher's models go.
    m_form->listViewRecentItems->setModel(nullptr);
    m_completer->setModel(nullptr);
    m_details.setSourceModel(nullptr);
}

QLineEdit* TrayIconDialog::searchLine() const
{
    return m_form->leSearch;
}

QPushButton* TrayIconDialog::openButton() const
{
    return m_form->btnOpenVaj;
}

QListView* TrayIconDialog::resultList() const
{
    return m_form->listViewRecentItems;
}

void TrayIconDialog::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    setMaximumHeight(available.height());
    const int dialogWidth = width();
    const QByteArray saved = m_context->localSettings()->value(QLatin1String(GeometryKey)).toByteArray();
    if (!saved.isEmpty())
        restoreGeometry(saved);
    // Only a saved height counts: the width is the form's and the corner is always recomputed.
    const int dialogHeight = qMin(height(), available.height());
    resize(dialogWidth, dialogHeight);
    move(available.right() - ScreenMargin - (dialogWidth - 1),
        available.bottom() - ScreenMargin - (dialogHeight - 1));
}

void TrayIconDialog::bindSearcherProvider(const char*, QObject* service)
{
    auto* provider = qobject_cast<vaj::model::SearcherProvider*>(service);
    if (!provider)
        return;
    m_searcherProvider = provider;
    m_searcherProviderObject = service;
}

void TrayIconDialog::bindThumbnailService(const char*, QObject* service)
{
    if (auto* thumbnails = qobject_cast<vaj::ui::ThumbnailService*>(service))
        m_thumbnails.setThumbnailService(thumbnails);
}

void TrayIconDialog::setSearcher(const QSharedPointer<vaj::model::Searcher>& searcher)
{
    // The models of the searcher that goes must be out of every view first.
    m_details.setSourceModel(nullptr);
    m_completer->setModel(nullptr);
    m_searcher = searcher;
    m_awaitingSuggestions = false;
    if (!m_searcher)
        return;
    m_completer->setModel(m_searcher->suggestionsModel());
    m_details.setSourceModel(m_searcher->foundItemsModel());
    connect(m_searcher->suggestionsModel(), &QAbstractItemModel::modelReset, this,
        &TrayIconDialog::popUpSuggestions);
}

void TrayIconDialog::showEvent(QShowEvent* event)
{
    // The list starts over with the empty query: so does the line, or it would name another search.
    m_form->leSearch->clear();
    if (m_searcherProvider && m_searcherProviderObject) {
        // A stopping provider gives none: the list then stays empty and the slots do nothing.
        setSearcher(m_searcherProvider->createSearcher(QLatin1String(SearcherName)));
        if (m_searcher)
            m_searcher->setQueryText(QString());
    }
    QDialog::showEvent(event);
}

void TrayIconDialog::closeEvent(QCloseEvent* event)
{
    m_context->localSettings()->setValue(QLatin1String(GeometryKey), saveGeometry());
    setSearcher({});
    QDialog::closeEvent(event);
}

void TrayIconDialog::searchQueryChanged(const QString& text)
{
    if (!m_searcher)
        return;
    m_awaitingSuggestions = true;
    m_searcher->requestSuggestions(text);
}

void TrayIconDialog::popUpSuggestions()
{
    if (!m_awaitingSuggestions || !isVisible())
        return;
    m_awaitingSuggestions = false;
    if (m_completer->completionModel()->rowCount() > 0)
        m_completer->complete();
}

void TrayIconDialog::applyQuery()
{
    if (!m_searcher)
        return;
    m_awaitingSuggestions = false;
    m_searcher->setQueryText(m_form->leSearch->text());
}

void TrayIconDialog::onCompletionActivated(const QModelIndex& completionIndex)
{
    if (!m_searcher)
        return;
    const QVariant value = completionIndex.data(SuggestionParameterRole);
    if (value.userType() != qMetaTypeId<vaj::search::QueryContextParameter>())
        return;
    m_awaitingSuggestions = false;
    m_searcher->setQueryText(value.value<vaj::search::QueryContextParameter>().name());
}

void TrayIconDialog::onListItemDoubleClicked(const QModelIndex& index)
{
    const qulonglong id = index.data(Qt::UserRole).toULongLong();
    if (id == 0)
        return;
    auto* model = vaj::core::service<vaj::model::DomainModel>(*m_context);
    if (!model)
        return;
    // Removed since the search: nothing to open.
    if (const QSharedPointer<vaj::model::Document> document = model->getDocumentById(id))
        model->openDocument(*document);
}

void TrayIconDialog::openInMainWindow()
{
    auto* navigator = vaj::core::service<vaj::ui::Navigator>(*m_context);
    if (!navigator)
        return;
    // The search library's own codec, which the documents view reads back: every character of the
    // text stays in the one "query" item.
    vaj::search::QueryContextData data;
    data.query = m_form->leSearch->text();
    QUrlQuery query = vaj::search::toUrlQuery(data);
    query.removeAllQueryItems(QStringLiteral("sortBy"));
    query.removeAllQueryItems(QStringLiteral("sortDirection"));
    if (data.query.isEmpty())
        query.addQueryItem(QStringLiteral("query"), QString());
    QUrl url(QStringLiteral("/documents"));
    url.setQuery(query);
    navigator->navigateTo(url);
}

} // namespace vaj::ui::internal
