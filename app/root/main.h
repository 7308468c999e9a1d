#pragma once

class QQmlApplicationEngine;

namespace paginor {

// Entry point of the application library: registers its QML types, builds the composition
// root (owned by the engine) and loads the application frame into the host's engine.
// Answers false when the frame failed to load.
bool runApp(QQmlApplicationEngine &engine);

} // namespace paginor
