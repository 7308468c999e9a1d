#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace paginor {

namespace CaptureButtonKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(CaptureButtonKind)

// The styles of a capture button; QML names them as `CaptureButtonKind.Tonal`.
enum class CaptureButtonKind {
    Filled, // a filled button in the primary colours
    Tonal, // a filled button in the secondary colours
    Outlined, // an outlined button
};
Q_ENUM_NS(CaptureButtonKind)

} // namespace CaptureButtonKinds

using CaptureButtonKind = CaptureButtonKinds::CaptureButtonKind;

} // namespace paginor
