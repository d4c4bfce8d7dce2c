#include "logview.h"

#include "levelfilterproxymodel.h"
#include "logmodel.h"
#include "vaj/core/logging/logfiles.h"
#include "vaj/core/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaEnum>
#include <QPainter>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vaj::ui::logview {

namespace {

const char LevelProperty[] = "level";

// Paints the row colours of the model even where a style sheet draws the items' background
// (the window's style sheet does), which hides Qt::BackgroundRole.
class RowColourDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant colour = index.data(Qt::BackgroundRole);
        if (colour.canConvert<QColor>())
            painter->fillRect(option.rect, colour.value<QColor>());
        QStyledItemDelegate::paint(painter, option, index);
    }
};

QString levelKey(int level)
{
    return QString::fromLatin1(QMetaEnum::fromType<LogView::Level>().valueToKey(level));
}

} // namespace

LogView::LogView(const core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_settings(context->roamingSettings())
{
}

QString LogView::title()
{
    //% "Logs"
    return qtTrId("Logs");
}

QString LogView::placeholderText()
{
    return QStringLiteral("Search for logger, text or thread id");
}

QString LogView::currentLogFile() const
{
    if (auto* files = core::service<core::logging::LogFiles>(*m_context)) {
        const QStringList current = files->currentFiles();
        if (!current.isEmpty())
            return current.first();
    }
    return QString();
}

QString LogView::logsFolder() const
{
    const QString current = currentLogFile();
    if (!current.isEmpty())
        return QFileInfo(current).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs");
}

QWidget* LogView::createWidget(QWidget* parent, const QUrl&)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("View"));
    page->resize(740, 503);
    // The page owns its proxy, so an earlier page keeps its own until the window drops it.
    auto* proxy = new LevelFilterProxyModel(page);

    auto* verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* fileSelector = new QComboBox(page);
    fileSelector->setObjectName(QStringLiteral("logFileSelector"));
    auto* groupBox = new QGroupBox(QStringLiteral("Levels"), page);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* levelLayout = new QHBoxLayout(groupBox);
    levelLayout->setObjectName(QStringLiteral("levelLayout"));
    auto* table = new QTableView(page);
    table->setObjectName(QStringLiteral("list"));
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setItemDelegate(new RowColourDelegate(table));
    // Readable on the orange and red rows too (the window's style makes table text pale).
    table->setStyleSheet(QStringLiteral("QTableView { color: #242424; }"));
    table->setCornerButtonEnabled(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setVisible(false);
    verticalLayout->addWidget(fileSelector);
    verticalLayout->addWidget(groupBox);
    verticalLayout->addWidget(table);

    // Checked before connecting, so restoring the boxes stores nothing.
    static const char* const texts[] = { "Trace", "Debug", "Info", "Warn", "Error" };
    for (int level = TRACE; level <= ERROR; ++level) {
        auto* box = new QCheckBox(QString::fromLatin1(texts[level]), groupBox);
        box->setObjectName(levelKey(level).toLower());
        box->setProperty(LevelProperty, level);
        levelLayout->addWidget(box);
        if (m_settings->value(levelKey(level), true).toBool()) {
            box->setChecked(true);
            proxy->setLevelShown(level, true);
        }
        connect(box, &QCheckBox::stateChanged, this, &LogView::filterLevelChanged);
    }

    const QStringList files = QDir(logsFolder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    fileSelector->addItems(files);
    // Today's file first, where the logger writes now.
    const int current = files.indexOf(QFileInfo(currentLogFile()).fileName());
    if (current >= 0)
        fileSelector->setCurrentIndex(current);

    m_page = page;
    m_proxy = proxy;
    m_fileSelector = fileSelector;
    m_table = table;
    connect(
        fileSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LogView::onFileSelected);
    onFileSelected(fileSelector->currentIndex());
    table->setModel(proxy);
    // Rows stay in the file's order until a header is clicked (sorting by column 0 at once would
    // also re-sort millions of rows at every filter change).
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    return page;
}

void LogView::onFileSelected(int)
{
    if (!m_fileSelector || !m_page)
        return;
    // The page owns the model: a page that goes takes its load with it (the model's destructor
    // cancels the load and waits for it).
    auto* model = new LogModel(m_page);
    m_model = model;
    auto* watcher = new QFutureWatcher<void>(model);
    if (m_progressBar) {
        connect(watcher, &QFutureWatcherBase::progressRangeChanged, m_progressBar.data(),
            &QProgressBar::setRange);
        connect(watcher, &QFutureWatcherBase::progressValueChanged, m_progressBar.data(),
            &QProgressBar::setValue);
    }
    connect(watcher, &QFutureWatcherBase::finished, this, &LogView::loaded, Qt::QueuedConnection);
    m_fileSelector->setEnabled(false);
    watcher->setFuture(model->load(logsFolder() + QLatin1Char('/') + m_fileSelector->currentText()));
}

void LogView::loaded()
{
    // The sender is gone when its page went since the load ended: nothing is left to do.
    auto* watcher = qobject_cast<QFutureWatcherBase*>(sender());
    auto* model = watcher ? qobject_cast<LogModel*>(watcher->parent()) : nullptr;
    if (!model)
        return;
    watcher->deleteLater();
    if (model != m_model) {
        // A newer load took its place.
        model->deleteLater();
        return;
    }
    if (m_progressBar)
        m_progressBar->setValue(0);
    model->publish();
    if (m_proxy) {
        QAbstractItemModel* previous = m_proxy->sourceModel();
        m_proxy->setSourceModel(model);
        if (previous && previous != model)
            previous->deleteLater();
    }
    // The columns exist from the first shown model on.
    if (m_table) {
        m_table->horizontalHeader()->resizeSection(
            0, m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00.000")) + 16);
    }
    if (m_fileSelector)
        m_fileSelector->setEnabled(true);
}

void LogView::filterLevelChanged(int state)
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!box)
        return;
    const int level = box->property(LevelProperty).toInt();
    const bool shown = state == Qt::Checked;
    // The box's own page, which need not be the newest.
    QWidget* page = box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr;
    if (auto* proxy
        = page ? page->findChild<LevelFilterProxyModel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        proxy->setLevelShown(level, shown);
    m_settings->setValue(levelKey(level), shown);
}

void LogView::search(const QString& text)
{
    if (m_proxy)
        m_proxy->setSearchText(text);
}

} // namespace vaj::ui::logview
