#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

class QNetworkReply;

namespace vaj {

// The post of a form page that came back in the reply: the page's request as form post, and in
// *tokenItem the page's anti-forgery token as the form item "__anti-forgery-token=…", taken from
// its cookie or else its hidden field, percent-encoded.
QNetworkRequest antiForgeryFormRequest(QNetworkReply* reply, QByteArray* tokenItem);

// Empty when the form page came back whole (200 over https), else why not.
QString formPageFailure(QNetworkReply* reply);

// A request for a form page whose redirections are reported, not followed.
QNetworkRequest formPageRequest(const QUrl& url);

QByteArray percentEncoded(const QString& value);

} // namespace vaj
