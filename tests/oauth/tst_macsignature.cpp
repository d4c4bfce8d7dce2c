// The MAC signature of a request: the normalized request's lines, the header's exact form, the
// nonce and the body hash.
#include "util/network/mactoken.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace vaj;

// Each slot checks one free function or type from the MAC token header with fixed inputs. No event
// loop or network is needed, so a GUI-less main runs it.
class tst_MacSignature : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void algorithmNames_data();
    void algorithmNames();
    void normalizedRequest_data();
    void normalizedRequest();
    void headerForm();
    void nonce();
    void bodyHash();
    void expiryMargin();
};

void tst_MacSignature::algorithmNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("algorithm"); // -1: refused
    QTest::newRow("sha-256") << "hmac-sha-256" << int(MacAlgorithm::Sha256);
    // Names match without regard to case: the upper-case row parses to the same value as the
    // lower-case one.
    QTest::newRow("upper case") << "HMAC-SHA-256" << int(MacAlgorithm::Sha256);
    QTest::newRow("sha-1") << "hmac-sha-1" << int(MacAlgorithm::Sha1);
    // Of these rows, only the SHA-256 and SHA-1 names are accepted. Every other name must make the
    // parser return false.
    QTest::newRow("sha-512") << "hmac-sha-512" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_MacSignature::algorithmNames()
{
    QFETCH(QString, name);
    QFETCH(int, algorithm);
    // Starting from Unset shows whether a refused name leaves the output untouched, which the
    // second comparison checks.
    MacAlgorithm parsed = MacAlgorithm::Unset;
    QCOMPARE(parseMacAlgorithm(name, &parsed), algorithm >= 0);
    // For a refused row the expected value is Unset, not the row's -1, because the parser must
    // write nothing when it refuses.
    QCOMPARE(int(parsed), algorithm >= 0 ? algorithm : int(MacAlgorithm::Unset));
}

void tst_MacSignature::normalizedRequest_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("lines"); // nonce, method, path and query, host, port, body hash, ""
    // The method is upper-cased and the host lower-cased. The default https port 443 is filled in,
    // and the query is percent-decoded, so "%20" comes out as a space. The last line is empty, so
    // the text ends in two newlines.
    QTest::newRow("https without port, with query")
        << "post" << QByteArray("https://API.Example.com/command?x=1&y=a%20b")
        << QByteArray("n\nPOST\n/command?x=1&y=a b\napi.example.com\n443\nH\n\n");
    QTest::newRow("explicit port") << "GET" << QByteArray("https://localhost:8443/me")
                                   << QByteArray("n\nGET\n/me\nlocalhost\n8443\nH\n\n");
    // With no port given, http gets 80 where https gets 443.
    QTest::newRow("http without port")
        << "GET" << QByteArray("http://localhost/me") << QByteArray("n\nGET\n/me\nlocalhost\n80\nH\n\n");
    // The path is compared after decoding, so an encoded slash becomes a real one.
    QTest::newRow("encoded slash decoded in path")
        << "PUT" << QByteArray("https://h/a%2Fb") << QByteArray("n\nPUT\n/a/b\nh\n443\nH\n\n");
    // Percent-encoded bytes are read as UTF-8. The expected text is built from a UTF-8 literal, so
    // both sides hold the same bytes.
    QTest::newRow("non-ASCII as UTF-8") << "GET" << QByteArray("https://h/s?q=M%C3%BCller")
                                        << QString::fromUtf8("n\nGET\n/s?q=Müller\nh\n443\nH\n\n").toUtf8();
}

void tst_MacSignature::normalizedRequest()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, lines);
    // The nonce "n" and body hash "H" pass through unchanged as the first and sixth lines. That is
    // why every expectation starts with "n" and carries "H" before the closing empty line.
    QCOMPARE(macNormalizedRequest(QStringLiteral("n"), method, QUrl::fromEncoded(url), "H"), lines);
}

