#pragma once

#include <QPointer>

namespace paginor {

class FileChooser;
class ImagePicker;
class Navigator;
class ScannerRepository;
class TransientMessageQueue;

// What a capture needs of the screen that starts it: the screen (any object inside it) and
// the window's navigator to tell whether it is still shown, the window's messages, and the
// host's capture services. The services outlive every capture.
struct CaptureContext
{
    QPointer<const QObject> screen;
    Navigator *navigator = nullptr;
    TransientMessageQueue *messages = nullptr;
    ScannerRepository *scanner = nullptr;
    // Chooses PDF files.
    FileChooser *fileChooser = nullptr;
    // None on hosts without camera and gallery.
    ImagePicker *imagePicker = nullptr;

    // The screen is still in the window's stack and not on its way out.
    bool isShown() const;
};

} // namespace paginor
