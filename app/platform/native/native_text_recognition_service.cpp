/*
 * Sends an image to the host's recogniser and turns the reply into an OcrPage. recognize() only
 * queues the work; when its turn comes, the task limits the image, calls the channel and reads the
 * reply. Failures inside the task leave it as TextRecognitionException.
 */
#include "platform/native/native_text_recognition_service.h"

#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/text_recognition/ocr_image_prep.h"
#include "platform/channels/channel_exception.h"
#include "platform/channels/channel_names.h"
#include "platform/channels/channel_not_implemented_exception.h"

#include <QVariantList>

namespace paginor {

NativeTextRecognitionService::NativeTextRecognitionService(ImageLimiter limiter, ChannelMessenger &messenger)
{
    if (!limiter)
        limiter = [](QByteArray bytes) { return OcrImagePrep::limit(std::move(bytes)); };
    state_ = std::make_shared<const State>(
        State{std::move(limiter), MethodChannel(QString::fromLatin1(ChannelNames::textRecognition), messenger)});
}

QCoro::Task<OcrPage> NativeTextRecognitionService::recognize(QByteArray imageBytes)
{
    // The lambda copies the state pointer instead of capturing the service. Both values are then
    // passed by value into the coroutine, whose frame keeps them alive after the lambda is gone.
    return queue_.run([state = state_, bytes = std::move(imageBytes)] { return _recognizeInTurn(state, bytes); });
}

QCoro::Task<OcrPage> NativeTextRecognitionService::_recognizeInTurn(std::shared_ptr<const State> state,
                                                                    QByteArray imageBytes)
{
    try {
        const QByteArray limited = co_await state->limiter(std::move(imageBytes));
        ChannelValue::Map arguments;
        arguments.emplace_back(QStringLiteral("image"), limited);
        const ChannelValue reply = co_await state->channel.invokeMethod(QStringLiteral("recognize"), arguments);
        // Null is a page without text, not a failure; other replies that are not lists do fail.
        if (reply.isNull())
            co_return OcrPage{};
        if (!reply.isList())
            throw TextRecognitionException(TextRecognitionException::failed);
        co_return OcrPage::fromChannel(reply.toVariant().toList());
    } catch (const TextRecognitionException &) {
        // Stands before the catch-all, which would otherwise replace the limiter's own error with
        // the general one.
        throw;
    } catch (const ChannelException &error) {
        throw TextRecognitionException(error.code());
    } catch (const ChannelNotImplementedException &) {
        throw TextRecognitionException(TextRecognitionException::unavailable);
    } catch (...) {
        throw TextRecognitionException(TextRecognitionException::failed);
    }
}

} // namespace paginor
