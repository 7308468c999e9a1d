/*
 * Guesses the form type of a recognised page by searching its text for fixed phrases. detect
 * normalises each line through PiedadeExtractor, joins the lines into one text with single spaces,
 * and runs the rules on it. Each rule adds at most one guess, and the result stands only if the
 * list ends with exactly one.
 */
#include "domain/services/piedade_type_detector.h"

#include "core/utils/white_space.h"
#include "domain/services/piedade_extractor.h"

#include <QRegularExpression>
#include <QStringList>

namespace paginor {
namespace {

QRegularExpression compile(const QString &pattern)
{
    return QRegularExpression(WhiteSpace::inPattern(pattern));
}

// A fixed phrase as a whole-word pattern that also takes the digit 0 for the letter O.
QRegularExpression words(const QString &phrase)
{
    QString pattern = QRegularExpression::escape(phrase);
    // Done after escaping, or the brackets would be escaped too. "POR" becomes "P[O0]R"; only the
    // capital is replaced, so phrases must be given in upper case.
    pattern.replace(u'O', QStringLiteral("[O0]"));
    return compile(QStringLiteral("\\b") + pattern + QStringLiteral("\\b"));
}

bool found(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

bool isRecibo(const QString &text)
{
    static const QRegularExpression obraDaPiedade = words(QStringLiteral("REVI VE ROVADEZ"));
    static const QRegularExpression sequencia = words(QStringLiteral("SEQUENCIA"));
    static const QRegularExpression atendidoPor = words(QStringLiteral("ATENDIDO POR"));
    // Takes letters spaced apart and common misreadings, so "REC1BO" and "R E C L B 0" both match.
    static const QRegularExpression recibo = compile(QStringLiteral("\\bR ?E ?C ?[I1L] ?B ?[O0]\\b"));
    // The first two phrases are both required; the title and "ATENDIDO POR" can stand in for each
    // other when one is unreadable.
    return found(obraDaPiedade, text) && found(sequencia, text) && (found(recibo, text) || found(atendidoPor, text));
}

} // namespace

std::optional<PiedadeTypeGuess> PiedadeTypeDetector::detect(const OcrPage &page)
{
    static const QRegularExpression whitespace = compile(QStringLiteral("\\s+"));
    static const QRegularExpression declaracaoTransito = words(QStringLiteral("DECLARACAO DE TRANSITO"));
    static const QRegularExpression c1Front = words(QStringLiteral("APRESENTACAO DE CASO"));
    static const QRegularExpression c1Back = words(QStringLiteral("ROUPAS E DIVERSOS"));

    QStringList texts;
    texts.reserve(page.lines().size());
    for (const OcrLine &line : page.lines()) {
        texts.append(PiedadeExtractor::normalize(line.text));
    }
    // Joined so that a phrase broken over two lines still matches.
    QString text = texts.join(u' ');
    // The phrases hold single spaces, while blanked dates and line joins can leave longer runs.
    text.replace(whitespace, QStringLiteral(" "));

    QList<PiedadeTypeGuess> guesses;
    if (found(declaracaoTransito, text)) {
        guesses.append(PiedadeTypeGuess{PiedadeDocumentType::declaracaoTransito});
    }
    if (found(c1Front, text)) {
        // The two sides exclude each other, so a page with both phrases yields one front guess
        // instead of two guesses that would cancel out.
        guesses.append(PiedadeTypeGuess{PiedadeDocumentType::fichaC1, C1Side::front});
    } else if (found(c1Back, text)) {
        guesses.append(PiedadeTypeGuess{PiedadeDocumentType::fichaC1, C1Side::back});
    }
    if (isRecibo(text)) {
        guesses.append(PiedadeTypeGuess{PiedadeDocumentType::reciboAtendimento});
    }
    if (guesses.size() != 1) {
        return std::nullopt;
    }
    return guesses.first();
}

} // namespace paginor