void tst_MacSignature::headerForm()
{
    MacToken token;
    // The id holds '+', '/' and '=', so the pattern can show they are written as they stand,
    // neither escaped nor percent-encoded.
    token.accessToken = "tok+/=";
    token.macKey = "key";
    token.algorithm = MacAlgorithm::Sha256;
    token.issueTime = 1000;
    // Now and issueTime are both 1000, so the nonce's age prefix is 0, matching the "0:" in the
    // pattern.
    const QString header
        = macAuthorizationHeader(QUrl(QStringLiteral("https://h/x")), QStringLiteral("GET"), token, {}, 1000);
    // No space after the commas; only the scheme word is followed by one.
    const QRegularExpression form(QStringLiteral(
        "^MAC id=\"tok\\+/=\",nonce=\"0:[0-9a-f]{40}\",bodyhash=\"([^\"]+)\",mac=\"([A-Za-z0-9+/]{43}=)\"$"));
    // The nonce's random part must be 40 lowercase hex characters. The mac must be 43 base64
    // characters plus one '=', which is the 44-character base64 length of a 32-byte SHA-256 value.
    const auto match = form.match(header);
    QVERIFY2(match.hasMatch(), qPrintable(header));
    // The bodyhash group accepts any character but a quote. Counting spaces catches a stray one
    // that the pattern would let through.
    QCOMPARE(header.count(QLatin1Char(' ')), 1);
}

void tst_MacSignature::nonce()
{
    MacToken token;
    // Times are in milliseconds. The token was issued at 10'000 and the nonce is taken at 75'999,
    // which is 65'999 ms later.
    token.issueTime = 10'000;
    QSet<QString> seen;
    // Only the part after the first colon goes into the set, since the age prefix is the same for
    // all 200 calls. A set size of 200 shows that no random part repeated.
    for (int i = 0; i < 200; ++i)
        seen << macNonce(token, 75'999).section(QLatin1Char(':'), 1);
    QCOMPARE(seen.size(), 200);
    // The age is in whole seconds, rounded down: 65'999 ms gives 65, not 66.
    QVERIFY(macNonce(token, 75'999).startsWith(QLatin1String("65:")));
    // A clock set back before the issue time gives age 0.
    QVERIFY(macNonce(token, 5'000).startsWith(QLatin1String("0:")));
}

void tst_MacSignature::bodyHash()
{
    // An empty body still gets a hash, a fixed base64 value, not an empty string.
    QCOMPARE(
        macBodyHash({}, MacAlgorithm::Sha256), QByteArray("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="));
    // The SHA-1 result must equal Qt's own SHA-1 of the same bytes, in base64.
    QCOMPARE(macBodyHash("{}", MacAlgorithm::Sha1),
        QCryptographicHash::hash("{}", QCryptographicHash::Sha1).toBase64());
    // An unset algorithm hashes as SHA-256.
    QCOMPARE(macBodyHash("{}", MacAlgorithm::Unset), macBodyHash("{}", MacAlgorithm::Sha256));
}

void tst_MacSignature::expiryMargin()
{
    MacToken token;
    token.accessToken = "t";
    // Four trillion milliseconds overflow a 32-bit int, so the expiry arithmetic must stay in 64
    // bits. qint64(1000) keeps the product below 64-bit as well.
    const qint64 now = 4'000'000'000'000; // beyond 32 bits
    // The token lives one hour past now.
    token.expiresAt = now + 3600 * qint64(1000);
    QVERIFY(token.isValidAt(now));
    // The token counts as valid only until 60 seconds before expiresAt. One millisecond before
    // that boundary it still passes; at exactly 60'000 ms it fails.
    QVERIFY(token.isValidAt(token.expiresAt - 60'001));
    QVERIFY(!token.isValidAt(token.expiresAt - 60'000));
}

QTEST_GUILESS_MAIN(tst_MacSignature)
#include "tst_macsignature.moc"
