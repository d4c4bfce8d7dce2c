#pragma once

#include "util/network/network_export.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vaj {

// The digest that a token's algorithm names for the body hash; the MAC itself is always
// HMAC-SHA-256.
enum class MacAlgorithm { Unset, Sha1, Sha256 };

// "hmac-sha-1" or "hmac-sha-256" in any case; false (and *algorithm unchanged) for anything else.
VAJ_NETWORK_EXPORT bool parseMacAlgorithm(const QString& name, MacAlgorithm* algorithm);

// An access token of the MAC type with what signing needs. Times are ms since 1970 UTC.
struct VAJ_NETWORK_EXPORT MacToken
{
    // A token is renewed this long before the server would refuse it, so a request signed just
    // before expiry still arrives in time.
    static constexpr qint64 expiryMarginMs = 60 * 1000;

    QByteArray accessToken;
    qint64 issueTime = 0;
    qint64 expiresAt = 0;
    QString refreshToken;
    QByteArray macKey;
    MacAlgorithm algorithm = MacAlgorithm::Unset;

    bool isValidAt(qint64 nowMs) const
    {
        return !accessToken.isEmpty() && nowMs < expiresAt - expiryMarginMs;
    }
    // Drops the access token and its key (wiped), keeping the refresh token.
    void clearAccessToken();
};

// The value of the "Authorization" header that signs one request with the token:
// MAC id="…",nonce="age:40 hex",bodyhash="…",mac="…".
VAJ_NETWORK_EXPORT QString macAuthorizationHeader(
    const QUrl& url, const QString& method, const MacToken& token, const QByteArray& body, qint64 nowMs);

// The parts of the signature, for the tests of the format.
VAJ_NETWORK_EXPORT QString macNonce(const MacToken& token, qint64 nowMs);
VAJ_NETWORK_EXPORT QByteArray macBodyHash(const QByteArray& body, MacAlgorithm algorithm);
VAJ_NETWORK_EXPORT QByteArray macNormalizedRequest(
    const QString& nonce, const QString& method, const QUrl& url, const QByteArray& bodyHash);

} // namespace vaj
