/*
 * Checks a server for a newer program version and offers it to the user. start() refuses a server
 * address that is not https with a host, and reports NoAnswer through a queued call; otherwise it
 * fetches "/update-info.json". When the reply finishes, evaluate() parses the JSON, compares
 * "latestVersion" with the current version, asks through the prompts, and opens "downloadUrl" only
 * if isTrustedDownload accepts it. told() then adds the no-answer message when feedback was asked
 * for, and finished() carries the outcome. requestUpdateInfo builds one check with message-box
 * prompts and deletes it on finished().
 */
#include "vaj/app/updatecheck.h"

#include "vaj/app/applog.h"
#include "vaj/app/dialogs.h"
#include "vaj/app/hostsettings.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace vaj::internal {

VersionTriple parseVersion(const QString& text)
{
    // The pattern is anchored only at the start, so trailing text is ignored: "2.3.4-beta" gives
    // 2, 3, 4, while "v2.3.4" or "2.3" match nothing and give 0.0.0. It is static, so it is
    // compiled once.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt() };
}

bool isNewerVersion(const QString& current, const QString& latest)
{
    const VersionTriple c = parseVersion(current);
    const VersionTriple l = parseVersion(latest);
    // std::tie compares field by field from major down: 1.10.0 against 1.9.0 has equal majors,
    // then 10 > 9, so it is newer. A latest text that cannot be parsed gives 0.0.0, which is never
    // newer, so such an answer ends as UpToDate.
    return std::tie(l.major, l.minor, l.patch) > std::tie(c.major, c.minor, c.patch);
}

