#pragma once

#include <QModelIndexList>
#include <QtPlugin>

class QWidget;

namespace vaj::ui {

// The details pane, registered under its own id.
class DetailView
{
public:
    virtual ~DetailView() = default;
    // A new pane widget while none of its earlier ones is alive; null otherwise.
    virtual QWidget* createWidget(QWidget* parent) = 0;
    virtual void setSelection(const QModelIndexList& indexes) = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::DetailView, "vaj.ui.DetailView")
