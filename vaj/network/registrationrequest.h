#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vaj::network {

// One registration through the account server's form: emits finished(email) or failed(errors)
// (field name → server error, or one of "_credentials", "_network", "_bogus", "_server"); the
// account client deletes it afterwards.
class RegistrationRequest : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QObject* asQObject() { return this; }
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

Q_SIGNALS:
    void finished(QString email);
    void failed(QVariantMap errors);
};

} // namespace vaj::network
