/*
 * RegistrationRequestImpl registers an account through the account server's form. Callers set the
 * six properties through the setters and then call submit(), after which the request drives its
 * own slots and ends in finished(email) or failed(errors).
 */
#pragma once

#include "vaj/network/registrationrequest.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QVariantMap>
#include <memory>

namespace vaj {

class OAuth2ClientImpl;

// Registers an account through the account server's registration form. finished(email) also
// reaches the client, which then waits for the activation.
class RegistrationRequestImpl : public network::RegistrationRequest
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail)
    Q_PROPERTY(QString password READ password WRITE setPassword)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName)
    Q_PROPERTY(QString country READ country WRITE setCountry)
    Q_PROPERTY(bool newsletterSubscribed READ newsletterSubscribed WRITE setNewsletterSubscribed)
public:
    // The client is not owned and must outlive the request, whose steps use its signals, servers,
    // id and logger.
    explicit RegistrationRequestImpl(OAuth2ClientImpl* client);

    void setEmail(const QString& email) override { m_email = email; }
    QString email() const override { return m_email; }
    void setPassword(const QString& password) override { m_password = password; }
    QString password() const { return m_password; }
    void setFirstName(const QString& name) override { m_firstName = name; }
    QString firstName() const override { return m_firstName; }
    void setLastName(const QString& name) override { m_lastName = name; }
    QString lastName() const override { return m_lastName; }
    void setCountry(const QString& country) override { m_country = country; }
    QString country() const override { return m_country; }
    void setNewsletterSubscribed(bool subscribed) override { m_newsletterSubscribed = subscribed; }
    bool newsletterSubscribed() const { return m_newsletterSubscribed; }
    void submit() override;

public Q_SLOTS:
    void onCredentials();
    void onCredentialsFailure(QString error);
    void onRegistrationFormReceived();
    void onRegistrationCompleted();

private:
    void stopWaitingForCredentials();

    OAuth2ClientImpl* m_client;
    // Owned by the request, so the cookies of the form page go along with the post.
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QString m_email;
    QString m_password;
    QString m_firstName;
    QString m_lastName;
    QString m_country;
    // If never set, the post says send-newsletter=no.
    bool m_newsletterSubscribed = false;
};

} // namespace vaj
