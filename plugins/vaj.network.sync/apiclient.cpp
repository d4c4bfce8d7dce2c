/*
 * Builds API requests by appending each path to the server's base URL, marking the body as JSON,
 * and handing the request to the OAuth client, which signs and sends it and returns the reply
 * object the caller then owns.
 */
#include "apiclient.h"

#include "plugins/vaj.network.oauth/abstractoauth2client.h"
#include "plugins/vaj.network.oauth/authenticatedreply.h"

#include <QNetworkRequest>
#include <QUrl>

namespace vaj::network::sync {

namespace {

QNetworkRequest apiRequest(const QString& server, const QString& path)
{
    // The URL is plain concatenation: a base ending in /api and a path of /blobs/x give
    // /api/blobs/x. So each path must start with a slash and the base must end without one.
    QNetworkRequest request(QUrl(server + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

} // namespace

OAuth2ApiClient::OAuth2ApiClient(AbstractOAuth2Client* client, const QString& apiServer)
    : m_client(client)
    , m_apiServer(apiServer)
{
}

QObject* OAuth2ApiClient::get(const QString& path)
{
    return m_client->get(apiRequest(m_apiServer, path));
}

QObject* OAuth2ApiClient::put(const QString& path, const QByteArray& body)
{
    return m_client->put(apiRequest(m_apiServer, path), body);
}

} // namespace vaj::network::sync