UpdateCheck::UpdateCheck(const UpdateServer& server, const UpdatePrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_server(server)
    , m_prompts(prompts)
    , m_network(new QNetworkAccessManager(this))
{
}

UpdateCheck::~UpdateCheck() = default;

bool UpdateCheck::isTrustedDownload(const QUrl& download, const QUrl& server)
{
    // The host is compared without regard to letter case, and ports and paths are not compared at
    // all. An empty server host can never match, because the download host must be non-empty.
    return download.isValid() && download.scheme() == QLatin1String("https") && !download.host().isEmpty()
        && download.host().compare(server.host(), Qt::CaseInsensitive) == 0;
}

void UpdateCheck::start(const QString& currentVersion, bool alwaysFeedback)
{
    // The answer decides what the user's browser opens, so it must come from the real server.
    if (m_server.address.scheme() != QLatin1String("https") || m_server.address.host().isEmpty()) {
        qCWarning(lcApp).noquote() << "Update check needs an https server, not"
                                   << m_server.address.toString();
        // Queued, so finished() comes from the event loop after start() returns, just as it does
        // on the network path, and never from inside start().
        QMetaObject::invokeMethod(
            this, [this, alwaysFeedback] { emit finished(told(Outcome::NoAnswer, alwaysFeedback)); },
            Qt::QueuedConnection);
        return;
    }
    // Resolving an absolute path replaces any path the server address has, so the document is
    // always read from the host's root.
    QNetworkRequest request(m_server.address.resolved(QUrl(QStringLiteral("/update-info.json"))));
    request.setHeader(QNetworkRequest::UserAgentHeader, m_server.userAgent);
    request.setSslConfiguration(m_server.ssl);
    QNetworkReply* reply = m_network->get(request);
    // Using this as the context ends the connection if the check is destroyed first. deleteLater()
    // defers the deletion, so evaluate() can still read the reply during this call.
    connect(reply, &QNetworkReply::finished, this, [=] {
        reply->deleteLater();
        emit finished(told(evaluate(reply, currentVersion, alwaysFeedback), alwaysFeedback));
    });
}

UpdateCheck::Outcome UpdateCheck::told(Outcome outcome, bool alwaysFeedback) const
{
    // A check the user started must not end in silence.
    if (outcome == Outcome::NoAnswer && alwaysFeedback && m_prompts.tellNoAnswer)
        m_prompts.tellNoAnswer();
    return outcome;
}

UpdateCheck::Outcome UpdateCheck::evaluate(
    QNetworkReply* reply, const QString& currentVersion, bool alwaysFeedback)
{
    if (reply->error() != QNetworkReply::NoError)
        return Outcome::NoAnswer;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    // A valid JSON array also passes this test. document.object() is then empty, "latestVersion"
    // reads as empty, it parses as 0.0.0, and the check ends as UpToDate.
    if (error.error != QJsonParseError::NoError)
        return Outcome::NoAnswer;
    const QJsonObject info = document.object();
    const QString latest = info.value(QStringLiteral("latestVersion")).toString();

    if (!isNewerVersion(currentVersion, latest)) {
        if (alwaysFeedback && m_prompts.tellUpToDate)
            m_prompts.tellUpToDate();
        return Outcome::UpToDate;
    }
    // A missing askToDownload counts as a refusal. The user is asked before the link is checked,
    // so a yes can still end as LinkRefused.
    if (!m_prompts.askToDownload || !m_prompts.askToDownload(latest))
        return Outcome::Declined;
    // fromUserInput guesses a scheme for bare text such as "host/file", giving http, which
    // isTrustedDownload then refuses. An empty value gives an invalid URL and is refused as well.
    const QUrl download = QUrl::fromUserInput(info.value(QStringLiteral("downloadUrl")).toString());
    if (!isTrustedDownload(download, m_server.address)) {
        qCWarning(lcApp).noquote() << "Update check: not opening the download link" << download.toString()
                                   << "; only https links to" << m_server.address.host() << "are opened";
        return Outcome::LinkRefused;
    }
    if (m_prompts.openDownload)
        m_prompts.openDownload(download);
    return Outcome::Opened;
}

UpdateServer configuredUpdateServer()
{
    UpdateServer server;
    server.address = updateServerAddress();
    // qApp is null before the application object exists, so the user agent is then empty.
    server.userAgent = qApp ? qApp->property("User-Agent").toString() : QString();
    return server;
}

namespace {

// Each prompt checks canShowDialogs() first. When it is false, askToDownload answers no, so the
// check ends as Declined, and the other two show nothing.
UpdatePrompts messageBoxPrompts()
{
    UpdatePrompts prompts;
    prompts.askToDownload = [](const QString& latest) {
        if (!canShowDialogs())
            return false;
        return QMessageBox::question(QApplication::activeWindow(), qtTrId("UpdateCheckTitle"),
                   qtTrId("UpdateCheckText").arg(latest), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes)
            == QMessageBox::Yes;
    };
    prompts.tellUpToDate = [] {
        if (canShowDialogs())
            QMessageBox::information(QApplication::activeWindow(), qtTrId("UpdateCheckTitle"),
                qtTrId("VersionUpToDateText"), QMessageBox::Ok);
    };
    prompts.tellNoAnswer = [] {
        if (canShowDialogs())
            QMessageBox::warning(QApplication::activeWindow(), qtTrId("UpdateCheckTitle"),
                //% "The update server could not be reached. Please try again later."
                qtTrId("UpdateCheckFailedText"), QMessageBox::Ok);
    };
    prompts.openDownload = [](const QUrl& download) { return QDesktopServices::openUrl(download); };
    return prompts;
}

} // namespace

void requestUpdateInfo(const QString& currentVersion, bool alwaysFeedback)
{
    // A child of the application, so a check still waiting at quit goes with it.
    auto* check = new UpdateCheck(configuredUpdateServer(), messageBoxPrompts(), qApp);
    // finished() comes once, so the check deletes itself after reporting. The connection is made
    // before start(), so the queued no-answer path is caught too.
    QObject::connect(check, &UpdateCheck::finished, check, &QObject::deleteLater);
    check->start(currentVersion, alwaysFeedback);
}

} // namespace vaj::internal
