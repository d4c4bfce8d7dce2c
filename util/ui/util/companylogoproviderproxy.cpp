#include "util/ui/util/companylogoproviderproxy.h"

#include "platform/folders/privatefolder.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QUuid>

Q_LOGGING_CATEGORY(lcLogos, "util.ui")

namespace vaj::ui::util {

namespace {

// One address and one disk cache for the whole process: every proxy of every plug-in that links
// this library shares them. Both are used on the user-interface thread only.
QUrl& apiServerUrl()
{
    static QUrl url = CompanyLogoProviderProxy::defaultApiServer();
    return url;
}

QWeakPointer<QNetworkAccessManager>& sharedNetwork()
{
    static QWeakPointer<QNetworkAccessManager> network;
    return network;
}

QSharedPointer<QNetworkAccessManager> network()
{
    QSharedPointer<QNetworkAccessManager> manager = sharedNetwork().toStrongRef();
    if (!manager) {
        manager = QSharedPointer<QNetworkAccessManager>(new QNetworkAccessManager, &QObject::deleteLater);
        auto* cache = new QNetworkDiskCache(manager.data());
        // The disk cache would make its folder with the umask's mode.
        vaj::platform::makePrivatePath(CompanyLogoProviderProxy::diskCacheDirectory());
        cache->setCacheDirectory(CompanyLogoProviderProxy::diskCacheDirectory());
        cache->setMaximumCacheSize(CompanyLogoProviderProxy::MaxCost);
        manager->setCache(cache);
        sharedNetwork() = manager;
    }
    return manager;
}

const char* const indexProperty = "index";
const char* const cacheIdProperty = "cacheId";

void dumpReply(QNetworkReply* reply)
{
    if (!lcLogos().isDebugEnabled())
        return;
    QString text = QStringLiteral("Response from: ") + reply->request().url().toString();
    text += QStringLiteral("\nwith request headers:");
    for (const QByteArray& name : reply->request().rawHeaderList())
        text += QStringLiteral("\n\t%1: %2")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(reply->request().rawHeader(name)));
    text += QStringLiteral("\nis: %1 %2")
                .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    for (const QNetworkReply::RawHeaderPair& header : reply->rawHeaderPairs())
        text += QStringLiteral("\n\t%1: %2")
                    .arg(QString::fromLatin1(header.first), QString::fromLatin1(header.second));
    qCDebug(lcLogos).noquote() << text;
}

QNetworkRequest logoRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // The one redirect is followed by hand, after its target has been checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

bool& apiServerSet()
{
    static bool set = false;
    return set;
}

} // namespace

void CompanyLogoProviderProxy::setApiServer(const QUrl& baseUrl)
{
    apiServerUrl() = baseUrl;
    apiServerSet() = true;
}

void CompanyLogoProviderProxy::configureApiServer(const QSettings& settings)
{
    if (apiServerSet())
        return;
    setApiServer(QUrl(settings.value(QStringLiteral("apiServer"), defaultApiServer().toString()).toString()));
}

QUrl CompanyLogoProviderProxy::apiServer()
{
    return apiServerUrl();
}

QUrl CompanyLogoProviderProxy::defaultApiServer()
{
    return QUrl(QStringLiteral("https://api.vaj.example"));
}

QString CompanyLogoProviderProxy::diskCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/logos");
}

QString CompanyLogoProviderProxy::aggregateKey(const QString& key)
{
    // The whole text must be the id (QUuid reads a valid prefix and ignores the rest), with or
    // without braces; the result is its one text form.
    if (key.size() != 36
        && !(key.size() == 38 && key.startsWith(QLatin1Char('{')) && key.endsWith(QLatin1Char('}'))))
        return QString();
    const QUuid id = QUuid::fromString(key);
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

QUrl CompanyLogoProviderProxy::logoUrl(const QString& key)
{
    // Only an aggregate id goes into the path, in its one text form; anything else (a path, a
    // query, a fragment) would let the data steer the request.
    const QString id = aggregateKey(key);
    const QUrl base = apiServer();
    if (id.isEmpty() || !base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty())
        return QUrl();
    QUrl url = base;
    QString path = base.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1Char('/') + id + QStringLiteral("/logo"));
    url.setQuery(QStringLiteral("format=standard"));
    url.setFragment(QString());
    return url;
}

CompanyLogoProviderProxy::CompanyLogoProviderProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_images(MaxCost)
    , m_network(network())
{
    qRegisterMetaType<QPersistentModelIndex>("QPersistentModelIndex");
}

CompanyLogoProviderProxy::~CompanyLogoProviderProxy()
{
    // Replies belong to the shared manager: stop those this proxy started, without a call back.
    for (const QPointer<QNetworkReply>& reply : qAsConst(m_replies)) {
        if (reply) {
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            reply->deleteLater();
        }
    }
}

