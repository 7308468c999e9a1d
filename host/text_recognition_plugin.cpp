#include "text_recognition_plugin.h"

#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent>

#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace paginor::host {

namespace {

const QString kRecognize = QStringLiteral("recognize");
const QString kDecode = QStringLiteral("decode");
const QString kFailed = QStringLiteral("failed");

// Portuguese first, then English; each alone when the other is not installed. English is
// also tesseract's own default, so nothing further is worth a try.
const char *const kLanguageChoices[] = {"por+eng", "por", "eng"};

// The first image only, with any recorded orientation left unapplied: boxes refer to the
// pixel grid as stored.
QImage decodeFirstImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

// A fresh engine for each try: one whose start failed cannot be started again.
std::unique_ptr<tesseract::TessBaseAPI> startRecogniser()
{
    for (const char *languages : kLanguageChoices) {
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        // The host logs nothing: tesseract's messages go nowhere.
        api->SetVariable("debug_file", "/dev/null");
        // A start may report success with no language loaded; recognising would then crash.
        std::vector<std::string> loaded;
        if (api->Init(nullptr, languages, tesseract::OEM_DEFAULT) == 0
            && (api->GetLoadedLanguagesAsVector(&loaded), !loaded.empty()))
            return api;
    }
    return nullptr;
}

ChannelValue toChannel(const TextRecognitionPlugin::Outcome &outcome)
{
    ChannelValue::List lines;
    lines.reserve(std::size_t(outcome.lines.size()));
    for (const auto &line : outcome.lines) {
        lines.push_back(ChannelValue::Map{
            {"text", line.text},
            {"x", line.x},
            {"y", line.y},
            {"w", line.w},
            {"h", line.h},
            {"confidence", line.confidence},
        });
    }
    return lines;
}

} // namespace

void TextRecognitionPlugin::registerWith(ChannelMessenger &messenger)
{
    MethodChannel(ChannelNames::textRecognition, messenger)
        .setMethodCallHandler([plugin = TextRecognitionPlugin()](const MethodCall &call, MethodResult result) {
            plugin.handle(call, std::move(result));
        });
}

void TextRecognitionPlugin::handle(const MethodCall &call, MethodResult result) const
{
    if (call.method != kRecognize) {
        result.notImplemented();
        return;
    }
    const ChannelValue *image = call.arguments.isStringKeyedMap() ? call.arguments.find("image") : nullptr;
    if (!image || !image->isBytes()) {
        result.error(kDecode);
        return;
    }
    // The worker answers itself: MethodResult posts the reply to the main thread, so it always
    // comes after this call returns, even when decoding fails at once.
    [[maybe_unused]] const QFuture<void> pending = QtConcurrent::run([result, bytes = image->toBytes()] {
        const Outcome outcome = recognise(bytes);
        if (outcome.error.isEmpty())
            result.success(toChannel(outcome));
        else
            result.error(outcome.error);
    });
}

TextRecognitionPlugin::Outcome TextRecognitionPlugin::recognise(const QByteArray &encodedImage)
{
    QImage image = decodeFirstImage(encodedImage);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {kDecode, {}};
    image = image.convertToFormat(QImage::Format_RGB888);

    // One worker per call: tesseract's OpenMP teams would otherwise spin on every core and,
    // on a busy machine, take ten times as long. No parallel region may go active; tesseract
    // is the only OpenMP user in the process.
    omp_set_max_active_levels(0);
    const std::unique_ptr<tesseract::TessBaseAPI> api = startRecogniser();
    if (!api)
        return {kFailed, {}};
    api->SetPageSegMode(tesseract::PSM_AUTO);
    api->SetImage(image.constBits(), image.width(), image.height(), 3, int(image.bytesPerLine()));
    if (api->Recognize(nullptr) != 0)
        return {kFailed, {}};

    Outcome outcome;
    const double width = image.width();
    const double height = image.height();
    std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
    if (!it)
        return outcome;
    constexpr auto level = tesseract::RIL_TEXTLINE;
    do {
        if (it->Empty(level))
            continue;
        const std::unique_ptr<char[]> utf8(it->GetUTF8Text(level));
        const QString text = utf8 ? QString::fromUtf8(utf8.get()).trimmed() : QString();
        int left = 0, top = 0, right = 0, bottom = 0;
        // A line without text or box has nothing to report.
        if (text.isEmpty() || !it->BoundingBox(level, &left, &top, &right, &bottom))
            continue;
        outcome.lines.append({
            text,
            left / width,
            top / height,
            (right - left) / width,
            (bottom - top) / height,
            std::clamp(double(it->Confidence(level)) / 100.0, 0.0, 1.0),
        });
    } while (it->Next(level));
    return outcome;
}

} // namespace paginor::host
