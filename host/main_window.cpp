#include "main_window.h"

#include "backup_exclusion_plugin.h"
#include "register_generated_plugins.h"
#include "text_recognition_plugin.h"

#include "main.h"
#include "platform/channels/channel_messenger.h"

namespace paginor::host {

bool MainWindow::open()
{
    registerGeneratedPlugins();

    // The own channels come after the outside services, text recognition first. The
    // messenger keeps each channel's one handler for the whole run.
    ChannelMessenger &messenger = ChannelMessenger::instance();
    TextRecognitionPlugin::registerWith(messenger);
    BackupExclusionPlugin::registerWith(messenger);

    // Loaded last, so the application finds every service and channel in place.
    return paginor::runApp(engine_);
}

} // namespace paginor::host