QVariant CompanyLogoProviderProxy::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QModelIndex source = mapToSource(index);
    if (role != Qt::DecorationRole || source.column() != 0
        || source.data(TagTypeRole).toInt() != CompanyTagType || source.data(TagTypeRole).isNull())
        return source.data(role);
    const QString key = aggregateKey(source.data(AggregateIdRole).toString());
    if (key.isEmpty())
        return source.data(role);
    const QString cacheId = key + QStringLiteral("-100x100");
    QPixmap pixmap;
    if (QPixmapCache::find(cacheId, &pixmap))
        return QIcon(pixmap);
    if (const QImage* image = m_images.object(cacheId)) {
        pixmap = QPixmap::fromImage(*image);
        // Shown also when the process-wide cache refuses it: this proxy still holds the picture.
        QPixmapCache::insert(cacheId, pixmap);
        return QIcon(pixmap);
    }
    if (m_givenUp.contains(cacheId))
        return source.data(role);
    QList<QPersistentModelIndex>& waiting = m_waitingRows[cacheId];
    const QPersistentModelIndex row(index.sibling(index.row(), 0));
    if (!waiting.contains(row))
        waiting.append(row);
    if (!m_pendingCacheIds.contains(cacheId)) {
        m_pendingCacheIds.insert(cacheId);
        loadCompanyLogoAsync(source, key, cacheId);
    }
    return source.data(role);
}

void CompanyLogoProviderProxy::loadCompanyLogoAsync(
    const QModelIndex& sourceIndex, const QString& key, const QString& cacheId) const
{
    qCDebug(lcLogos) << "Downloading thumb" << cacheId;
    const QUrl url = logoUrl(key);
    if (url.isEmpty()) {
        // Not retried on every paint.
        qCWarning(lcLogos) << "No logo request for" << cacheId << "with the API server" << apiServer();
        giveUp(cacheId);
        return;
    }
    QNetworkReply* reply = m_network->get(logoRequest(url));
    m_replies.append(reply);
    auto* self = const_cast<CompanyLogoProviderProxy*>(this);
    connect(reply, &QNetworkReply::errorOccurred, self, &CompanyLogoProviderProxy::onDownloadError);
    connect(reply, &QNetworkReply::finished, self, &CompanyLogoProviderProxy::onInitialRequestFinished);
    reply->setProperty(indexProperty, QVariant::fromValue(QPersistentModelIndex(sourceIndex)));
    reply->setProperty(cacheIdProperty, cacheId);
}

void CompanyLogoProviderProxy::onInitialRequestFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    dumpReply(reply);
    m_replies.removeAll(reply);
    const QString cacheId = reply->property(cacheIdProperty).toString();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302) {
        giveUp(cacheId); // no logo from this proxy
        return;
    }
    QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isRelative())
        target = reply->url().resolved(target);
    // Only a picture over a verified connection: never a local file, a resource or plain http.
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty()) {
        qCWarning(lcLogos) << "Not following the logo redirect to" << target;
        giveUp(cacheId);
        return;
    }
    QNetworkRequest request = logoRequest(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    QNetworkReply* second = m_network->get(request);
    m_replies.append(second);
    second->setProperty(indexProperty, reply->property(indexProperty));
    second->setProperty(cacheIdProperty, reply->property(cacheIdProperty));
    connect(second, &QNetworkReply::finished, this, &CompanyLogoProviderProxy::onRedirectFinished);
    connect(second, &QNetworkReply::errorOccurred, this, &CompanyLogoProviderProxy::onDownloadError);
}

QImage CompanyLogoProviderProxy::decodeLogo(QNetworkReply* reply)
{
    QByteArray body = reply->readAll();
    if (body.isEmpty())
        return QImage();
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header tells the size before anything is decoded; a picture that could never be kept
    // is not decoded at all.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSourceSide || size.height() > MaxSourceSide) {
        qCWarning(lcLogos) << "Logo not taken, size" << size;
        return QImage();
    }
    const int height = qMax(1, int((qint64(size.height()) * LogoWidth + size.width() / 2) / size.width()));
    if (qint64(LogoWidth) * height * 4 > MaxCost) {
        qCWarning(lcLogos) << "Logo too tall to keep:" << size;
        return QImage();
    }
    reader.setScaledSize(QSize(LogoWidth, height));
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcLogos) << "Logo not decodable:" << reader.errorString();
    return image;
}

void CompanyLogoProviderProxy::onRedirectFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    m_replies.removeAll(reply);
    dumpReply(reply);
    const QString cacheId = reply->property(cacheIdProperty).toString();
    m_pendingCacheIds.remove(cacheId);
    if (reply->error() != QNetworkReply::NoError)
        return; // a failed transfer may succeed later: the next paint of the row asks again
    const QImage image = decodeLogo(reply);
    if (image.isNull() || !m_images.insert(cacheId, new QImage(image), int(image.sizeInBytes()))) {
        giveUp(cacheId);
        return;
    }
    // Every row of this company that showed no logo yet, not only the one that asked.
    const QList<QPersistentModelIndex> waiting = m_waitingRows.take(cacheId);
    for (const QPersistentModelIndex& row : waiting) {
        if (row.isValid())
            emit dataChanged(row, row, { Qt::DecorationRole });
    }
}

void CompanyLogoProviderProxy::giveUp(const QString& cacheId) const
{
    m_givenUp.insert(cacheId);
    m_pendingCacheIds.remove(cacheId);
    m_waitingRows.remove(cacheId);
}

void CompanyLogoProviderProxy::onDownloadError(QNetworkReply::NetworkError)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    qCWarning(lcLogos) << "Could not download" << reply->errorString();
}

} // namespace vaj::ui::util
