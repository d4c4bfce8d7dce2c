/*
 * The model is filled from the options of the registration page's country select. The constructor
 * starts an HtmlSelectOptions reader owned by the model. onFinished inserts the list once, as one
 * row range. onError only logs the network error code.
 */
#include "plugins/vaj.network.sync/countrieslistmodel.h"

#include "plugins/vaj.network.sync/htmlselectoptions.h"
#include "vaj/core/logging/logstream.h"

#include <QUrl>

CountriesListModel::CountriesListModel(
    const QString& accountServer, const vaj::core::logging::LoggerPtr& logger, QObject* parent)
    : QAbstractListModel(parent)
    , m_manager(this)
    , m_logger(logger)
{
    // With no server, no reader is made and the model stays empty for good.
    if (accountServer.isEmpty())
        return;
    auto* reader = new vaj::HtmlSelectOptions(
        &m_manager, QUrl(accountServer + QStringLiteral("/register")), QStringLiteral("country"), this);
    connect(reader, &vaj::HtmlSelectOptions::finished, this, &CountriesListModel::onFinished);
    connect(reader, &vaj::HtmlSelectOptions::error, this, &CountriesListModel::onError);
}

int CountriesListModel::rowCount(const QModelIndex&) const
{
    return m_items.size();
}

QVariant CountriesListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_items.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_items.at(index.row()).second;
    // The code is returned as the raw bytes the page gave; callers turn it into text.
    if (role == Qt::UserRole)
        return m_items.at(index.row()).first;
    return QVariant();
}

QHash<int, QByteArray> CountriesListModel::roleNames() const
{
    return { { Qt::DisplayRole, QByteArrayLiteral("name") }, { Qt::UserRole, QByteArrayLiteral("code") } };
}

void CountriesListModel::onFinished(QList<QPair<QByteArray, QString>> codeAndValues)
{
    // Only the first non-empty list is taken; a later report changes nothing.
    if (!m_items.isEmpty())
        return;
    // Only a placeholder goes: a page whose first option is a real country keeps it.
    if (!codeAndValues.isEmpty() && codeAndValues.first().first.isEmpty())
        codeAndValues.removeFirst();
    if (codeAndValues.isEmpty())
        return;
    // One insert covers all rows; for example, 200 countries give rows 0 to 199.
    beginInsertRows(QModelIndex(), 0, codeAndValues.size() - 1);
    m_items = codeAndValues;
    endInsertRows();
}

void CountriesListModel::onError(QNetworkReply::NetworkError code)
{
    VAJ_LOG(m_logger, Debug) << "The country list could not be fetched: " << int(code);
}
