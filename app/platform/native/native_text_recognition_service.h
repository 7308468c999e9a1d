#pragma once

#include "core/utils/serial_task_queue.h"
#include "domain/repositories/text_recognition_repository.h"
#include "platform/channels/channel_messenger.h"
#include "platform/channels/method_channel.h"

#include <functional>
#include <memory>

namespace paginor {

// Recognition by the operating system, asked through the host's text-recognition channel: the
// back-end of every host but Linux, which runs Tesseract itself.
// The image is first brought down to a size the host handles; one recognition runs at a
// time, in call order.
class NativeTextRecognitionService : public TextRecognitionRepository
{
public:
    // Gives the bytes sent to the host; fails with TextRecognitionException.
    using ImageLimiter = std::function<QCoro::Task<QByteArray>(QByteArray imageBytes)>;

    // An empty limiter means OcrImagePrep::limit with its default size.
    explicit NativeTextRecognitionService(ImageLimiter limiter = {},
                                          ChannelMessenger &messenger = ChannelMessenger::instance());

    bool isAvailable() const override { return true; }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override;

private:
    struct State
    {
        ImageLimiter limiter;
        MethodChannel channel;
    };

    static QCoro::Task<OcrPage> _recognizeInTurn(std::shared_ptr<const State> state, QByteArray imageBytes);

    // Shared with queued tasks, so a task still waiting when the service goes away is safe.
    std::shared_ptr<const State> state_;
    SerialTaskQueue queue_;
};

} // namespace paginor
