#pragma once

// Registry ids under which plug-ins contribute to the main window without an interface of their
// own: the objects are view descriptors (cast by "vaj.ui.ViewDescriptor") or plain QActions.
namespace vaj::ui {

// View descriptors, each with the class info "route".
inline constexpr char ViewServiceId[] = "vaj.ui.View";
// Menu entries: property "location" ("menu:<menu object name>"), optional "href".
inline constexpr char MenuEntryServiceId[] = "vaj.ui.menu";
// Context actions of every page, driven by their "selection.*" properties.
inline constexpr char ContextActionServiceId[] = "vaj.ui.context.Action";
// Developer-menu actions with an "href".
inline constexpr char DebugActionServiceId[] = "vaj.debug.ui.Action";

// Object names of the window's menus, addressed as "menu:<name>".
inline constexpr char FileMenuName[] = "vaj.ui.main.file";
inline constexpr char ViewMenuName[] = "vaj.ui.main.view";
inline constexpr char HelpMenuName[] = "vaj.ui.main.help";
inline constexpr char DeveloperMenuName[] = "vaj.ui.main.developer";

} // namespace vaj::ui
