#pragma once

#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace vaj::internal {

// The leading "major.minor.patch" of a version text; 0.0.0 when it does not start that way.
struct VersionTriple
{
    int major = 0;
    int minor = 0;
    int patch = 0;
};

VersionTriple parseVersion(const QString& text);
// Compares the leading three numbers only, numerically (1.10.0 is newer than 1.9.0).
bool isNewerVersion(const QString& current, const QString& latest);

// Where and how to ask for the update information.
struct UpdateServer
{
    // "https://<host>[:port]"; the document is "/update-info.json" on it.
    QUrl address;
    // Certificate checks stay on; tests pass a configuration that trusts their own CA.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QString userAgent;
};

// What the check asks of the user and the desktop; replaced by tests.
struct UpdatePrompts
{
    std::function<bool(const QString& latestVersion)> askToDownload;
    std::function<void()> tellUpToDate;
    // The server gave no usable answer (unreachable, refused, not JSON).
    std::function<void()> tellNoAnswer;
    std::function<bool(const QUrl& download)> openDownload;
};

// One update check: fetches the update information and offers a newer version for download.
// Lives on the user-interface thread and deletes nothing by itself; finished() comes once.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        NoAnswer, // server unreachable, HTTP or TLS error, or not JSON: told only when feedback was asked for
        UpToDate, // no newer version (the user is told only when feedback was asked for)
        Declined, // the user did not want the download
        Opened, // the download link went to the browser
        LinkRefused, // the download link was not https on the update host
    };
    Q_ENUM(Outcome)

    UpdateCheck(const UpdateServer& server, const UpdatePrompts& prompts, QObject* parent = nullptr);
    ~UpdateCheck() override;

    void start(const QString& currentVersion, bool alwaysFeedback);

    // The only links the check opens: https on the update server's own host.
    static bool isTrustedDownload(const QUrl& download, const QUrl& server);

Q_SIGNALS:
    void finished(vaj::internal::UpdateCheck::Outcome outcome);

private:
    Outcome evaluate(QNetworkReply* reply, const QString& currentVersion, bool alwaysFeedback);
    // The outcome, after telling the user of a failed check they asked for.
    Outcome told(Outcome outcome, bool alwaysFeedback) const;

    const UpdateServer m_server;
    const UpdatePrompts m_prompts;
    QNetworkAccessManager* m_network;
};

// The update server as configured in the host's settings ("updateCheck/server"), with the
// application's user agent.
UpdateServer configuredUpdateServer();

// The check at start and behind "app:updateCheck": asks with message boxes and opens the
// download in the browser. Cleans up after itself.
void requestUpdateInfo(const QString& currentVersion, bool alwaysFeedback);

} // namespace vaj::internal
