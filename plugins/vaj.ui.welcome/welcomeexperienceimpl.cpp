/*
 * Opens the welcome wizard and, once the wizard object is destroyed, records "done" in roaming
 * settings and emits done().
 */
#include "welcomeexperienceimpl.h"

#include "welcomewizard.h"

#include <QSettings>

WelcomeExperienceImpl::WelcomeExperienceImpl(const vaj::core::PluginContextPtr& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_logger(context->logger(QStringLiteral("welcome")))
{
}

void WelcomeExperienceImpl::show()
{
    auto* wizard = new WelcomeWizard(m_context);
    // The wizard deletes itself on close, so this fires whichever page it was closed from.
    connect(wizard, &QObject::destroyed, this, &WelcomeExperienceImpl::onDone);
    wizard->show();
}

void WelcomeExperienceImpl::onDone()
{
    const QSharedPointer<QSettings> settings = m_context->roamingSettings();
    settings->setValue(QStringLiteral("done"), true);
    settings->sync();
    emit done();
}
