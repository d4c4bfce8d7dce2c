/*
 * Plug-in entry point: activation creates one extractor and registers it in the context as the
 * DocumentTextExtractor service.
 */
#pragma once

#include "nullcontentextractor.h"
#include "vaj/core/pluginactivator.h"
#include "vaj/core/services.h"

#include <QObject>
#include <memory>

class NullContentExtractorPlugin : public QObject, public vaj::core::PluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "vaj.kelo.extractor.null" FILE "nullcontentextractorplugin.json")
    Q_INTERFACES(vaj::core::PluginActivator)
public:
    void activate(const vaj::core::PluginContextPtr& context) override
    {
        m_extractor = std::make_unique<vaj::kelo::NullContentExtractor>(this);
        // Only a raw pointer is registered; m_extractor keeps the object alive.
        vaj::core::registerService<vaj::kelo::DocumentTextExtractor>(*context, m_extractor.get());
    }
    // The extractor stays registered until the plug-in object goes.
    void deactivate() override { }

private:
    std::unique_ptr<vaj::kelo::NullContentExtractor> m_extractor;
};
