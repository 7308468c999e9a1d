#pragma once

namespace paginor::host {

// Registers the platform services the application reaches, in their fixed order: file
// picker, file selector, open file, package info, PDF render and view, share, preferences,
// URL opener, video player. With Qt most are modules the application imports and resolves
// at load time; only package info and preferences need the host to set something.
void registerGeneratedPlugins();

} // namespace paginor::host
