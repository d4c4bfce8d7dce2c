#pragma once

#include "vaj/core/plugincontext.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>
#include <QString>

// The "about:" pages: read-only rich text in a scroll area. Each view is its own descriptor, so
// one object serves every navigation and the page text is made anew each time. User-interface
// thread only.
class AbstractAboutView : public QObject, public vaj::ui::CustomView, public vaj::ui::ViewDescriptor
{
    Q_OBJECT
    Q_INTERFACES(vaj::ui::CustomView vaj::ui::ViewDescriptor)
public:
    AbstractAboutView(const vaj::core::PluginContextPtr& context, QObject* parent);

    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl& url) override;
    vaj::ui::View* createView() override { return this; }

    virtual QString html() = 0;

public Q_SLOTS:
    // Mail, web and "app:" links go to the desktop, everything else to the main window.
    void onLinkClicked(const QString& link);

protected:
    vaj::core::PluginContextPtr m_context;
};

class AbstractTextView : public AbstractAboutView
{
    Q_OBJECT
public:
    AbstractTextView(const QString& title, const vaj::core::PluginContextPtr& context, QObject* parent);

    QString title() override { return m_title; }
    QString html() override;
    virtual QString text() = 0;

private:
    const QString m_title;
};

class AboutVersionView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:")
public:
    AboutVersionView(const vaj::core::PluginContextPtr& context, QObject* parent);
    QString text() override;
};

class AboutView : public AboutVersionView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:version")
public:
    AboutView(const vaj::core::PluginContextPtr& context, QObject* parent);
};

class AboutAboutView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:about")
public:
    AboutAboutView(const vaj::core::PluginContextPtr& context, QObject* parent);
    QString text() override;
};

class AboutCreditsView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:credits")
public:
    AboutCreditsView(const vaj::core::PluginContextPtr& context, QObject* parent);
    QString text() override;
};

class AboutPluginsView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:plugins")
public:
    AboutPluginsView(const vaj::core::PluginContextPtr& context, QObject* parent);
    QString text() override;
};

class AboutServicesView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:services")
public:
    AboutServicesView(const vaj::core::PluginContextPtr& context, QObject* parent);
    QString text() override;
};

class AboutLicensesView : public AbstractTextView
{
    Q_OBJECT
    Q_CLASSINFO("route", "about:licenses")
public:
    // folder: where the licence files lie, in sub-folders at any depth; empty means the
    // executable's folder (the build puts them in its "licenses" folder).
    AboutLicensesView(
        const vaj::core::PluginContextPtr& context, QObject* parent, const QString& folder = QString());
    QString text() override;

private:
    const QString m_folder;
};

// The resident memory of this process in bytes, or -1 when it cannot be read.
qint64 residentMemoryBytes();
