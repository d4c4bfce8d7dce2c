/*
 * Signs HTTP requests with a MAC access token. macAuthorizationHeader makes a nonce from the
 * token's age and random bytes, hashes the body with the token's digest, and joins these with the
 * method, path, host and port into one normalized text. It takes the HMAC-SHA-256 of that text
 * under the token's key and puts the access token, nonce, body hash and base64 MAC into the
 * header.
 */
#include "util/network/mactoken.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace vaj {

bool parseMacAlgorithm(const QString& name, MacAlgorithm* algorithm)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("hmac-sha-1"))
        *algorithm = MacAlgorithm::Sha1;
    else if (lower == QLatin1String("hmac-sha-256"))
        *algorithm = MacAlgorithm::Sha256;
    else
        return false;
    return true;
}

void MacToken::clearAccessToken()
{
    accessToken.clear();
    expiresAt = 0;
    // The key bytes are overwritten in place before the array is released, so the key does not
    // linger in freed memory.
    if (!macKey.isEmpty())
        OPENSSL_cleanse(macKey.data(), size_t(macKey.size()));
    macKey.clear();
}

QString macNonce(const MacToken& token, qint64 nowMs)
{
    // A clock set back before the issue time gives age 0 rather than a negative age.
    const qint64 age = qMax<qint64>(0, nowMs - token.issueTime) / 1000;
    // Twenty random bytes give the 40 hex digits after the colon; 5,500 ms after issue the nonce
    // is "5:" followed by them.
    quint32 random[5];
    QRandomGenerator::system()->fillRange(random);
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    return QStringLiteral("%1:%2").arg(age).arg(QString::fromLatin1(hex));
}

QByteArray macBodyHash(const QByteArray& body, MacAlgorithm algorithm)
{
    // Before any algorithm is known the stronger digest is used.
    const auto digest
        = algorithm == MacAlgorithm::Sha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Sha256;
    return QCryptographicHash::hash(body, digest).toBase64();
}

QByteArray macNormalizedRequest(
    const QString& nonce, const QString& method, const QUrl& url, const QByteArray& bodyHash)
{
    const int port = url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
    const QString query = url.hasQuery() ? QLatin1Char('?') + url.query() : QString();
    // Each field ends in a newline, the path and query share one line, and the text closes with
    // one more empty line.
    return QStringLiteral("%1\n%2\n%3%4\n%5\n%6\n%7\n\n")
        .arg(nonce, method.toUpper(), url.path(QUrl::FullyDecoded), query,
            url.host(QUrl::FullyDecoded).toLower(), QString::number(port), QString::fromLatin1(bodyHash))
        .toUtf8();
}

QString macAuthorizationHeader(
    const QUrl& url, const QString& method, const MacToken& token, const QByteArray& body, qint64 nowMs)
{
    const QString nonce = macNonce(token, nowMs);
    const QByteArray bodyHash = macBodyHash(body, token.algorithm);
    const QByteArray normalized = macNormalizedRequest(nonce, method, url, bodyHash);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    // If HMAC fails, macSize goes back to 0 so the mac field comes out empty.
    if (!HMAC(EVP_sha256(), token.macKey.constData(), token.macKey.size(),
            reinterpret_cast<const unsigned char*>(normalized.constData()), size_t(normalized.size()), mac,
            &macSize))
        macSize = 0;
    const QByteArray macText = QByteArray(reinterpret_cast<const char*>(mac), int(macSize)).toBase64();
    // The raw MAC is wiped from the stack once its base64 text exists.
    OPENSSL_cleanse(mac, sizeof mac);
    return QStringLiteral("MAC id=\"%1\",nonce=\"%2\",bodyhash=\"%3\",mac=\"%4\"")
        .arg(QString::fromLatin1(token.accessToken), nonce, QString::fromLatin1(bodyHash),
            QString::fromLatin1(macText));
}

} // namespace vaj
