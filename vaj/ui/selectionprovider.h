#pragma once

#include <QModelIndexList>
#include <QtPlugin>

class QObject;

namespace vaj::ui {

// Answered by a page widget. asQObject() declares the signals
// selectionChanged(const QItemSelection&, const QItemSelection&), hideDetailsPanelClicked(),
// showDetailsPanelClicked() and visibilityChanged(bool).
class SelectionProvider
{
public:
    virtual ~SelectionProvider() = default;
    // Empty when nothing is selected.
    virtual QModelIndexList selectedIndexes() = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SelectionProvider, "vaj.ui.SelectionProvider")
