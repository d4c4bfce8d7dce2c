#pragma once

#include "util/ui/util/bytesize.h" // formatByteSize, as every view formats sizes

#include <QString>
#include <QUrl>
#include <functional>

namespace vaj::ui::util {

// Registers the pane's pictures (a static library's resources are not registered by themselves).
void initResources();

// The name of the language of localeName (its primary subtag, up to "-" or "_") in the
// user-interface language; empty when the language is not known.
QString languageDisplayName(const QString& localeName);

// Opens the file manager with the local file of url selected.
void showInExplorer(const QUrl& url);

// Replaces what showInExplorer does (tests record the URLs); an empty function restores the
// file manager. Returns the previous function.
using RevealFunction = std::function<void(const QUrl&)>;
RevealFunction setRevealFunction(RevealFunction function);

} // namespace vaj::ui::util
