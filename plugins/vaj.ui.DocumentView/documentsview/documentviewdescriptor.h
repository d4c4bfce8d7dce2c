#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>

class QAbstractItemModel;

namespace vaj::model {
class SearcherProvider;
}

namespace vaj::ui {

// Offers the route "/documents" to the main window once a searcher provider is there, and makes
// one documents view, with a searcher of its own, per call.
class DocumentViewDescriptor : public QObject, public vaj::ui::ViewDescriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
    Q_INTERFACES(vaj::ui::ViewDescriptor)
public:
    explicit DocumentViewDescriptor(const vaj::core::PluginContextPtr& context);

    // The caller owns the view.
    vaj::ui::View* createView() override;

Q_SIGNALS:
    // The view model of every view made, for the details pane.
    void availableViewQAIM(QAbstractItemModel* model);

public Q_SLOTS:
    void bindSearcherProvider(const char* id, QObject* service);

private:
    vaj::core::PluginContextPtr m_context;
    vaj::model::SearcherProvider* m_provider = nullptr;
    bool m_registered = false;
};

} // namespace vaj::ui
