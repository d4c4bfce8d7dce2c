#pragma once

namespace vaj::ui {

// The sidebar images live in the static library; its resource initialiser would be dropped by the
// linker unless something refers to it.
void initCompaniesViewResources();

} // namespace vaj::ui
