#pragma once

#include <QObject>
#include <QString>

namespace vaj::network {

// One registration through the account server's form. The object behind asQObject() emits
// finished(QString email) or failed(QVariantMap errors) (field name → server error, or one of
// "_credentials", "_network", "_bogus", "_server"); the account client deletes it afterwards.
class RegistrationRequest
{
public:
    virtual ~RegistrationRequest() = default;
    virtual QObject* asQObject() = 0;
    virtual void setEmail(const QString& email) = 0;
    virtual QString email() const = 0;
    virtual void setPassword(const QString& password) = 0;
    virtual void setFirstName(const QString& name) = 0;
    virtual QString firstName() const = 0;
    virtual void setLastName(const QString& name) = 0;
    virtual QString lastName() const = 0;
    // The country code that the server expects.
    virtual void setCountry(const QString& country) = 0;
    virtual QString country() const = 0;
    virtual void setNewsletterSubscribed(bool subscribed) = 0;
    virtual void submit() = 0;
};

} // namespace vaj::network

Q_DECLARE_INTERFACE(vaj::network::RegistrationRequest, "network::RegistrationRequest")
