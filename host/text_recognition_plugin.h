#pragma once

#include "platform/channels/channel_messenger.h"
#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace paginor::host {

// Answers "recognize" on the text-recognition channel with the lines that tesseract finds
// in the first image of the encoded bytes. One background worker per call; the reply comes
// back on the user-interface thread. No fields: calls share nothing.
class TextRecognitionPlugin
{
public:
    struct Line
    {
        QString text;
        double x = 0, y = 0, w = 0, h = 0; // unit coordinates, origin top-left
        double confidence = 0; // 0 to 1
    };

    // Either lines or an error code ("decode", "failed").
    struct Outcome
    {
        QString error;
        QList<Line> lines;
    };

    static void registerWith(ChannelMessenger &messenger);

    void handle(const MethodCall &call, MethodResult result) const;

    // The background work: decode the first image as stored, recognise, collect the lines.
    static Outcome recognise(const QByteArray &encodedImage);
};

} // namespace paginor::host
