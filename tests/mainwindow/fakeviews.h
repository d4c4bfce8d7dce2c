#pragma once

#include "vaj/ui/customview.h"
#include "vaj/ui/inplacenavigationurlhandler.h"
#include "vaj/ui/viewdescriptor.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace fake {

// A page-building view; records the URLs it was asked for.
class View : public QObject, public vaj::ui::CustomView
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::CustomView)
public:
    QString title() override { return QStringLiteral("Fake"); }
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl& url) override
    {
        pageUrls.append(url);
        if (noPage)
            return nullptr;
        return new QLabel(url.toString(), parent);
    }
    bool noPage = false;
    QList<QUrl> pageUrls;
};

// A view that takes later URLs of its route in place.
class InPlaceView : public View, public vaj::ui::InPlaceNavigationUrlHandler
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::InPlaceNavigationUrlHandler)
public:
    void handleUrl(const QUrl& url) override { handled.append(url); }
    QList<QUrl> handled;
};

// A descriptor making a new view per call; subclasses only add their route.
class Descriptor : public QObject, public vaj::ui::ViewDescriptor
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::ViewDescriptor)
public:
    vaj::ui::View* createView() override
    {
        ++created;
        if (nullView)
            return nullptr;
        View* view = inPlace ? new InPlaceView : new View;
        view->noPage = noPage;
        lastView = view;
        return view;
    }
    int created = 0;
    bool nullView = false;
    bool noPage = false;
    bool inPlace = false;
    QPointer<View> lastView;
};

class DocumentsDescriptor : public Descriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
};

class SecondDocumentsDescriptor : public Descriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
};

class CompaniesDescriptor : public Descriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "/companies")
};

class AboutDescriptor : public Descriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:")
};

class AboutAboutDescriptor : public Descriptor
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:about")
};

// Registered under the views' id with a route, but no descriptor: never routed to.
class NotADescriptor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("route", "/documents")
};

// A view that is its own descriptor: the window must never delete it.
class SelfDescribingView : public QObject, public vaj::ui::ViewDescriptor, public vaj::ui::CustomView
{
    Q_OBJECT
    Q_CLASSINFO("route", "/account")
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView)
public:
    vaj::ui::View* createView() override { return this; }
    QString title() override { return QStringLiteral("Account"); }
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl&) override { return new QLabel(parent); }
};

} // namespace fake
