#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>

class QNetworkAccessManager;
class QUrl;

namespace vaj {

// Downloads an HTML page over https and reports the (value, text) pairs of the options of the
// select element whose id or name is selectName, in document order (options inside optgroups
// count). A page without such a select, or one over maxPageBytes, reports nothing.
class HtmlSelectOptions : public QObject
{
    Q_OBJECT
public:
    using Options = QList<QPair<QByteArray, QString>>;
    static constexpr qint64 maxPageBytes = 1024 * 1024;

    // Sends the request at once; the manager is not owned.
    HtmlSelectOptions(
        QNetworkAccessManager* manager, const QUrl& url, const QString& selectName, QObject* parent);

    // The options of the select of that id or name in the page; false when there is none.
    static bool parse(const QByteArray& page, const QString& selectName, Options* options);

Q_SIGNALS:
    void finished(QList<QPair<QByteArray, QString>> codeAndValues);
    void error(QNetworkReply::NetworkError code);

private Q_SLOTS:
    void replyFinished();

private:
    void refuseOversizedBody(QNetworkReply* reply, qint64 received);

    const QString m_selectName;
    bool m_oversized = false;
};

} // namespace vaj
