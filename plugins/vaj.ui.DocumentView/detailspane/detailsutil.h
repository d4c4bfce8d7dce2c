#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace vaj::ui::util {

// Registers the pane's pictures (a static library's resources are not registered by themselves).
void initResources();

// The name of the language of localeName (its primary subtag, up to "-" or "_") in the
// user-interface language; empty when the language is not known.
QString languageDisplayName(const QString& localeName);

// A byte count as users read it: 1024-based units with two decimals ("1.18 MB") in the
// user-interface locale.
QString formatByteSize(qint64 bytes);

// Opens the file manager with the local file of url selected.
void showInExplorer(const QUrl& url);

// Replaces what showInExplorer does (tests record the URLs); an empty function restores the
// file manager. Returns the previous function.
using RevealFunction = std::function<void(const QUrl&)>;
RevealFunction setRevealFunction(RevealFunction function);

} // namespace vaj::ui::util
