#pragma once

#include "vaj/core/logging/logger.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>

// The countries of the account server's registration page ("<server>/register", select
// "country"), fetched once when the model is made: the name in Qt::DisplayRole, the code the
// server expects in Qt::UserRole. A first option without a code is the page's placeholder and
// is left out. Lives on the user-interface thread.
class CountriesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // An empty accountServer fetches nothing.
    explicit CountriesListModel(const QString& accountServer,
        const vaj::core::logging::LoggerPtr& logger = {}, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private Q_SLOTS:
    void onFinished(QList<QPair<QByteArray, QString>> codeAndValues);

private:
    void onError(QNetworkReply::NetworkError code);

    QList<QPair<QByteArray, QString>> m_items;
    QNetworkAccessManager m_manager;
    vaj::core::logging::LoggerPtr m_logger;
};
