#pragma once

#include "storagelocationprompts.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>

namespace vaj::ui {

// The page at "/storagelocations": the storage locations in use and those offered, with a way
// to add a watched folder. A self-describing view: the descriptor is its own view and each
// navigation builds a new page. Lives on the user-interface thread.
class StorageLocationsView : public QObject, public ViewDescriptor, public CustomView
{
    Q_OBJECT
    Q_CLASSINFO("route", "/storagelocations")
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView)
public:
    explicit StorageLocationsView(const core::PluginContextPtr& pluginContext, QObject* parent = nullptr);

    // Replaces the message boxes of the pages built from now on (tests).
    void setPrompts(const StorageLocationPromptsPtr& prompts) { m_prompts = prompts; }

    // ViewDescriptor
    View* createView() override { return this; }
    // View
    QString title() override;
    QObject* asQObject() override { return this; }
    // CustomView
    QWidget* createWidget(QWidget* parent, const QUrl& url) override;

private:
    // Asks every watched-folder factory to let the user make a location and activates it.
    void addFolder(QWidget* parent);

    core::PluginContextPtr m_pluginContext;
    StorageLocationPromptsPtr m_prompts;
};

} // namespace vaj::ui
