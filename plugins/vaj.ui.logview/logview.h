#pragma once

#include "levelfilterproxymodel.h"
#include "logmodel.h"
#include "vaj/core/plugincontext.h"
#include "vaj/ui/customview.h"
#include "vaj/ui/progressprovider.h"
#include "vaj/ui/searchhandler.h"
#include "vaj/ui/viewdescriptor.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QSettings>
#include <QSharedPointer>

class QComboBox;
class QTableView;

namespace vaj::ui::logview {

// The page "/logs": the program's own log files as a table, one row per line, with a box per
// level and the search box as a text filter. It is its own view descriptor and serves every
// navigation; each page owns its proxy, its models and their loads, so a page the window
// replaces takes its running load with it. Lives on the user-interface thread.
class LogView : public QObject,
                public ViewDescriptor,
                public CustomView,
                public SearchHandler,
                public ProgressProvider
{
    Q_OBJECT
    Q_CLASSINFO("route", "/logs")
    Q_INTERFACES(vaj::ui::ViewDescriptor vaj::ui::CustomView vaj::ui::SearchHandler vaj::ui::ProgressProvider)
public:
    enum Level { TRACE = 0, DEBUG = 1, INFO = 2, WARN = 3, ERROR = 4 };
    Q_ENUM(Level)

    explicit LogView(const core::PluginContextPtr& context, QObject* parent = nullptr);

    View* createView() override { return this; }
    QString title() override;
    QObject* asQObject() override { return this; }
    QWidget* createWidget(QWidget* parent, const QUrl& url) override;
    void search(const QString& text) override;
    QString placeholderText() override;
    void setProgressBar(QProgressBar* bar) override { m_progressBar = bar; }

    // The folder of the root logger's current file, else the data folder's "logs".
    QString logsFolder() const;
    LogModel* currentModel() const { return m_model; }
    LevelFilterProxyModel* currentProxy() const { return m_proxy; }

public Q_SLOTS:
    void onFileSelected(int index);
    void filterLevelChanged(int state);
    void loaded();

private:
    QString currentLogFile() const;

    core::PluginContextPtr m_context;
    QSharedPointer<QSettings> m_settings;
    QPointer<LogModel> m_model;
    QPointer<LevelFilterProxyModel> m_proxy;
    QPointer<QComboBox> m_fileSelector;
    QPointer<QTableView> m_table;
    QPointer<QWidget> m_page;
    QPointer<QProgressBar> m_progressBar;
};

} // namespace vaj::ui::logview
