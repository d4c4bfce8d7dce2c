#pragma once

#include "vaj/core/logging/logger.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/welcomeexperience.h"

#include <QObject>

// The first-run welcome: opens the welcome wizard and, once its window is gone however it ended,
// stores "done" = true in the plug-in's roaming settings and signals done(). Lives on the
// user-interface thread.
class WelcomeExperienceImpl : public QObject, public vaj::ui::WelcomeExperience
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::WelcomeExperience)
public:
    WelcomeExperienceImpl(const vaj::core::PluginContextPtr& context, QObject* parent = nullptr);

    void show() override;
    QObject* asQObject() override { return this; }

Q_SIGNALS:
    void done();

private Q_SLOTS:
    void onDone();

private:
    vaj::core::PluginContextPtr m_context;
    vaj::core::logging::LoggerPtr m_logger;
};
