#pragma once

#include <QString>
#include <QtPlugin>

class QObject;

namespace vaj::ui {

// Takes the texts confirmed in the window's search box. asQObject() may declare the signal
// searchText(const QString&), which puts a text into the search box.
class SearchHandler
{
public:
    virtual ~SearchHandler() = default;
    virtual void search(const QString& text) = 0;
    virtual QString placeholderText() = 0;
    virtual QObject* asQObject() = 0;
};

} // namespace vaj::ui

Q_DECLARE_INTERFACE(vaj::ui::SearchHandler, "vaj.ui.SearchHandler")
