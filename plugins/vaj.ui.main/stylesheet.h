#pragma once

#include <QString>

namespace vaj::ui::stylesheet {

// Applies to the window and every widget in it, the pages of other plug-ins included.
QString window();
// Each form part's own sheet.
QString splitter();
QString sidebar();
QString headerContainer();
QString searchQueryEdit();
QString viewContainer();
QString viewTitle();

} // namespace vaj::ui::stylesheet
