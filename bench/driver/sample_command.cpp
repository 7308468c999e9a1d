/*
 * Writes numbered test photos and, on request, the list of words they show. The photo's number
 * selects its text lines and is passed on to the function that draws it. The lines are gathered as
 * the photos are saved and reduced by wordsOf at the end, so a photo that cannot be written stops
 * the run before words.txt is touched.
 */
#include "bench_command.h"
#include "bench_images.h"
#include "synthetic_photo.h"
#include "text_photo.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace paginor::bench {

namespace {

// Every word of the lines, once, in order of appearance.
QStringList wordsOf(const QStringList &lines)
{
    // The set answers whether a word was seen and the list keeps the order. Anything but letters
    // and digits separates words, so "casa-grande, casa" gives casa and grande. Case counts: Casa
    // and casa are two words.
    QStringList words;
    QSet<QString> seen;
    for (const QString &line : lines) {
        QString letters = line;
        for (QChar &c : letters) {
            if (!c.isLetterOrNumber())
                c = u' ';
        }
        for (const QString &word : letters.split(u' ', Qt::SkipEmptyParts)) {
            if (!seen.contains(word)) {
                seen.insert(word);
                words.append(word);
            }
        }
    }
    return words;
}

} // namespace

// Writes COUNT (default 3) synthetic 4000 × 3000 document photos as photo_N.jpg, quality 92.
// With --text the photos show known Portuguese lines in Roboto, and DIR/words.txt lists
// their words, one a line, for measuring what recognition finds.
int runSample(const QStringList &arguments)
{
    QStringList positional;
    bool text = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--text"))
            text = true;
        else
            positional << argument;
    }
    // Starts as true so that the default of 3 passes the check; toInt turns it false for text such
    // as "abc". Zero and negative counts are refused by the range test.
    bool countOk = true;
    const int count = positional.size() > 1 ? positional[1].toInt(&countOk) : 3;
    if (positional.isEmpty() || positional.size() > 2 || !countOk || count < 1) {
        printError(QStringLiteral("usage: paginor-bench sample DIR [COUNT] [--text]"));
        return 2;
    }
    const QDir folder(positional[0]);
    if (!QDir().mkpath(folder.path())) {
        printError(QStringLiteral("cannot make %1").arg(positional[0]));
        return 2;
    }
    // The macro has to expand to a string literal, as it is joined with the rest of the path at
    // compile time.
    const QString font = QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/fonts/Roboto-Regular.ttf");
    QStringList shown;
    for (int i = 1; i <= count; ++i) {
        const QString path = folder.filePath(QStringLiteral("photo_%1.jpg").arg(i));
        const QStringList lines = textPhotoLinesOf(i);
        const cv::Mat photo =
            text ? textPhoto(font, lines, cv::Size(4000, 3000), i) : syntheticPhoto(cv::Size(4000, 3000), i);
        if (!writeImage(path, photo, {cv::IMWRITE_JPEG_QUALITY, 92})) {
            printError(QStringLiteral("cannot write %1").arg(path));
            return 1;
        }
        if (text)
            shown << lines;
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("file"), QStringLiteral("photo_%1.jpg").arg(i));
        printLine(line);
    }
    if (text) {
        QFile words(folder.filePath(QStringLiteral("words.txt")));
        if (!words.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            printError(QStringLiteral("cannot write %1").arg(words.fileName()));
            return 1;
        }
        // UTF-8 keeps the accented letters, and the added newline closes the last word's line.
        words.write(wordsOf(shown).join(u'\n').toUtf8() + '\n');
    }
    return 0;
}

} // namespace paginor::bench
