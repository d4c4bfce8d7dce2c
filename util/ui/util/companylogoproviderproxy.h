#pragma once

#include "util/ui/util/uiutil_export.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkReply>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QUrl>

class QNetworkAccessManager;
class QSettings;

namespace vaj::ui::util {

// Adds company logos from the API server as the decoration of company rows (Qt::UserRole + 2 is
// 1, Qt::UserRole + 10 the company's aggregate id) of any model; every other request passes
// through. A logo is fetched once per proxy, through one disk cache shared by the process, and
// kept scaled to 100 pixels wide. User-interface thread only.
class VAJ_UIUTIL_EXPORT CompanyLogoProviderProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr int TagTypeRole = Qt::UserRole + 2;
    static constexpr int AggregateIdRole = Qt::UserRole + 10;
    static constexpr int CompanyTagType = 1;
    static constexpr int LogoWidth = 100;
    static constexpr int MaxCost = 5 * 1024 * 1024;
    // Larger pictures are not decoded at all.
    static constexpr int MaxSourceSide = 4096;

    // The API server's base URL, for every proxy of the process; set once at start-up, before
    // the first logo is asked for. Only an https address is used.
    static void setApiServer(const QUrl& baseUrl);
    // Takes the setting "apiServer" (of the account client's settings), unless the address was
    // set already in this process: the first plug-in to start decides.
    static void configureApiServer(const QSettings& settings);
    static QUrl apiServer();
    static QUrl defaultApiServer();
    // The key's aggregate id in its 36-character form, or empty when the key is anything else.
    static QString aggregateKey(const QString& key);
    // The URL of one company's logo, or an empty URL when the key is not an aggregate id.
    static QUrl logoUrl(const QString& key);
    // "<cache location>/logos": apart from the thumbnails, so expiring either never walks the other.
    static QString diskCacheDirectory();

    explicit CompanyLogoProviderProxy(QObject* parent = nullptr);
    ~CompanyLogoProviderProxy() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Starts the download of one logo; the answer arrives as a change of the row's decoration.
    void loadCompanyLogoAsync(
        const QModelIndex& sourceIndex, const QString& key, const QString& cacheId) const;

private Q_SLOTS:
    void onDownloadError(QNetworkReply::NetworkError error);
    void onInitialRequestFinished();
    void onRedirectFinished();

private:
    static QImage decodeLogo(QNetworkReply* reply);
    void giveUp(const QString& cacheId) const;

    mutable QCache<QString, QImage> m_images;
    QSharedPointer<QNetworkAccessManager> m_network;
    // Logos being fetched, and those given up for this proxy's life (a bad key, no redirect,
    // a picture that cannot be decoded or kept): neither is asked for again.
    mutable QSet<QString> m_pendingCacheIds;
    mutable QSet<QString> m_givenUp;
    // Rows that showed no logo yet, told when it arrives.
    mutable QHash<QString, QList<QPersistentModelIndex>> m_waitingRows;
    mutable QList<QPointer<QNetworkReply>> m_replies;
};

} // namespace vaj::ui::util
