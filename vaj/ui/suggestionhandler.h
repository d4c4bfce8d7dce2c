#pragma once

#include <QString>
#include <QVariant>
#include <QtPlugin>

class QAbstractItemModel;
class QObject;

namespace vaj::ui {

// Feeds the search box's completer.
class SuggestionHandler
{
public:
    // The item role whose value activateSuggestion receives.
    static constexpr int SuggestionDataRole = Qt::UserRole + 17;

    virtual ~SuggestionHandler() = default;
    virtual void requestSuggestions(const QString& text) = 0;
    virtual QAbstractItemModel* suggestionsModel() = 0;
    // controlHeld: the keyboard modifiers were exactly Control.
    virtual void activateSuggestion(const QVariant& data, bool controlHeld) = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SuggestionHandler, "vaj.ui.SuggestionHandler")
