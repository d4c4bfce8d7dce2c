#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace vaj::ui::mainui {

// The text of a message id as this plug-in's own catalogue gives it. Every plug-in's catalogue is
// installed into the one application-wide lookup, where the plug-in loaded last wins an id that
// several catalogues give differently ("TypeToSearch" of the search window, "FolderConnectSubtitle"
// of the welcome): the main window's texts of such ids are read here. Falls back to the shared
// lookup when the catalogue is not there (tests without the plug-in's resources). For the user
// interface's thread.
inline QString ownText(const char* id)
{
    static QTranslator* const catalogue = [] {
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Chosen as the host chooses the plug-in's catalogue: the default locale's, else English.
        const QString folder = QStringLiteral(":/vaj.ui.main");
        const QString delimiters = QStringLiteral("_");
        const QString suffix = QStringLiteral(".qm");
        if (!translator->load(QStringLiteral("plugin_") + QLocale().name(), folder, delimiters, suffix))
            translator->load(QStringLiteral("plugin_en"), folder, delimiters, suffix);
        return translator;
    }();
    const QString text = catalogue->isEmpty() ? QString() : catalogue->translate(nullptr, id);
    return text.isEmpty() ? qtTrId(id) : text;
}

} // namespace vaj::ui::mainui
